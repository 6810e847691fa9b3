/*
 * Checks the .qdb archive, a plain signature followed by entries. Each entry is a 4-byte name
 * length, the name, a 4-byte data size and the data, all scrambled byte by byte. WriteArchive
 * builds a whole archive from source files and leaves the previous file untouched on any failure.
 * ExtractEntryToStream and ExtractEntryToTempFile find an entry by name, and ReadArchiveEntry,
 * ReadArchiveIndex and ReadArchiveData walk any random-access device. Failures raise distinct
 * error types whose texts are checked, and readers must leave no file behind in the process's
 * temporary folder.
 */
#include "app/data/uImageDBUtilities.h"

#include "app/data/tests/TestFiles.h"
#include "platform/system/TempFiles.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <unistd.h>

using namespace zv::app;
using namespace zv::app::test;

namespace {

// Raw entry bytes with any header values, scrambled the way the format requires.
QByteArray rawInt(qint32 v)
{
    // The value is written least significant byte first, as the entry header stores it.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}

QByteArray rawEntry(const QByteArray& name, const QByteArray& data, qint32 nameLength, qint32 dataSize)
{
    // The header values are passed separately from the real sizes so that malformed entries can be
    // built. Only the entry is scrambled; callers put kSignature before it as plain bytes.
    QByteArray e = rawInt(nameLength) + name + rawInt(dataSize) + data;
    ScrambleBytes(e.data(), e.size());
    return e;
}

QByteArray rawEntry(const QByteArray& name, const QByteArray& data)
{
    return rawEntry(name, data, qint32(name.size()), qint32(data.size()));
}

const QByteArray kSignature("QBT2009");

QStringList tempFolderFiles()
{
    // The folder is listed before and after each read to show that no temporary file is left
    // behind.
    return QDir(zv::sys::processTempFolder().path()).entryList(QDir::Files);
}

} // namespace

class Archive : public TempDirTest {};

TEST(Scrambler, EveryByteComesBackAndPositionDoesNotMatter)
{
    // Distinct outputs for all 256 byte values make scrambling a permutation. Unscrambling two
    // copies side by side restores both, so a byte's result does not depend on its offset. Zero or
    // negative lengths change nothing.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QByteArray s = all;
    ScrambleBytes(s.data(), s.size());
    EXPECT_EQ(QSet<char>(s.begin(), s.end()).size(), 256); // a permutation
    QByteArray twice = s + s;
    UnscrambleBytes(twice.data(), twice.size());
    EXPECT_EQ(twice, all + all);

    QByteArray untouched("abc");
    ScrambleBytes(untouched.data(), 0);
    UnscrambleBytes(untouched.data(), -5);
    EXPECT_EQ(untouched, "abc");
}

TEST_F(Archive, GoldenBytesOfOneEntry)
{
    const QString source = file("source.bin", QByteArray("\x00\x7F\x80\xFF", 4));
    const QString target = path("golden.qdb");
    // The stored name is the path's last part after either kind of separator. This checks
    // separator handling together with the exact layout and scrambling.
    WriteArchive(target, {{source, "C:\\photos/x\\Color"}});
    const unsigned char golden[] = {0x51, 0x42, 0x54, 0x32, 0x30, 0x30, 0x39, 0xEA, 0x87, 0x87, 0x87, 0x8E,
                                    0x8B, 0x50, 0x8B, 0x3E, 0xA3, 0x87, 0x87, 0x87, 0x87, 0x1B, 0x23, 0xBF};
    EXPECT_EQ(readBytes(target), QByteArray(reinterpret_cast<const char*>(golden), sizeof golden));
}

TEST(ArchiveNames, StoredNameIsTheFileNamePart)
{
    // The stored name is whatever follows the last '/', '\' or drive colon. Stripping drops only
    // the last extension, and a path that ends in a separator stores an empty name.
    struct Case {
        const char* given;
        bool strip;
        const char* stored;
    } const cases[] = {
        {"mainimage.qbti", false, "mainimage.qbti"}, {"/tmp/qbtv$/$x/photo.jpg", false, "photo.jpg"},
        {"C:\\Users\\me\\photo.jpg", true, "photo"}, {"D:photo.tar.gz", true, "photo.tar"},
        {"folder.d/logo-zepra", true, "logo-zepra"}, {"dir/", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredEntryName(QString::fromUtf8(c.given), c.strip), QString::fromUtf8(c.stored)) << c.given;
}

TEST_F(Archive, EntriesComeBackThroughBothReaders)
{
    const qsizetype sizes[] = {0, 1, 511, 512, 513, 1025};
    QList<ArchiveItem> items;
    for (qsizetype size : sizes)
        items.append({file(QString::number(size), patternBytes(size)), QStringLiteral("entry%1.bin").arg(size)});
    const QString archive = path("sizes.qdb");
    WriteArchive(archive, items);

    for (qsizetype size : sizes) {
        // Lookup folds ASCII case. Each temporary copy is a qbtv file in the process's temporary
        // folder and has exactly the entry's size.
        const QString name = QStringLiteral("ENTRY%1.BIN").arg(size); // ASCII folded
        EXPECT_EQ(ExtractEntryToStream(archive, name), patternBytes(size)) << size;
        const QString temp = ExtractEntryToTempFile(archive, name);
        ASSERT_FALSE(temp.isEmpty());
        EXPECT_TRUE(QFileInfo(temp).fileName().startsWith("qbtv")) << temp.toStdString();
        EXPECT_EQ(QFileInfo(temp).absolutePath(), zv::sys::processTempFolder().path());
        EXPECT_EQ(readBytes(temp), patternBytes(size)) << size;
        EXPECT_EQ(QFileInfo(temp).size(), size);
        QFile::remove(temp);
    }
}

TEST_F(Archive, LookupFoldsOnlyAsciiAndFindsTheFirstOfTwo)
{
    const QString greek = QString::fromUtf8("χρώμα.txt");
    WriteArchive(path("a.qdb"),
                 {{file("1", "first"), "Dup"}, {file("2", "second"), "dup"}, {file("3", "greek"), greek}});
    // Of two names that differ only in case, the first one written wins. Greek letters must match
    // exactly, while the ASCII extension still folds.
    EXPECT_EQ(ExtractEntryToStream(path("a.qdb"), "DUP"), "first");
    EXPECT_EQ(ExtractEntryToStream(path("a.qdb"), greek), "greek");
    EXPECT_EQ(ExtractEntryToStream(path("a.qdb"), QString::fromUtf8("ΧΡΏΜΑ.TXT")), "");
    EXPECT_EQ(ExtractEntryToStream(path("a.qdb"), QString::fromUtf8("χρώμα.TXT")), "greek");
}

TEST_F(Archive, StripExtensionsAndEmptyItemList)
{
    // The item's name is itself a path and is stripped to "photo". An empty item list writes only
    // the signature.
    WriteArchive(path("s.qdb"), {{file("photo.jpg", "jpeg"), file("photo.jpg", "jpeg")}}, true);
    EXPECT_EQ(ExtractEntryToStream(path("s.qdb"), "photo"), "jpeg");
    EXPECT_EQ(ExtractEntryToStream(path("s.qdb"), "photo.jpg"), "");

    WriteArchive(path("empty.qdb"), {});
    EXPECT_EQ(readBytes(path("empty.qdb")), kSignature);
}

TEST_F(Archive, NameLimitIs512Bytes)
{
    const QString src = file("src", "data");
    WriteArchive(path("ok.qdb"), {{src, QString(512, 'n')}});
    EXPECT_EQ(ExtractEntryToStream(path("ok.qdb"), QString(512, 'N')), "data");
    EXPECT_THROW(WriteArchive(path("long.qdb"), {{src, QString(513, 'n')}}), ArchiveWriteError);
}

TEST_F(Archive, FailedWriteLeavesThePreviousFileAsItWas)
{
    const QString target = file("keep.qdb", "previous content");
    const QString src = file("src", "data");
    QFile huge(path("huge"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(MaxEntryDataSize + 1)); // sparse: costs no disk
    huge.close();

    // Each list has a good first item followed by a missing source, a 600-character name or a
    // source one byte over MaxEntryDataSize. Each must leave the old bytes and no extra file, so
    // the folder holds only keep.qdb, src and huge.
    const std::vector<QList<ArchiveItem>> failing = {
        {{src, "a"}, {path("missing"), "b"}},
        {{src, "a"}, {src, QString(600, 'x')}},
        {{src, "a"}, {path("huge"), "huge"}},
    };
    for (const auto& items : failing) {
        EXPECT_THROW(WriteArchive(target, items), ArchiveWriteError);
        EXPECT_EQ(readBytes(target), "previous content");
    }
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files).size(), 3); // no stray temporary file
}

// Every write of an archive fails in turn, as on a full disk (a project's save ends so): the
// write raises, saying the disk is full, and the previous archive stays byte for byte.
TEST_F(Archive, AWriteFailingAnywhereSaysTheDiskIsFullAndKeepsThePreviousFile)
{
    // The target gets a folder of its own, so only its writes are made to fail and any stray
    // temporary file there shows up in the comparison.
    QDir(path("")).mkdir("out");
    const QString target = path("out/keep.qdb");
    WriteArchive(target, {{file("small", "data"), "a"}});
    const zv::test::FolderFiles previous = zv::test::ReadFolderFiles(path("out"));
    const QList<ArchiveItem> items = {
        {file("big", QByteArray(200000, 'b')), "big"}, {file("one", "1"), "one"}, {file("two", "22"), "two"}};

    // The action reports whether WriteArchive claimed success. After each injected failure the
    // check demands that it did not, and that the folder matches its earlier state byte for byte.
    const int failures = zv::test::FailEachWriteInTurn(
        {path("out")},
        [&] {
            try {
                WriteArchive(target, items);
                return true;
            } catch (const ArchiveWriteError& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(". The disk is full."))) << e.what();
                return false;
            }
        },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            EXPECT_TRUE(zv::test::ReadFolderFiles(path("out")) == previous) << failAt;
        });
    EXPECT_GE(failures, 5);
    // The read expects the new archive to be in place once the injected failures are over.
    EXPECT_EQ(ExtractEntryToStream(target, "two"), "22");
}

TEST_F(Archive, MalformedArchivesEndWithTheStatedResult)
{
    enum Outcome { NotFound, Found, ReadError, FormatError };
    struct Case {
        std::string what;
        QByteArray bytes;
        Outcome outcome;
    };
    const QByteArray good = rawEntry("x", "payload");
    // An empty file holds no entry, yet a file shorter than the signature is a read error.
    // Trailing bytes too few for a header are ignored. A name length below 0 or above 512, or a
    // negative size, is a format error. A name or data running past the end is a read error, even
    // for an earlier entry ahead of the wanted one.
    std::vector<Case> cases = {
        {"empty file", {}, NotFound},
        {"3 bytes", "QBT", ReadError},
        {"signature only", kSignature, NotFound},
        {"one entry", kSignature + good, Found},
        {"1 stray byte", kSignature + rawEntry("y", "") + QByteArray(1, 'z'), NotFound},
        {"3 stray bytes", kSignature + rawEntry("y", "") + QByteArray(3, 'z'), NotFound},
        {"stray bytes after the wanted entry", kSignature + good + "zz", Found},
        {"NameLength -1", kSignature + rawEntry("x", "d", -1, 1), FormatError},
        {"NameLength 513", kSignature + rawEntry(QByteArray(513, 'x'), "d", 513, 1), FormatError},
        {"NameLength huge", kSignature + rawEntry("x", "d", 0x7FFFFFFF, 1), FormatError},
        {"name cut short", kSignature + rawEntry("xy", "", 300, 0), ReadError},
        {"DataSize cut short", kSignature + rawEntry("x", "").left(6), ReadError},
        {"DataSize -1", kSignature + rawEntry("x", "d", 1, -1), FormatError},
        {"DataSize past the end", kSignature + rawEntry("x", "abc", 1, 4), ReadError},
        {"DataSize huge", kSignature + rawEntry("x", "abc", 1, 0x7FFFFFFF), ReadError},
        {"other entry past the end", kSignature + rawEntry("y", "abc", 1, 0x7FFFFFF0) + good, ReadError},
        {"zero byte ends the name", kSignature + rawEntry(QByteArray("x\0junk", 6), "payload"), Found},
    };
    // Flipping the ASCII case bit of any one signature byte must make the archive fail as a format
    // error.
    for (int i = 0; i < ArchiveSignatureSize; ++i) {
        QByteArray bytes = kSignature + good;
        bytes[i] = char(bytes[i] ^ 0x20);
        cases.push_back({"signature byte " + std::to_string(i), bytes, FormatError});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = file("m.qdb", c.bytes);
        const QStringList before = tempFolderFiles();
        // All three readers must reach the same outcome. They are stream extraction, temp-file
        // extraction, and the index walker with a limit of 16 entries followed by a data read.
        const std::function<void()> readers[] = {
            [&] {
                const QByteArray data = ExtractEntryToStream(archive, "x");
                EXPECT_EQ(data, c.outcome == Found ? QByteArray("payload") : QByteArray());
            },
            [&] {
                const QString temp = ExtractEntryToTempFile(archive, "x");
                EXPECT_EQ(temp.isEmpty(), c.outcome != Found);
                if (!temp.isEmpty()) {
                    EXPECT_EQ(readBytes(temp), "payload");
                    QFile::remove(temp);
                }
            },
            [&] {
                QFile f(archive);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QList<ArchiveIndexEntry> index = ReadArchiveIndex(f, 16);
                const auto x =
                    std::find_if(index.begin(), index.end(), [](const ArchiveIndexEntry& e) { return e.name == "x"; });
                EXPECT_EQ(x != index.end(), c.outcome == Found);
                if (x != index.end()) {
                    EXPECT_EQ(ReadArchiveData(f, *x), "payload");
                }
            },
        };
        for (const auto& read : readers) {
            switch (c.outcome) {
            case NotFound:
            case Found: EXPECT_NO_THROW(read()); break;
            case ReadError: EXPECT_THROW(read(), ArchiveReadError); break;
            case FormatError: EXPECT_THROW(read(), ArchiveFormatError); break;
            }
            // No reader may leave a temporary file, even after it raises.
            EXPECT_EQ(tempFolderFiles(), before);
        }
    }
}

TEST_F(Archive, ErrorMessagesAreTheProgramsTexts)
{
    const auto messageOf = [&](const QByteArray& bytes) {
        try {
            ExtractEntryToStream(file("e.qdb", bytes), "x");
        } catch (const ArchiveError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // A signature of the right length but the wrong text gives the format message. A file too
    // short for the signature gives the read message.
    EXPECT_EQ(messageOf("QBT2008"), "Invalid file format. Process aborted");
    EXPECT_EQ(messageOf("QBT"), "Stream read error");
    EXPECT_THROW(ExtractEntryToStream(path("missing.qdb"), "x"), ArchiveOpenError);

    // A FIFO or a device at an archive's path is refused at once instead of blocking or
    // growing without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.qdb")).constData(), 0600), 0);
    // A symlink to /dev/zero stands in for a device whose data never ends.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("zero.qdb")).constData()), 0);
    for (const char* name : {"fifo.qdb", "zero.qdb"}) {
        try {
            ExtractEntryToStream(path(name), "x");
            ADD_FAILURE() << name << " was read";
        } catch (const ArchiveOpenError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
        EXPECT_THROW(ExtractEntryToTempFile(path(name), "x"), ArchiveOpenError);
        // Such a path given as a source makes the writer fail as well.
        EXPECT_THROW(WriteArchive(path("out.qdb"), {{path(name), "x"}}), ArchiveWriteError);
    }
}

namespace {

// Extracts the one entry with $TMPDIR set to tmp, prints the message it raised and ends.
[[noreturn]] void extractWithTemporaryFolder(const QString& archive, const QString& tmp)
{
    // TMPDIR is set before the extraction first asks for the temporary folder. Only
    // ArchiveTempFileError gives exit code 0 with its message, and a successful extraction gives
    // 1.
    qputenv("TMPDIR", QFile::encodeName(tmp));
    try {
        ExtractEntryToTempFile(archive, "x");
    } catch (const ArchiveTempFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(0);
    }
    std::exit(1);
}

// A folder below base whose path leaves room for this process's private folder but not
// for a file in it: Linux refuses paths of 4096 bytes and more.
QString folderTooDeepForAFile(const QString& base)
{
    // With pid 12345 the private name "qbtv12345.XXXXXX" has 16 characters, and wanted is 4095 - 1
    // - 16 - 4 = 4074. The private folder's path then has 4091 characters, which is under the
    // limit, while a file in it adds 11 more and reaches 4102.
    const qsizetype privateName = qsizetype(QStringLiteral("qbtv%1.XXXXXX").arg(::getpid()).size());
    const qsizetype wanted = 4095 - 1 - privateName - 4; // a file's "/qbtvXXXXXX" no longer fits
    QString path = base;
    while (path.size() < wanted) {
        // Each level is at most 200 characters, below Linux's 255-byte limit on one name, and is
        // created so the next level can be made under it. The last level is cut to end exactly at
        // wanted unless base is already longer.
        path += QLatin1Char('/') + QString(std::min<qsizetype>(200, wanted - path.size() - 1), QLatin1Char('d'));
        QDir().mkdir(path);
    }
    return path;
}

} // namespace

// The process's temporary folder is program-wide, so each message is shown by a fresh
// process of its own.
TEST_F(Archive, TemporaryFolderMessagesInAFreshProcess)
{
    // The threadsafe style runs each death test in a re-executed process, so that process sets up
    // its temporary folder anew from the TMPDIR it is given.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString archive = file("one.qdb", {});
    WriteArchive(archive, {{file("x", "data"), "x"}});
    // A $TMPDIR that does not exist leaves Qt without a temporary folder; the private
    // folder must not land in "/".
    EXPECT_EXIT(extractWithTemporaryFolder(archive, path("missing")), testing::ExitedWithCode(0),
                "^Could not retrieve temporary folder name\\. Process aborted\\.\n$");
    EXPECT_EXIT(extractWithTemporaryFolder(archive, folderTooDeepForAFile(path({}))), testing::ExitedWithCode(0),
                "^Could not create a temporary file\\. Process aborted\n$");
}

TEST_F(Archive, WalkerWorksOnAnyRandomAccessDevice)
{
    QByteArray bytes = kSignature + rawEntry("a", "1") + rawEntry("b", "22");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Lookup ignores ASCII case, starts again from the beginning on each call, and gives nullopt
    // when no entry matches.
    EXPECT_EQ(ReadArchiveEntry(buffer, "B"), QByteArray("22"));
    EXPECT_EQ(ReadArchiveEntry(buffer, "a"), QByteArray("1")); // walks from the start again
    EXPECT_EQ(ReadArchiveEntry(buffer, "c"), std::nullopt);

    // The limit caps the number of entries. A limit of 2 is enough here, while 1 raises a format
    // error.
    const QList<ArchiveIndexEntry> index = ReadArchiveIndex(buffer, 2);
    ASSERT_EQ(index.size(), 2);
    EXPECT_EQ(index[1].name, "b");
    EXPECT_EQ(index[1].dataSize, 2);
    EXPECT_EQ(ReadArchiveData(buffer, index[1]), QByteArray("22"));
    EXPECT_EQ(ReadArchiveData(buffer, index[0]), QByteArray("1"));
    EXPECT_THROW(ReadArchiveIndex(buffer, 1), ArchiveFormatError);
    // Asking for 3 bytes where the device has only 2 left raises a read error.
    EXPECT_THROW(ReadArchiveData(buffer, {"b", index[1].dataOffset, 3}), ArchiveReadError);

    // Part of an entry's data, never beyond it.
    EXPECT_EQ(ReadArchiveData(buffer, index[1], 1, 1), QByteArray("2"));
    EXPECT_EQ(ReadArchiveData(buffer, index[1], 2, 0), QByteArray());
    // Offset and count must not be negative, and their sum must not exceed the entry's size, which
    // is 2 here.
    for (const auto& [offset, count] : {std::pair<qint64, qint64>{1, 2}, {3, 0}, {-1, 1}, {0, -1}})
        EXPECT_THROW(ReadArchiveData(buffer, index[1], offset, count), ArchiveReadError) << offset << " " << count;
}

TEST_F(Archive, DeleteTempFileAlwaysEmptiesThePath)
{
    // DeleteTempFile empties the path whether it was empty, named a real file (which is removed)
    // or named nothing that exists.
    TempFilePath().clear();
    DeleteTempFile();
    EXPECT_TRUE(TempFilePath().isEmpty());

    WriteArchive(path("t.qdb"), {{file("src", "x"), "e"}});
    TempFilePath() = ExtractEntryToTempFile(path("t.qdb"), "e");
    const QString extracted = TempFilePath();
    DeleteTempFile();
    EXPECT_FALSE(QFile::exists(extracted));
    EXPECT_TRUE(TempFilePath().isEmpty());

    TempFilePath() = path("never-existed");
    DeleteTempFile();
    EXPECT_TRUE(TempFilePath().isEmpty());
}
