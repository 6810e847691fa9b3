#pragma once
// Temporary files of the process. They all live in one private folder (mode 0700)
// that is created on first use and removed with everything in it at exit, so a scratch
// file is never at a predictable path in a shared folder and none is left behind.

#include <QString>

#include <stdexcept>

namespace zv::sys {

class TempFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A private folder that is removed, with its contents, when the object goes.
class PrivateFolder {
public:
    // Creates "<parent>/<prefix>XXXXXX" with mode 0700; raises TempFileError.
    PrivateFolder(const QString& parent, const QString& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const QString& path() const { return path_; }

    // Creates a new empty file "<prefix>XXXXXX<suffix>" here and returns its absolute path.
    QString createFile(const QString& prefix, const QString& suffix = {}) const;
    // Creates a new private sub-folder "<prefix>XXXXXX" here and returns its absolute path.
    QString createFolder(const QString& prefix) const;

private:
    QString path_;
};

// The process's private temporary folder under the system's temporary folder ($TMPDIR).
const PrivateFolder& processTempFolder();

// A new empty file in the process's folder, named "qbtv" + random + suffix.
QString createTempFile(const QString& suffix = {});
// A fresh private folder inside the process's folder, for a file whose name is fixed.
QString createPrivateSubfolder();

} // namespace zv::sys
