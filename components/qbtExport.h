#pragma once
// Visibility of the component classes. The package library exports them and hides
// everything else; the program compiles the same sources into itself without exports.

#if defined(QBT_PACKAGE_BUILD)
#define QBT_EXPORT __attribute__((visibility("default")))
#else
#define QBT_EXPORT
#endif
