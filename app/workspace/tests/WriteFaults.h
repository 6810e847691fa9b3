#pragma once
// Real write failures for the save tests: while armed, the n-th write(2) into a file under
// one of the watched folders fails with ENOSPC, as on a full disk. The test executable
// defines write() itself, so every library's writes pass through it; unarmed, it only
// forwards.

#include <QString>
#include <QStringList>

namespace zv::app::test {

class WriteFaults {
public:
    // Fails the failAt-th watched write (counting from 1) for the lifetime of the object.
    WriteFaults(const QStringList& folders, int failAt);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    // Watched writes seen so far, the failed one included.
    int writes() const;
    bool failed() const;
};

} // namespace zv::app::test
