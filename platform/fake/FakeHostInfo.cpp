#include "platform/fake/FakeHostInfo.h"
