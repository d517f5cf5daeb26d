#include "platform/fake/FakeUserDefaults.h"
