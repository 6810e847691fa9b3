/*
 * Replaces the process's write() with one that counts writes into watched folders and fails the
 * chosen one with ENOSPC. Every other write goes to the next write() found through dlsym.
 * WriteFaults sets the shared folder list and counters, then arms; its destructor disarms.
 */
#include "app/workspace/tests/WriteFaults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);

WriteFn realWrite()
{
    static const auto real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return real;
}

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
    // readlink does not terminate the text, so one byte is kept for the terminator. When the link
    // cannot be read, the write is not watched.
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    // Each folder carries a trailing slash, so a watched /a does not match a file in /ab.
    for (const std::string& folder : watched)
        if (std::strncmp(target, folder.c_str(), folder.size()) == 0)
            return true;
    return false;
}

} // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    // seen grows only for armed, watched writes, counting from 1. Once past failAt no write fails
    // again, and a failAt of 0 never fails.
    if (armed.load(std::memory_order_acquire) && isWatched(fd) && ++seen == failAt) {
        didFail = true;
        errno = ENOSPC;
        return -1;
    }
    return realWrite()(fd, buffer, count);
}

namespace zv::app::test {

WriteFaults::WriteFaults(const QStringList& folders, int n)
{
    realWrite();
    watched.clear();
    for (const QString& folder : folders)
        watched.push_back(folder.toStdString() + "/");
    failAt = n;
    seen = 0;
    didFail = false;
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

} // namespace zv::app::test
