#pragma once

#include <cstring>
#include <fstream>
#include <string>

namespace zv::bench {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when it is missing.
inline long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::stol(line.substr(n + 1));
    return -1;
}

} // namespace zv::bench
