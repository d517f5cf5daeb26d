#include "platform/fake/FakeKeychain.h"
