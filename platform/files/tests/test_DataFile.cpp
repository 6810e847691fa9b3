#include "platform/files/DataFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zv::files {
namespace {

class DataFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir_;
};

TEST_F(DataFileTest, ReadsRegularFilesWithinTheBound)
{
    EXPECT_EQ(readDataFile(write("a.dat", "abc"), 3), QByteArray("abc"));
    EXPECT_EQ(readDataFile(write("empty.dat", {}), 0), QByteArray());
    DataFile file(write("b.dat", "0123456789"), 100);
    EXPECT_EQ(file.size(), 10);
    file.device().seek(4);
    EXPECT_EQ(file.device().read(2), QByteArray("45"));
    EXPECT_EQ(file.readAll(), QByteArray("0123456789"));
    // A link to a regular file is that file.
    ASSERT_EQ(::symlink(QFile::encodeName(path("a.dat")).constData(), QFile::encodeName(path("link.dat")).constData()),
              0);
    EXPECT_EQ(readDataFile(path("link.dat"), 10), QByteArray("abc"));
}

TEST_F(DataFileTest, RefusesWhatIsNotABoundedRegularFileWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("zero")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("fifo")).constData(), QFile::encodeName(path("fifolink")).constData()),
              0);
    QDir(dir_.path()).mkdir("folder");
    const QString big = write("big.dat", {});
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), 1 << 30), 0); // sparse: costs nothing
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {path("fifo"), "not a regular file"}, {path("fifolink"), "not a regular file"},
        {path("zero"), "not a regular file"}, {QStringLiteral("/dev/null"), "not a regular file"},
        {path("folder"), "folder"},           {big, "too large"},
        {path("missing"), "No such file"},    {QString(), "No file name"},
    };
    for (const auto& c : cases) {
        try {
            readDataFile(c.path, 1 << 20);
            ADD_FAILURE() << c.path.toStdString() << " was read";
        } catch (const DataFileError& e) {
            EXPECT_TRUE(e.reason().contains(QLatin1String(c.reason))) << e.what();
        }
        EXPECT_THROW(checkDataFile(c.path, 1 << 20), DataFileError) << c.path.toStdString();
    }
    EXPECT_NO_THROW(checkDataFile(big, qint64(1) << 30));
}

} // namespace
} // namespace zv::files
