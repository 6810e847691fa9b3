/*
 * Reads and writes the scrambled entry archive. Every byte after the signature is mapped through
 * one of two compile-time 256-entry tables, and integers are stored as four little-endian bytes.
 * Writers stream each source file into a QSaveFile behind a header holding the name length, the
 * name and the data size. Readers share walkEntries, which checks each header and hands it to a
 * visitor that either reads the data or records where it lies. One temporary-file path is kept for
 * the extracted file that DeleteTempFile later removes.
 */
#include "app/data/uImageDBUtilities.h"

#include "app/data/ArchiveKeys.h"
#include "platform/files/DataFile.h"
#include "platform/files/SaveFile.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace zv::app {

namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr unsigned char scrambleOne(unsigned b)
{
    b = (b ^ KeyB) & 0xFFu;
    b ^= b >> 5;
    b ^= KeyA;
    b = (b ^ (b << 3) ^ (b << 6)) & 0xFFu;
    return static_cast<unsigned char>(b);
}

// This applies the scrambleOne steps in reverse order. b ^ (b << 3) undoes b ^ (b << 3) ^ (b << 6)
// because the leftover term b << 9 falls outside 8 bits. b ^= b >> 5 undoes itself, since a second
// shift by 5 moves every bit past bit 0.
constexpr unsigned char unscrambleOne(unsigned b)
{
    b = (b ^ (b << 3)) & 0xFFu;
    b ^= KeyA;
    b ^= b >> 5;
    b ^= KeyB;
    return static_cast<unsigned char>(b);
}

template <unsigned char (*F)(unsigned)> constexpr ByteTable makeTable()
{
    ByteTable t{};
    for (unsigned i = 0; i < 256; ++i)
        t[i] = F(i);
    return t;
}

// Both tables are built during compilation, so scrambling a buffer costs one lookup per byte.
constexpr ByteTable kScramble = makeTable<scrambleOne>();
constexpr ByteTable kUnscramble = makeTable<unscrambleOne>();

void applyTable(const ByteTable& table, char* buffer, qint64 count)
{
    for (qint64 i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(table[static_cast<unsigned char>(buffer[i])]);
}

// Far beyond any archive of ours; an entry itself is at most 2 GiB - 1.
constexpr qint64 kMaxArchiveBytes = qint64(64) << 30;

// Copy blocks of this size through one fixed buffer.
constexpr qint64 kBlockSize = 64 * 1024;

QByteArray scrambledInt(qint32 value)
{
    const quint32 v = quint32(value);
    // The value is cast to unsigned first so a negative number keeps its two's-complement bits.
    // For example, 5 gives the bytes 05 00 00 00 before scrambling.
    char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    ScrambleBytes(bytes, 4);
    return QByteArray(bytes, 4);
}

[[noreturn]] void writeFailed(const QString& path, const QFileDevice& device)
{
    throw ArchiveWriteError(QCoreApplication::translate("zv::app", "Cannot write file \"%1\". %2")
                                .arg(path, zv::files::writeFailureReason(device)));
}

void writeAll(QSaveFile& out, QByteArrayView bytes, const QString& path)
{
    if (!zv::files::writeAll(out, bytes))
        writeFailed(path, out);
}

void appendEntry(QSaveFile& out, const QString& archivePath, const ArchiveItem& item, bool stripExtensions)
{
    // The length limit is checked on the Windows-1253 bytes that are actually stored, not on the
    // QString length.
    const QByteArray name = zv::ui::encodeWindows1253(StoredEntryName(item.entryName, stripExtensions));
    if (name.size() > MaxEntryNameLength)
        throw ArchiveWriteError(QCoreApplication::translate("zv::app", "Entry name longer than %1 bytes: \"%2\"")
                                    .arg(MaxEntryNameLength)
                                    .arg(item.entryName));
    std::optional<zv::files::DataFile> file;
    try {
        file.emplace(item.sourcePath, kMaxArchiveBytes);
    } catch (const zv::files::DataFileError& e) {
        throw ArchiveWriteError(
            QCoreApplication::translate("zv::app", "Cannot open file \"%1\". %2").arg(item.sourcePath, e.reason()));
    }
    QIODevice& source = file->device();
    const qint64 size = file->size();
    // This check keeps the qint32 casts below exact: the name is at most 512 bytes and the size at
    // most 0x7FFFFFFF.
    if (size > MaxEntryDataSize)
        throw ArchiveWriteError(
            QCoreApplication::translate("zv::app", "File too large for an archive entry: \"%1\"").arg(item.sourcePath));
    QByteArray scrambledName = name;
    ScrambleBytes(scrambledName.data(), scrambledName.size());
    writeAll(out, scrambledInt(qint32(name.size())), archivePath);
    writeAll(out, scrambledName, archivePath);
    writeAll(out, scrambledInt(qint32(size)), archivePath);

    // Exactly the size recorded above: a source that changes meanwhile cannot make the
    // entry disagree with its own header.
    QByteArray block(qsizetype(std::min(kBlockSize, std::max<qint64>(size, 1))), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 got = source.read(block.data(), std::min<qint64>(left, block.size()));
        // A read of 0 before left reaches zero means the source shrank after its size was
        // recorded. A negative result carries the device's own error text.
        if (got <= 0)
            throw ArchiveWriteError(QCoreApplication::translate("zv::app", "Cannot read file \"%1\". %2")
                                        .arg(item.sourcePath, got < 0 ? source.errorString()
                                                                      : QCoreApplication::translate(
                                                                          "zv::app", "The file became shorter.")));
        ScrambleBytes(block.data(), got);
        writeAll(out, QByteArrayView(block.constData(), got), archivePath);
        left -= got;
    }
}

[[noreturn]] void readFailed()
{
    throw ArchiveReadError(QCoreApplication::translate("zv::app", StrMsgStreamReadError));
}

QByteArray readExactly(QIODevice& in, qint64 count)
{
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    // With a count of 0 no read is attempted, so empty names and empty entries pass without an
    // error.
    if (count > 0 && in.read(bytes.data(), count) != count)
        readFailed();
    return bytes;
}

qint32 readScrambledInt(QIODevice& in)
{
    QByteArray b = readExactly(in, 4);
    UnscrambleBytes(b.data(), 4);
    const auto u = [&](int i) { return quint32(static_cast<unsigned char>(b[i])); };
    // This reassembles the little-endian order that scrambledInt wrote, after unscrambling.
    return qint32(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

std::optional<QByteArray> readEntry(const QString& archivePath, const QString& entryName)
{
    std::optional<zv::files::DataFile> file;
    try {
        file.emplace(archivePath, kMaxArchiveBytes);
    } catch (const zv::files::DataFileError& e) {
        // A failure to open the archive is reported as ArchiveOpenError. Errors inside the archive
        // surface from ReadArchiveEntry as format or read errors.
        throw ArchiveOpenError(
            QCoreApplication::translate("zv::app", "Cannot open file \"%1\". %2").arg(archivePath, e.reason()));
    }
    return ReadArchiveEntry(file->device(), entryName);
}

} // namespace

void ScrambleBytes(char* buffer, qint64 count)
{
    applyTable(kScramble, buffer, count);
}

void UnscrambleBytes(char* buffer, qint64 count)
{
    applyTable(kUnscramble, buffer, count);
}

QString StoredEntryName(const QString& entryName, bool stripExtension)
{
    qsizetype cut = -1;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        cut = std::max(cut, entryName.lastIndexOf(c));
    // For example, "C:\pics\wall.jpg" is cut after the last '\' and gives "wall.jpg"; stripping
    // then leaves "wall". A name like ".jpg" strips to an empty name.
    QString name = entryName.mid(cut + 1);
    if (stripExtension) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

void WriteArchive(const QString& archivePath, const QList<ArchiveItem>& items, bool stripExtensions)
{
    // Until commitSave succeeds, QSaveFile writes to a separate temporary file. If an exception
    // leaves this function first, the destructor discards that file and the old archive remains.
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        throw ArchiveWriteError(QCoreApplication::translate("zv::app", "Cannot create file \"%1\". %2")
                                    .arg(archivePath, zv::files::writeFailureReason(out)));
    writeAll(out, QByteArray(ArchiveSignature, ArchiveSignatureSize), archivePath);
    for (const ArchiveItem& item : items)
        appendEntry(out, archivePath, item, stripExtensions);
    if (!zv::files::commitSave(out))
        writeFailed(archivePath, out);
}

namespace {

// Walks the entries from the start, handing each name and data size to visit with the
// device positioned at the entry's data; visit returns true to stop there. Every step moves
// forward by at least 8 bytes, so the walk always ends. Returns whether visit stopped it.
template <class Visit> bool walkEntries(QIODevice& archive, Visit visit)
{
    // Seeking back to 0 lets the same device be walked again after an earlier read left it
    // elsewhere.
    if (archive.isSequential() || !archive.seek(0))
        readFailed();
    const qint64 size = archive.size();
    // The empty check comes before the signature read, so a zero-length device counts as an
    // archive with no entries. A file of 1 to 6 bytes fails in readExactly.
    if (size == 0)
        return false;
    const QByteArray signature = readExactly(archive, ArchiveSignatureSize);
    if (std::memcmp(signature.constData(), ArchiveSignature, ArchiveSignatureSize) != 0)
        throw ArchiveFormatError(StrMsgInvalidFileFormat);
    // Fewer than 4 trailing bytes cannot start a header, so they are ignored rather than treated
    // as an error.
    while (size - archive.pos() >= 4) {
        const qint32 nameLength = readScrambledInt(archive);
        if (nameLength < 0 || nameLength > MaxEntryNameLength)
            throw ArchiveFormatError(StrMsgInvalidFileFormat);
        QByteArray name = readExactly(archive, nameLength);
        UnscrambleBytes(name.data(), name.size());
        // A stored name may carry padding after a NUL byte; only the bytes before it are compared.
        const qsizetype zero = name.indexOf('\0');
        if (zero >= 0)
            name.truncate(zero);
        const qint32 dataSize = readScrambledInt(archive);
        if (dataSize < 0)
            throw ArchiveFormatError(StrMsgInvalidFileFormat);
        // The declared size is checked against the bytes actually left before any visitor reads.
        // This keeps a corrupt header from causing an allocation larger than the device.
        if (dataSize > size - archive.pos())
            readFailed();
        const qint64 dataOffset = archive.pos();
        if (visit(zv::ui::decodeWindows1253(name), qint64(dataSize)))
            return true;
        // The walk seeks by offset instead of relying on the visitor's reads, so the next header
        // is found whether or not the data was consumed.
        if (!archive.seek(dataOffset + dataSize))
            readFailed();
    }
    return false;
}

QByteArray readUnscrambled(QIODevice& archive, qint64 size)
{
    QByteArray data = readExactly(archive, size);
    UnscrambleBytes(data.data(), data.size());
    return data;
}

} // namespace

std::optional<QByteArray> ReadArchiveEntry(QIODevice& archive, const QString& entryName)
{
    std::optional<QByteArray> found;
    // Matching stops at the first hit, so a later entry with the same name is never returned.
    walkEntries(archive, [&](const QString& name, qint64 dataSize) {
        if (!zv::ui::asciiSameText(name, entryName))
            return false;
        found = readUnscrambled(archive, dataSize);
        return true;
    });
    return found;
}

QList<ArchiveIndexEntry> ReadArchiveIndex(QIODevice& archive, qsizetype maxEntries)
{
    QList<ArchiveIndexEntry> index;
    walkEntries(archive, [&](const QString& name, qint64 dataSize) {
        // The check runs before appending, so with maxEntries of 3 a fourth entry raises. With 0,
        // any entry at all raises.
        if (index.size() >= maxEntries)
            throw ArchiveFormatError(StrMsgInvalidFileFormat);
        // Inside the visitor the device sits at the entry's data, so pos() is the data offset that
        // ReadArchiveData later seeks to.
        index.append({name, archive.pos(), dataSize});
        return false;
    });
    return index;
}

QByteArray ReadArchiveData(QIODevice& archive, const ArchiveIndexEntry& entry)
{
    return ReadArchiveData(archive, entry, 0, entry.dataSize);
}

QByteArray ReadArchiveData(QIODevice& archive, const ArchiveIndexEntry& entry, qint64 offset, qint64 count)
{
    // The checks use subtractions rather than sums so large values cannot wrap around. For
    // example, with a dataSize of 100, an offset of 90 and a count of 20, the test 20 > 10 fails
    // and ArchiveReadError is raised.
    if (entry.dataOffset < 0 || entry.dataSize < 0 || entry.dataSize > archive.size() - entry.dataOffset || offset < 0
        || count < 0 || offset > entry.dataSize || count > entry.dataSize - offset
        || !archive.seek(entry.dataOffset + offset))
        readFailed();
    return readUnscrambled(archive, count);
}

QString ExtractEntryToTempFile(const QString& archivePath, const QString& entryName)
{
    const std::optional<QByteArray> data = readEntry(archivePath, entryName);
    // A missing entry returns before a temporary file is made, so nothing is left to clean up.
    if (!data)
        return {};
    QString path;
    try {
        path = zv::sys::createTempFile();
    } catch (const zv::sys::TempFolderError&) {
        throw ArchiveTempFileError(StrMsgCouldNotRetrieveTempFolder);
    } catch (const zv::sys::TempFileError&) {
        throw ArchiveTempFileError(StrMsgCouldNotCreateTempFile);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !zv::files::writeAll(out, *data)) {
        // The failure reason is taken before the file is closed and removed, so the message
        // describes the failed open or write.
        const QString reason = zv::files::writeFailureReason(out);
        out.close();
        QFile::remove(path);
        throw ArchiveWriteError(
            QCoreApplication::translate("zv::app", "Cannot write file \"%1\". %2").arg(path, reason));
    }
    return path;
}

QByteArray ExtractEntryToStream(const QString& archivePath, const QString& entryName)
{
    // A missing entry and an entry with no data both give an empty array here; use
    // ReadArchiveEntry to tell them apart.
    return readEntry(archivePath, entryName).value_or(QByteArray());
}

QString& TempFilePath()
{
    // This is a function-local static shared by every caller. FinalizeAppModule and
    // InitializeAppModule clear it through this reference.
    static QString path;
    return path;
}

void DeleteTempFile()
{
    QString& path = TempFilePath();
    if (!path.isEmpty())
        QFile::remove(path);
    path.clear();
}

} // namespace zv::app
