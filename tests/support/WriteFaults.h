#pragma once
// Real write failures for the save tests of every layer: while armed, the disk fills up at the
// n-th write(2) into a file under one of the watched folders. As on a real disk, that write
// takes only part of its bytes and reports no error (a count short of the request), and every
// one after it fails with ENOSPC (a single failure would let a retried flush hide it). A test
// executable that uses it defines write() itself, so every library's writes pass through it;
// unarmed, it only forwards.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace zv::test {

class WriteFaults {
public:
    // Fills the disk at the failAt-th watched write (counting from 1) for the lifetime of the
    // object. Folders may be given by any path to them.
    WriteFaults(const QStringList& folders, int failAt);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    // Watched writes seen so far, the failed one included.
    int writes() const;
    bool failed() const;
};

// Runs save with the disk filling up at its first, second, ... watched write in turn, until a
// run meets no fault. save returns whether it reports success; an exception it lets out
// counts as a reported failure. After every run that met the fault, check is handed the
// number of the first failed write and whether save reported success. Returns how many runs
// met the fault.
int FailEachWriteInTurn(const QStringList& folders, const std::function<bool()>& save,
                        const std::function<void(int failAt, bool reportedSuccess)>& check);

// Every file under folder, hidden ones included, by its path relative to folder, with its bytes.
using FolderFiles = std::map<QString, QByteArray>;
FolderFiles ReadFolderFiles(const QString& folder);

// The files of now that hold neither their bytes in before nor those in after: a save cut
// short, or a scratch file left behind.
QStringList FilesInNeither(const FolderFiles& now, const FolderFiles& before, const FolderFiles& after);

} // namespace zv::test
