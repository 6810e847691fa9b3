#include "platform/ui/tests/TestApplication.h"

ZV_TEST_APPLICATION;
