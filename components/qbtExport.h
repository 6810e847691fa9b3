#pragma once
// Visibility of the component classes. The package library exports them and hides the
// rest of its own code. The program compiles some of the same modules into itself, with
// QBT_PROGRAM_COPY defined, which leaves out what only the library offers.

#if defined(QBT_PACKAGE_BUILD)
#define QBT_EXPORT __attribute__((visibility("default")))
#else
#define QBT_EXPORT
#endif
