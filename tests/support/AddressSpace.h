#pragma once
// For tests that run a step in a child process with little room: the child's address space
// is limited to what it maps now plus `room` bytes, so an allocation past that fails at once.
// A limit that cannot be set (above the hard limit, or refused) ends the child at once with
// AddressSpaceNotLimited and a message on stderr: a step run without its limit proves nothing.

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zv::test {

inline constexpr int AddressSpaceNotLimited = 97;

[[noreturn]] inline void addressSpaceNotLimited(const char* why, unsigned long long wanted, unsigned long long hard)
{
    std::fprintf(stderr, "address space not limited to %llu bytes: %s (hard limit %llu)\n", wanted, why, hard);
    std::fflush(stderr);
    _exit(AddressSpaceNotLimited);
}

inline void limitAddressSpaceToCurrentPlus(rlim_t room)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        addressSpaceNotLimited(std::strerror(errno), room, 0);
    long pages = -1;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = -1;
        std::fclose(statm);
    }
    if (pages < 0)
        addressSpaceNotLimited("the mapped size cannot be read", room, limit.rlim_max);
    const rlim_t wanted = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
    if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max)
        addressSpaceNotLimited("above the hard limit", wanted, limit.rlim_max);
    limit.rlim_cur = wanted;
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        addressSpaceNotLimited(std::strerror(errno), wanted, limit.rlim_max);
}

} // namespace zv::test
