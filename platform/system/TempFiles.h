#pragma once
// Temporary files of the process. They all live in one private folder (mode 0700, named
// "qbtv<process id>.XXXXXX") that is created on first use, made again when it has vanished
// (a cleaner of the temporary folder), and removed with everything in it at exit, so a
// scratch file is never at a predictable path in a shared folder and none is left behind.
// A folder left by a process that was killed is removed by the next start.

#include <QString>

#include <stdexcept>

namespace zv::sys {

// No file could be made in the private folder.
class TempFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No private folder could be had: the system names no temporary folder, or the folder
// cannot be made there.
class TempFolderError : public TempFileError {
public:
    using TempFileError::TempFileError;
};

// A private folder that is removed, with its contents, when the object goes.
class PrivateFolder {
public:
    // Creates "<parent>/<prefix>XXXXXX" with mode 0700; raises TempFolderError.
    PrivateFolder(const QString& parent, const QString& prefix);
    // Removes the folder, unless something else (a link, say) has taken its place.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const QString& path() const { return path_; }

    // Creates a new empty file "<prefix>XXXXXX<suffix>" here and returns its absolute path;
    // raises TempFileError.
    QString createFile(const QString& prefix, const QString& suffix = {}) const;
    // Creates a new private sub-folder "<prefix>XXXXXX" here and returns its absolute path;
    // raises TempFolderError.
    QString createFolder(const QString& prefix) const;

private:
    QString path_;
};

// The process's private temporary folder under the system's temporary folder ($TMPDIR),
// made again when it has vanished; raises TempFolderError.
const PrivateFolder& processTempFolder();

// Removes the process's private folder now, as the end of the process would (for an end
// by a signal, which runs no destructors).
void removeProcessTempFolder();

// Removes the private folders that processes of this user left in parent (the system's
// temporary folder when empty) and that are gone; folders of running processes, of other
// users, links and anything else stay.
void removeStaleTempFolders(const QString& parent = {});

// A new empty file in the process's folder, named "qbtv" + random + suffix.
QString createTempFile(const QString& suffix = {});
// A fresh private folder inside the process's folder, for a file whose name is fixed.
QString createPrivateSubfolder();

} // namespace zv::sys
