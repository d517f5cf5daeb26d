#include "platform/fake/FakeKeyboardModifiers.h"
