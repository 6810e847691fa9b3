// Prints 1 when "*.zprj" has a file type in this process's view of the MIME database,
// so tests can look with a fresh process.
#include "platform/system/FileAssociation.h"

#include <cstdio>

int main()
{
    std::puts(zv::sys::FileAssociation::isRegistered() ? "1" : "0");
    return 0;
}
