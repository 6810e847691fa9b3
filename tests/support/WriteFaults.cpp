/*
 * Defines write() for the whole process; while a WriteFaults is armed, it counts writes whose
 * descriptor resolves under a watched folder. At the failAt-th such write, it passes on half the
 * bytes, and every watched write after that fails with ENOSPC. All writes are forwarded to the
 * next write() found by dlsym. The state lives in file-scope globals, so each new WriteFaults
 * resets the settings of any earlier one, and the destructor of either disarms both.
 * FailEachWriteInTurn() repeats a save with the fault moved one write later each time.
 * ReadFolderFiles() and FilesInNeither() snapshot a folder and report files whose contents match
 * neither expected state.
 */
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);

WriteFn realWrite()
{
    // RTLD_NEXT finds the next definition of write after this one. The lookup runs once, on the
    // first call, and is kept in a function-local static.
    static const auto real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return real;
}

// Only the arm flag is atomic; the counters below are plain ints.
std::atomic<bool> armed{false};
std::vector<std::string> watched;
int failAt = 0;
int seen = 0;
bool didFail = false;

bool isWatched(int fd)
{
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    // A descriptor whose link cannot be read is never counted.
    if (n <= 0)
        return false;
    // readlink() does not terminate the string, so one byte of target is kept free for the
    // terminator.
    target[n] = '\0';
    for (const std::string& folder : watched)
        if (std::strncmp(target, folder.c_str(), folder.size()) == 0)
            return true;
    return false;
}

} // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    // seen grows only for watched writes while armed, because the && short-circuits before the
    // increment.
    if (armed.load(std::memory_order_acquire) && isWatched(fd) && ++seen >= failAt) {
        const bool first = !didFail;
        didFail = true;
        // The write that fills the disk takes what still fits and reports no error.
        if (first && count > 1)
            return realWrite()(fd, buffer, count / 2);
        errno = ENOSPC;
        return -1;
    }
    return realWrite()(fd, buffer, count);
}

namespace zv::test {

WriteFaults::WriteFaults(const QStringList& folders, int n)
{
    // Resolves the real write() before the globals are changed and the faults are armed.
    realWrite();
    watched.clear();
    // The descriptors' links name canonical paths.
    for (const QString& folder : folders) {
        const QString canonical = QDir(folder).canonicalPath();
        // Falls back to the path as given when it cannot be made canonical, for example when it
        // does not exist.
        watched.push_back((canonical.isEmpty() ? folder : canonical).toStdString() + "/");
    }
    failAt = n;
    seen = 0;
    didFail = false;
    // Release store after the globals are set, paired with the acquire load in write().
    armed.store(true, std::memory_order_release);
}

WriteFaults::~WriteFaults()
{
    armed.store(false, std::memory_order_release);
}

int WriteFaults::writes() const
{
    return seen;
}

bool WriteFaults::failed() const
{
    return didFail;
}

int FailEachWriteInTurn(const QStringList& folders, const std::function<bool()>& save,
                        const std::function<void(int failAt, bool reportedSuccess)>& check)
{
    int runs = 0;
    // failAt goes 1, 2, 3, and so on. A save that makes 3 watched writes meets the fault with
    // failAt 1 to 3, and with 4 it does not, so the function returns 3.
    for (int failAt = 1;; ++failAt) {
        bool succeeded = false;
        bool failed = false;
        {
            WriteFaults faults(folders, failAt);
            try {
                succeeded = save();
            } catch (const std::exception&) {
            }
            // Read before faults is destroyed at the end of the block.
            failed = faults.failed();
        }
        if (!failed)
            return runs;
        ++runs;
        check(failAt, succeeded);
    }
}

FolderFiles ReadFolderFiles(const QString& folder)
{
    FolderFiles files;
    const QDir root(folder);
    // Recurses into subfolders and includes hidden and system files; folders themselves are not
    // listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is recorded with empty bytes.
        files[root.relativeFilePath(file.fileName())] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

QStringList FilesInNeither(const FolderFiles& now, const FolderFiles& before, const FolderFiles& after)
{
    // True only when the name exists in files with exactly these bytes.
    const auto holds = [](const FolderFiles& files, const QString& name, const QByteArray& bytes) {
        const auto found = files.find(name);
        return found != files.end() && found->second == bytes;
    };
    QStringList names;
    // Only now's files are checked, so a file missing from now is never reported.
    for (const auto& [name, bytes] : now)
        if (!holds(before, name, bytes) && !holds(after, name, bytes))
            names.append(name);
    return names;
}

} // namespace zv::test
