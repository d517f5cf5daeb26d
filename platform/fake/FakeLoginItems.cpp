#include "platform/fake/FakeLoginItems.h"
