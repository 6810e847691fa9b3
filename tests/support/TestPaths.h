#pragma once
// The source tree and the program folder of the build that runs the tests. They are compiled
// into this one file only, so that the test sources' compile rules hold no path of the clone
// and a clone in another folder reuses their objects from the compiler cache.

#include <QString>

namespace zv::test {

// relative is appended after a "/" when it is not empty.
QString SourcePath(const QString& relative = {});
QString ProgramPath(const QString& relative = {});
// The build folder: the test programs, fixtures and helper programs the build makes.
QString BuildPath(const QString& relative = {});

} // namespace zv::test
