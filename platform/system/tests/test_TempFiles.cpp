#include "platform/system/TempFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zv::sys;

namespace {

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

TEST(PrivateFolder, PrivateUniqueAndRemovedWithContents)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    QString folderPath, filePath;
    {
        PrivateFolder folder(parent.path(), "qbtv");
        folderPath = folder.path();
        EXPECT_EQ(modeOf(folderPath), 0700);
        EXPECT_TRUE(QFileInfo(folderPath).fileName().startsWith("qbtv"));

        filePath = folder.createFile("qbtv", ".jpg");
        const QString other = folder.createFile("qbtv", ".jpg");
        EXPECT_NE(filePath, other);
        EXPECT_TRUE(QFileInfo(filePath).fileName().startsWith("qbtv"));
        EXPECT_TRUE(filePath.endsWith(".jpg"));
        EXPECT_EQ(QFileInfo(filePath).size(), 0);
        EXPECT_EQ(QFileInfo(filePath).absolutePath(), folderPath);

        const QString sub = folder.createFolder("qbtv");
        EXPECT_EQ(modeOf(sub), 0700);
        QFile f(sub + "/ZEPRAPhoto.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(filePath));
    EXPECT_FALSE(QFileInfo::exists(folderPath));
}

TEST(PrivateFolder, MissingParentRaises)
{
    EXPECT_THROW(PrivateFolder("/nonexistent/folder", "qbtv"), TempFileError);
}

TEST(ProcessTempFolder, FilesLandInOnePrivateFolder)
{
    const QString a = createTempFile();
    const QString b = createTempFile(".tmp");
    EXPECT_EQ(QFileInfo(a).absolutePath(), processTempFolder().path());
    EXPECT_EQ(QFileInfo(b).absolutePath(), processTempFolder().path());
    EXPECT_EQ(modeOf(processTempFolder().path()), 0700);
    EXPECT_TRUE(QFileInfo(createPrivateSubfolder()).isDir());
}
