#include "platform/fake/FakeAppearance.h"
