/*
 * Loads plug-in shared libraries with dlopen, only from an absolute path and only after
 * checkLibraryFile accepts the file. Library owns the handle, can be moved but not copied, and
 * closes it on unload or destruction. Every failure becomes a LibraryError built by fail.
 * loadLibrary joins a folder and a bare file name, and loadProgramLibrary uses the folder of the
 * running executable.
 */
#include "platform/system/Library.h"

#include "platform/system/LibraryFile.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <utility>

namespace zv::sys {

namespace {

[[noreturn]] void fail(const QString& name, const QString& reason)
{
    // The name fills the first %s and the reason the second.
    throw LibraryError(ui::format(QStringLiteral("Can't load package %s.\r\n%s"), {name, reason}).toStdString());
}

} // namespace

Library::Library(const QString& absolutePath, const QString& shownName)
{
    const QString& name = shownName.isEmpty() ? absolutePath : shownName;
    if (absolutePath.isEmpty())
        fail(name, QStringLiteral("No file name given."));
    if (!QDir::isAbsolutePath(absolutePath))
        fail(name, QStringLiteral("Libraries are loaded only by absolute path."));
    try {
        checkLibraryFile(absolutePath);
    } catch (const LibraryFileError& e) {
        fail(name, QString::fromLocal8Bit(e.what()));
    }
    // Clears any earlier error so that the dlerror below reports this dlopen.
    dlerror();
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here rather than at its
    // first call; RTLD_LOCAL keeps the library's symbols away from libraries loaded later.
    handle_ = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        // A null reason leaves the reason text empty.
        fail(name, reason ? QString::fromLocal8Bit(reason) : QString());
    }
}

Library::~Library()
{
    unload();
}

// The moved-from object is left with a null handle, so its destructor closes nothing.
Library::Library(Library&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept
{
    if (this != &other) {
        // Closes this object's own library before taking over the other's handle.
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void* Library::symbol(const char* name) const
{
    if (!handle_ || !name)
        return nullptr;
    return dlsym(handle_, name);
}

void Library::unload()
{
    if (handle_)
        dlclose(std::exchange(handle_, nullptr));
}

QString programFolder()
{
    // /proc/self/exe works before (and without) the application object.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
    // Used only when /proc/self/exe can't be resolved.
    return QCoreApplication::applicationDirPath();
}

Library loadLibrary(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty())
        fail(fileName, QStringLiteral("No file name given."));
    // Refusing any slash, "." and ".." keeps the joined path directly inside folder.
    if (fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        fail(fileName, QStringLiteral("A library name must not name a folder."));
    return Library(QDir(folder).absoluteFilePath(fileName), fileName);
}

Library loadProgramLibrary(const QString& fileName)
{
    return loadLibrary(programFolder(), fileName);
}

} // namespace zv::sys
