#pragma once
// What the dynamic loader would map, checked before it does: a library cut short by an
// interrupted copy makes the loader map pages beyond the end of the file, and the first
// touch of them kills the process with SIGBUS, without a message.

#include <QString>

#include <stdexcept>

namespace zv::sys {

// The reason a file cannot be a library of ours.
class LibraryFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accepts a regular ELF shared library of this machine whose loadable segments and
// dynamic section lie inside the file; the libraries it needs from its own folder (its
// run path "$ORIGIN") are checked the same way. Raises LibraryFileError otherwise.
void checkLibraryFile(const QString& path);

} // namespace zv::sys
