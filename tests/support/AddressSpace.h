#pragma once
// For tests that run a step in a child process with little room: the child's address space
// is limited to what it maps now plus `room` bytes, so an allocation past that fails at once.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace zv::test {

inline void limitAddressSpaceToCurrentPlus(rlim_t room)
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace zv::test
