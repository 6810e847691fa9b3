#include "platform/ui/tests/TestApplication.h"

// The export picture measures and draws its texts in the program's fonts.
ZV_TEST_APPLICATION;
