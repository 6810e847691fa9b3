/*
 * Reads and writes an INI-style settings file while keeping every untouched line as it was,
 * including comments, line endings and the file's text encoding. IniSettingsStore loads the file
 * once into a Document of lines; value, setValue and remove work on those lines in memory and mark
 * them dirty. flush writes the whole file anew through QSaveFile, and only when something changed.
 * A name is "section/key", and a name without a slash belongs to the top level. The free read and
 * write helpers build integers, booleans and numbered string lists on top of any SettingsStore.
 */
#include "platform/system/Settings.h"

#include "platform/files/DataFile.h"
#include "platform/files/SaveFile.h"
#include "platform/ui/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace zv::sys {

namespace {

// A settings file of ours is a few kilobytes; anything far bigger is not one.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

// Set from the loaded bytes, so encoded() writes the file back in the same form; CodePage marks
// bytes that were not valid UTF-8.
enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, CodePage };

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The value of "name = value" as the user meant it: outer blanks and one pair of enclosing
// quotes dropped, nothing else interpreted.
QString unquoted(QString value)
{
    value = value.trimmed();
    // Only a pair of the same quote is removed: "abc' is kept as it is, and so is a lone quote.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The text that reads back as value.
QString quotedIfNeeded(QString value)
{
    // Line breaks would split the value over lines, so they become spaces. A value with outer
    // blanks or a matching pair of outer quotes is wrapped in double quotes so unquoted gives it
    // back. Example: ' a ' is stored as " a ".
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool wouldBeStripped =
        value != value.trimmed() || (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front());
    return wouldBeStripped ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

struct Name {
    QString section; // empty: the top level ("[General]" or before the first section)
    QString key;
};

Name splitName(const QString& name)
{
    // Splits at the last slash, so "a/b/c" is section "a/b" and key "c".
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {{}, name};
    return {name.left(slash), name.mid(slash + 1)};
}

} // namespace

// The file as lines, each kept as it was read (a trailing CR included); only the lines of
// values that are set or removed ever change.
class IniSettingsStore::Document {
public:
    explicit Document(const QString& path) { load(path); }

    bool writable() const { return writable_; }
    bool dirty() const { return dirty_; }
    void markClean() { dirty_ = false; }

    std::optional<QString> value(const QString& name) const
    {
        const Name n = splitName(name);
        const std::optional<qsizetype> at = findKey(n);
        if (!at)
            return std::nullopt;
        const Line line = parse(lines_[*at]);
        // Quotes are removed before toUser, so a code-page value is decoded from its stored
        // one-char-per-byte form.
        return toUser(unquoted(line.rest));
    }

    void set(const QString& name, const QString& text)
    {
        // Setting the value already stored leaves the document clean, so flush writes nothing.
        if (value(name) == text)
            return;
        const Name n = splitName(name);
        const QString rendered = fromUser(quotedIfNeeded(text));
        if (const std::optional<qsizetype> at = findKey(n)) {
            QString& line = lines_[*at];
            const Line parsed = parse(line);
            const bool cr = line.endsWith(QLatin1Char('\r'));
            // Everything up to the value's start is kept, so the key's spelling and spacing
            // survive; the old value and whatever followed it are replaced, and a CR ending is put
            // back.
            line = line.left(parsed.valueStart) + rendered + (cr ? QStringLiteral("\r") : QString());
        } else {
            insert(n.section, fromUser(n.key) + QLatin1Char('=') + rendered);
        }
        dirty_ = true;
    }

    void remove(const QString& name)
    {
        const Name n = splitName(name);
        QString section;
        bool removingSection = false;
        // One pass drops both a whole section named name and any key line that matches the split
        // name; the index moves on only when no line was removed.
        for (qsizetype i = 0; i < lines_.size();) {
            const Line line = parse(lines_[i]);
            if (line.kind == Line::Section) {
                section = line.name;
                // The full name is compared with each header, so removing "Recent" drops a
                // [Recent] header and every line under it up to the next header.
                removingSection = sameSection(line.name, name);
            }
            const bool key = line.kind == Line::Key && inSection(section, n.section)
                             && zv::ui::asciiSameText(line.name, fromUser(n.key));
            if (removingSection || key) {
                lines_.removeAt(i);
                dirty_ = true;
            } else {
                ++i;
            }
        }
    }

    QByteArray encoded() const
    {
        QString text = lines_.join(QLatin1Char('\n'));
        // An empty document writes nothing, not even a line end.
        if (finalEol_ && !lines_.isEmpty())
            text += QLatin1Char('\n');
        switch (encoding_) {
        case Encoding::Utf8: return text.toUtf8();
        case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + text.toUtf8();
        case Encoding::Utf16Le: return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
        case Encoding::Utf16Be: return "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text));
        // Code-page text was loaded as Latin-1, one char per byte, so toLatin1 restores the
        // original bytes.
        case Encoding::CodePage: return text.toLatin1();
        }
        return {};
    }

private:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        QString name;
        QString rest;             // what follows "=" of a key
        qsizetype valueStart = 0; // where the value begins, after "=" and its blanks
    };

    // Blank and comment lines are Other, and a bracketed line is a section even if it contains
    // "=". valueStart is an index into the untrimmed line, so set() can cut the line at that
    // point.
    static Line parse(const QString& text)
    {
        Line line;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            return line;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Section;
            line.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            return line;
        }
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // A line that starts with "=", or has only blanks before it, has no key.
        if (equals <= 0 || text.left(equals).trimmed().isEmpty())
            return line;
        line.kind = Line::Key;
        line.name = text.left(equals).trimmed();
        qsizetype start = equals + 1;
        while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
            ++start;
        line.valueStart = start;
        // rest keeps the blanks and any CR that follow "="; unquoted trims them when the value is
        // read.
        line.rest = text.mid(equals + 1);
        return line;
    }

    bool sameSection(const QString& stored, const QString& wanted) const
    {
        return zv::ui::asciiSameText(stored, fromUser(wanted));
    }

    // Whether a line under the header `current` (empty before the first header) belongs to
    // the section `wanted` (empty for the top level).
    bool inSection(const QString& current, const QString& wanted) const
    {
        // The top level is made of the lines before any header and the lines under a [General]
        // header in any ASCII case.
        if (wanted.isEmpty())
            return current.isEmpty() || zv::ui::asciiSameText(current, QStringLiteral("General"));
        return sameSection(current, wanted);
    }

    // The first match wins; a duplicate key later in the file is never read or changed.
    std::optional<qsizetype> findKey(const Name& n) const
    {
        QString section;
        const QString key = fromUser(n.key);
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const Line line = parse(lines_[i]);
            if (line.kind == Line::Section)
                section = line.name;
            else if (line.kind == Line::Key && inSection(section, n.section) && zv::ui::asciiSameText(line.name, key))
                return i;
        }
        return std::nullopt;
    }

    // Adds a line after the last value of its section (for the top level: after the last
    // value before the first header, else in "[General]"), or a new section at the end.
    void insert(const QString& sectionName, const QString& text)
    {
        const QString cr = crlf_ ? QStringLiteral("\r") : QString();
        const auto named = [&](const QString& header) {
            return sectionName.isEmpty() ? zv::ui::asciiSameText(header, QStringLiteral("General"))
                                         : sameSection(header, sectionName);
        };
        std::optional<qsizetype> after, topLevelKey;
        QString section;
        bool headerSeen = false;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const Line line = parse(lines_[i]);
            if (line.kind == Line::Section) {
                section = line.name;
                headerSeen = true;
                // The header line itself is recorded, so a section with no keys yet gets the new
                // line right after its header.
                if (!after && named(section))
                    after = i;
            } else if (line.kind == Line::Key) {
                if (!headerSeen && sectionName.isEmpty())
                    topLevelKey = i;
                else if (headerSeen && named(section))
                    after = i;
            }
        }
        // For a top-level name, a key before the first header takes precedence over [General].
        if (topLevelKey)
            after = topLevelKey;
        if (after) {
            lines_.insert(*after + 1, text + cr);
            return;
        }
        // A blank line separates the new section from the text above it, unless the last line is
        // already blank.
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_.append(cr);
        lines_.append(QLatin1Char('[') + (sectionName.isEmpty() ? QStringLiteral("General") : fromUser(sectionName))
                      + QLatin1Char(']') + cr);
        lines_.append(text + cr);
    }

    QString toUser(const QString& stored) const
    {
        // Code-page files keep their bytes as Latin-1 chars and are shown to the user as
        // Windows-1253 text; fromUser converts back the same way.
        return encoding_ == Encoding::CodePage ? zv::ui::decodeWindows1253(stored.toLatin1()) : stored;
    }

    QString fromUser(const QString& text) const
    {
        return encoding_ == Encoding::CodePage ? QString::fromLatin1(zv::ui::encodeWindows1253(text)) : text;
    }

    void load(const QString& path)
    {
        const QFileInfo info(path);
        // A missing file starts empty and writable; a link is never treated as missing, even when
        // its target does not exist.
        if (!info.exists() && !info.isSymLink())
            return; // a new file
        QByteArray bytes;
        try {
            bytes = zv::files::readDataFile(path, kMaxSettingsBytes);
        } catch (const zv::files::DataFileError&) {
            // A file that readDataFile refuses is never overwritten: writable_ is false, and flush
            // returns false once something has changed.
            writable_ = false;
            return;
        }
        QString text;
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            encoding_ = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16Le : Encoding::Utf16Be;
            QStringDecoder decode(encoding_ == Encoding::Utf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            text = decode(bytes.mid(2));
            // Invalid UTF-16 makes the store read-only, so the file is never rewritten from a
            // lossy decode.
            writable_ = !decode.hasError();
        } else {
            const bool bom = bytes.startsWith("\xEF\xBB\xBF");
            QStringDecoder decode(QStringDecoder::Utf8);
            text = decode(bom ? bytes.mid(3) : bytes);
            // Bytes that are not valid UTF-8 are kept as Latin-1, so every byte is written back
            // unchanged.
            if (decode.hasError()) {
                encoding_ = Encoding::CodePage;
                text = QString::fromLatin1(bytes);
            } else {
                encoding_ = bom ? Encoding::Utf8Bom : Encoding::Utf8;
            }
        }
        lines_ = text.split(QLatin1Char('\n'));
        finalEol_ = text.endsWith(QLatin1Char('\n'));
        // split leaves an empty last element after a final line feed, and one element for empty
        // text; it is dropped. Example: "a\nb\n" splits into a, b and an empty string, which is
        // removed.
        if (finalEol_ || text.isEmpty())
            lines_.removeLast();
        // The line ending style is judged from the first line only and used for inserted lines.
        crlf_ = !lines_.isEmpty() && lines_.front().endsWith(QLatin1Char('\r'));
    }

    QStringList lines_;
    Encoding encoding_ = Encoding::Utf8;
    // A new file ends with a line feed.
    bool finalEol_ = true;
    bool crlf_ = false;
    bool writable_ = true;
    bool dirty_ = false;
};

IniSettingsStore::IniSettingsStore(const QString& path) : path_(path), document_(std::make_unique<Document>(path)) {}

IniSettingsStore::~IniSettingsStore() = default;

std::optional<QString> IniSettingsStore::value(const QString& name) const
{
    return document_->value(name);
}

void IniSettingsStore::setValue(const QString& name, const QString& text)
{
    document_->set(name, text);
}

void IniSettingsStore::remove(const QString& name)
{
    document_->remove(name);
}

bool IniSettingsStore::flush()
{
    // With nothing changed, success is reported without touching the disk.
    if (!document_->dirty())
        return true;
    // Never through a link (its target may be anything) and never over a file we could
    // not read as ours.
    if (!document_->writable() || QFileInfo(path_).isSymLink())
        return false;
    // Creates the folder for a first save; QSaveFile writes to a temporary file until it is
    // committed, so a failed write leaves the old file in place.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    const QByteArray bytes = document_->encoded();
    if (!file.open(QIODevice::WriteOnly) || !zv::files::writeAll(file, bytes) || !zv::files::commitSave(file))
        return false;
    // On failure the document stays dirty, so a later flush tries again.
    document_->markClean();
    return true;
}

QString settingsFilePath()
{
    // A non-empty environment variable replaces the default path under the user's configuration
    // folder.
    const QString overridden = qEnvironmentVariable("ZEPRA_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quillmark/ZepraViewer.conf");
}

QString readString(const SettingsStore& store, const QString& name, const QString& fallback)
{
    return store.value(name).value_or(fallback);
}

int readInteger(const SettingsStore& store, const QString& name, int fallback)
{
    const std::optional<QString> text = store.value(name);
    if (!text)
        return fallback;
    bool ok = false;
    // Decimal only, with outer blanks allowed; text such as "12abc" or a number outside int's
    // range gives the fallback.
    const int v = text->trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

bool readBoolean(const SettingsStore& store, const QString& name, bool fallback)
{
    // Compared ASCII case-insensitively, so "yes" and "True" both count; any other text, such as
    // "1", gives the fallback.
    static const std::array<QString, 3> trueTexts{"TRUE", "YES", "Y"};
    static const std::array<QString, 3> falseTexts{"FALSE", "NO", "N"};
    const std::optional<QString> text = store.value(name);
    if (!text)
        return fallback;
    for (const QString& t : trueTexts)
        if (ui::asciiSameText(*text, t))
            return true;
    for (const QString& t : falseTexts)
        if (ui::asciiSameText(*text, t))
            return false;
    return fallback;
}

QStringList readStringList(const SettingsStore& store, const QString& name, const QString& itemName)
{
    QStringList items;
    // Reads Count and then the items numbered from 0, stopping at the first one missing. Example:
    // Count 3 with items 0 and 2 present returns only item 0.
    const int count = readInteger(store, name + QStringLiteral("/Count"), 0);
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> item = store.value(name + QLatin1Char('/') + itemName + QString::number(i));
        if (!item)
            break;
        items.append(*item);
    }
    return items;
}

void writeString(SettingsStore& store, const QString& name, const QString& value)
{
    // Comparing first keeps an unchanged value from marking the store dirty.
    if (store.value(name) != value)
        store.setValue(name, value);
}

void writeInteger(SettingsStore& store, const QString& name, int value)
{
    writeString(store, name, QString::number(value));
}

void writeBoolean(SettingsStore& store, const QString& name, bool value)
{
    writeString(store, name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void writeStringList(SettingsStore& store, const QString& name, const QStringList& items, const QString& itemName)
{
    // An unchanged list touches nothing; otherwise the whole section is removed first, so items
    // beyond the new count do not linger.
    if (store.value(name + QStringLiteral("/Count")) == QString::number(items.size())
        && readStringList(store, name, itemName) == items)
        return;
    store.remove(name);
    writeInteger(store, name + QStringLiteral("/Count"), int(items.size()));
    // setValue is called directly, since after the removal every item is new.
    for (qsizetype i = 0; i < items.size(); ++i)
        store.setValue(name + QLatin1Char('/') + itemName + QString::number(i), items[i]);
}

} // namespace zv::sys
