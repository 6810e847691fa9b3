#pragma once
// Loading our plug-in libraries. Only by absolute path, normally the program's folder
// and the file name, so the library search path can never supply a stranger's file.

#include <QString>

#include <stdexcept>

namespace zv::sys {

// Raised with the message "Can't load package %s.\r\n%s" (file name, system's reason).
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Library {
public:
    // Loads the library at this absolute path; raises LibraryError naming the library
    // by shownName (the path when empty).
    explicit Library(const QString& absolutePath, const QString& shownName = {});
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The address of an exported symbol, or null when it is missing or unloaded.
    void* symbol(const char* name) const;
    bool isLoaded() const { return handle_ != nullptr; }
    // Unloads now (the destructor does it otherwise).
    void unload();

private:
    void* handle_ = nullptr;
};

// The folder of the running program, without a trailing separator.
QString programFolder();

// Loads "<folder>/<fileName>"; a name that is empty or holds a folder is refused.
Library loadLibrary(const QString& folder, const QString& fileName);
// Loads a library from the program's folder.
Library loadProgramLibrary(const QString& fileName);

} // namespace zv::sys
