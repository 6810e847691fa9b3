/*
 * Builds absolute paths under roots that come from the compile-time macros ZV_SOURCE_DIR,
 * ZV_PROGRAM_DIR and ZV_BUILD_DIR.
 */
#include "tests/support/TestPaths.h"

namespace zv::test {

namespace {

QString Under(const char* folder, const QString& relative)
{
    const QString root = QString::fromUtf8(folder);
    // An empty relative path returns the root with no trailing "/"; "a/b" gives root + "/a/b".
    return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}

} // namespace

QString SourcePath(const QString& relative)
{
    return Under(ZV_SOURCE_DIR, relative);
}

QString ProgramPath(const QString& relative)
{
    return Under(ZV_PROGRAM_DIR, relative);
}

QString BuildPath(const QString& relative)
{
    return Under(ZV_BUILD_DIR, relative);
}

} // namespace zv::test
