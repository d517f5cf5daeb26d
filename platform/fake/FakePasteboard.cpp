#include "platform/fake/FakePasteboard.h"
