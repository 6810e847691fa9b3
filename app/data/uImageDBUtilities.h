#pragma once
// The QBT2009 archive: a clear 7-byte signature followed by scrambled entries
// (NameLength, Name, DataSize, Data), with no index. Readers walk from the start.

#include "platform/ui/Exception.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <optional>

namespace zv::app {

inline constexpr const char* StrMsgInvalidFileFormat = "Invalid file format. Process aborted";
inline constexpr const char* StrMsgCouldNotRetrieveTempFolder =
    "Could not retrieve temporary folder name. Process aborted.";
inline constexpr const char* StrMsgCouldNotCreateTempFile = "Could not create a temporary file. Process aborted";
// The stream's own message when fewer bytes are left than a read needs, in the interface
// language when it is thrown.
inline constexpr const char* StrMsgStreamReadError = QT_TRANSLATE_NOOP("zv::app", "Stream read error");

inline constexpr char ArchiveSignature[] = "QBT2009";
inline constexpr qsizetype ArchiveSignatureSize = 7;
inline constexpr qsizetype MaxEntryNameLength = 512;
inline constexpr qint64 MaxEntryDataSize = 0x7FFFFFFF;

class ArchiveError : public zv::ui::Exception {
public:
    using Exception::Exception;
};
// Wrong signature or an entry header that no writer produces.
class ArchiveFormatError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};
// The file ends inside the signature, an entry header, a name or the wanted data.
class ArchiveReadError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};
// The archive cannot be opened.
class ArchiveOpenError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};
// Writing an archive or an extracted file failed.
class ArchiveWriteError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};
// No temporary folder or temporary file could be had.
class ArchiveTempFileError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// Transform the first count bytes in place; a count of 0 or less does nothing.
void ScrambleBytes(char* buffer, qint64 count);
void UnscrambleBytes(char* buffer, qint64 count);

// One entry to write: the file at sourcePath is stored under the file-name part of entryName.
struct ArchiveItem {
    QString sourcePath;
    QString entryName;
};

// The name an entry is stored under: what follows the last "/", "\" or ":", without the
// extension when stripExtension is set.
QString StoredEntryName(const QString& entryName, bool stripExtension);

// Writes the archive atomically: on any error the previous file stays as it was.
// Refuses stored names over 512 bytes and sources over 2 GiB - 1.
void WriteArchive(const QString& archivePath, const QList<ArchiveItem>& items, bool stripExtensions = false);

// Walks the archive on a random-access device from its start and returns the content of
// the first entry whose name matches (ASCII a-z folded), or nothing. An empty device holds
// no entries. Never allocates more than the device holds.
std::optional<QByteArray> ReadArchiveEntry(QIODevice& archive, const QString& entryName);

// One entry as a walk over the whole archive finds it: its name and where its data lies.
struct ArchiveIndexEntry {
    QString name;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

// Walks the whole archive once, in file order, checking every entry header as the readers
// do (a bad header or an entry beyond the end raises), and lists the entries. An empty
// device holds none; an archive of more than maxEntries entries raises ArchiveFormatError.
QList<ArchiveIndexEntry> ReadArchiveIndex(QIODevice& archive, qsizetype maxEntries);
// The unscrambled data of an entry of that index.
QByteArray ReadArchiveData(QIODevice& archive, const ArchiveIndexEntry& entry);
// count bytes of that data from offset, which must lie within it: a header can be looked
// at before the rest of the entry is read.
QByteArray ReadArchiveData(QIODevice& archive, const ArchiveIndexEntry& entry, qint64 offset, qint64 count);

// Writes the entry's content into a new "qbtv" file of the process's private temporary
// folder and returns its path; returns an empty path and creates nothing when the archive
// has no such entry.
QString ExtractEntryToTempFile(const QString& archivePath, const QString& entryName);

// The entry's content; empty when the archive has no such entry.
QByteArray ExtractEntryToStream(const QString& archivePath, const QString& entryName);

// The one extracted temporary file that is still alive; empty when there is none.
QString& TempFilePath();
// Deletes the file named by TempFilePath, if any, and empties TempFilePath even when the
// deletion fails.
void DeleteTempFile();

} // namespace zv::app
