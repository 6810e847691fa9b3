/*
 * Tests DataFile by putting the test binary's own open() in place of the C library's. When
 * swapPath is set, that open() renames swapWith over the path just before the real open, replacing
 * the file between the check by name and the open. The fixture writes files into a temporary
 * folder. The cases cover reading within the bound, refusing FIFOs, device links, folders,
 * oversized sparse files, missing files and empty names, and refusing a swapped file both when
 * reading and when only checking.
 */
#include "platform/files/DataFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// While set, the next open(2) of swapPath first renames swapWith over it: the file is
// swapped between the check by name and the open, as another process could do.
std::string swapPath;
// Both paths are stored as encoded names because open() compares them with the byte string it
// receives.
std::string swapWith;

} // namespace

// Being defined in the test binary, this open() is the one the ::open calls in DataFile reach; the
// C library's own is looked up with RTLD_NEXT.
extern "C" int open(const char* file, int flags, ...)
{
    using OpenFn = int (*)(const char*, int, ...);
    static const auto real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    // swapPath is cleared on its first match, so only one open is affected. The tests then check
    // that it is empty to prove the open was reached.
    if (!swapPath.empty() && swapPath == file) {
        std::rename(swapWith.c_str(), file);
        swapPath.clear();
    }
    mode_t mode = 0;
    // A third argument is passed only with O_CREAT or O_TMPFILE, so it is read only then;
    // otherwise mode stays 0.
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return real(file, flags, mode);
}

namespace zv::files {
namespace {

class DataFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The QFile closes when this function returns, which writes the bytes out before the path is
    // handed on.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // The temporary folder and everything in it are removed at the end of each test.
    QTemporaryDir dir_;
};

TEST_F(DataFileTest, ReadsRegularFilesWithinTheBound)
{
    // The bound is inclusive: 3 bytes under a bound of 3 are read, and so is an empty file under a
    // bound of 0.
    EXPECT_EQ(readDataFile(write("a.dat", "abc"), 3), QByteArray("abc"));
    EXPECT_EQ(readDataFile(write("empty.dat", {}), 0), QByteArray());
    DataFile file(write("b.dat", "0123456789"), 100);
    EXPECT_EQ(file.size(), 10);
    // The position is moved to 4 before readAll, which must still return the file from its start.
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
    // stat follows the link to /dev/zero, a character device, so it is refused as not regular
    // before any read could run on without end.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("zero")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("fifo")).constData(), QFile::encodeName(path("fifolink")).constData()),
              0);
    QDir(dir_.path()).mkdir("folder");
    const QString big = write("big.dat", {});
    // Truncating to 1 << 30 gives a size over the 1 << 20 bound used below.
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
            // Reasons are matched by part of their English text; "No such file" comes from
            // strerror for a missing path.
            EXPECT_TRUE(e.reason().contains(QLatin1String(c.reason))) << e.what();
        }
        // checkDataFile must refuse each case that reading refuses.
        EXPECT_THROW(checkDataFile(c.path, 1 << 20), DataFileError) << c.path.toStdString();
    }
    // A bound exactly equal to the size, 1 << 30, is accepted.
    EXPECT_NO_THROW(checkDataFile(big, qint64(1) << 30));
}

// What the name showed when it was checked is not what is opened: the opened file itself is
// checked again, so a swap in between is refused whatever takes the file's place.
TEST_F(DataFileTest, AFileSwappedAfterItsCheckIsRefused)
{
    QDir(dir_.path()).mkdir("folder");
    const auto link = [](const QString& target, const QString& at) {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"a larger file",
         [](const QString& at) {
             QFile f(at);
             // 100 bytes is over the bound of 10 used below, so the second check refuses it as too
             // large.
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray(100, 'b')) == 100;
         },
         "too large"},
        {"a link to a device", [&](const QString& at) { return link(QStringLiteral("/dev/zero"), at); },
         "not a regular file"},
        {"a link to a folder", [&](const QString& at) { return link(path("folder"), at); }, "folder"},
    };
    for (const auto& c : cases) {
        // Each kind of replacement is tried once through readDataFile and once through
        // checkDataFile.
        for (const bool read : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (read ? ", read" : ", checked"));
            // small.dat is recreated each round, since the previous round renamed the replacement
            // over it and then removed it.
            const QString checked = write("small.dat", "abc");
            ASSERT_TRUE(c.make(path("replacement")));
            // The swap takes effect in openChecked's ::open, after its ::stat has already passed
            // the 3-byte file.
            swapPath = QFile::encodeName(checked).toStdString();
            swapWith = QFile::encodeName(path("replacement")).toStdString();
            try {
                if (read)
                    readDataFile(checked, 10);
                else
                    checkDataFile(checked, 10);
                ADD_FAILURE() << "accepted";
            } catch (const DataFileError& e) {
                EXPECT_TRUE(e.reason().contains(QLatin1String(c.reason))) << e.what();
            }
            EXPECT_TRUE(swapPath.empty()) << "never opened";
            // This removes whatever now sits at the checked path, so the next round can create
            // "replacement" again.
            QFile::remove(checked);
        }
    }
}

} // namespace
} // namespace zv::files
