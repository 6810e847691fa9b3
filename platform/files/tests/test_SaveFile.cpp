#include "platform/files/SaveFile.h"

#include "tests/support/WriteFaults.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv::files {
namespace {

// The disk fills up at every write of a save in turn, with the save's bytes in the write
// buffer or beyond it: the save fails, says the disk is full, and the earlier file stays.
TEST(SaveFile, AFullDiskFailsTheSaveWithItsReason)
{
    for (const qsizetype size : {100, 20000, 300000}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.dat");
        const QByteArray bytes(size, 'n');
        {
            QSaveFile first(path);
            ASSERT_TRUE(first.open(QIODevice::WriteOnly) && writeAll(first, "earlier") && commitSave(first));
        }
        const test::FolderFiles earlier = test::ReadFolderFiles(dir.path());
        QString reason;
        const int failures = test::FailEachWriteInTurn(
            {dir.path()},
            [&] {
                QSaveFile file(path);
                // One write of the size, then small ones.
                bool written = file.open(QIODevice::WriteOnly) && writeAll(file, bytes);
                for (int i = 0; written && i < 3; ++i)
                    written = writeAll(file, "small");
                if (written && commitSave(file))
                    return true;
                reason = writeFailureReason(file);
                return false;
            },
            [&](int failAt, bool reportedSuccess) {
                EXPECT_FALSE(reportedSuccess) << failAt;
                EXPECT_EQ(reason.toStdString(), "The disk is full.") << failAt;
                EXPECT_TRUE(test::ReadFolderFiles(dir.path()) == earlier) << failAt;
            });
        EXPECT_GE(failures, 1);
    }
}

} // namespace
} // namespace zv::files
