#include "platform/fake/FakeUrlOpener.h"
