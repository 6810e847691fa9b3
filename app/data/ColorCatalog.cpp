/*
 * Reads the catalogue from swatch files in the archive and keeps the running program's copy in one
 * function-local static table. ParseColorCollection walks a swatch file through SwatchReader,
 * skips the version-1 section, reads each version-2 colour and name, and sets the category by mode
 * using ClassifyColorCode. LoadColorCatalog runs this over every collection in order and appends
 * white last. TrimText and FindCatalogIndex turn names read elsewhere into catalogue indices.
 */
#include "app/data/ColorCatalog.h"

#include "app/data/uImageDBUtilities.h"
#include "platform/ui/Text.h"

#include <QDir>

#include <optional>

namespace zv::app {

namespace {

// Reads big-endian words from a swatch file without ever passing its end.
class SwatchReader {
public:
    explicit SwatchReader(const QByteArray& bytes) : bytes_(bytes) {}

    // word() does no bounds check of its own, so callers ask has() first.
    bool has(qint64 count) const { return count >= 0 && count <= bytes_.size() - pos_; }
    // After a skip past the end, bytes_.size() - pos_ is negative, so has() answers false for
    // every count.
    void skip(qint64 count) { pos_ += count; }
    quint16 word()
    {
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into
        // the high byte.
        const auto b = [&](qint64 i) { return quint16(static_cast<unsigned char>(bytes_[i])); };
        const quint16 w = quint16((b(pos_) << 8) | b(pos_ + 1));
        pos_ += 2;
        return w;
    }

private:
    const QByteArray& bytes_;
    qint64 pos_ = 0;
};

// A short text read as a decimal integer: an optional sign, then ASCII digits only.
std::optional<int> parseInteger(const QString& text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || negative))
        ++i;
    // A lone sign or empty text leaves i at the size and is rejected. More than nine characters is
    // also rejected, so value stays below 10^9 and cannot overflow.
    if (i == text.size() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

bool startsWithUpper(const QString& name, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    // Only the name's prefix is upper-cased, and only in ASCII, so "ral 1000" matches "RAL".
    return name.size() >= p.size() && zv::ui::asciiUpper(name.left(p.size())) == p;
}

quint8 categoryFor(quint8 mode, const QString& name)
{
    switch (mode) {
    case 1: return ClassifyColorCode(name);
    case 2: return ClassifyColorCode(name) == ccSCode ? ccSCode : ccNone;
    // Any other mode is stored as the category itself. For example, "rgb2" has mode 0, so all its
    // colours get ccNone.
    default: return mode;
    }
}

AcoColorList& installedTable()
{
    static AcoColorList table;
    return table;
}

} // namespace

const AcoColorList& ColorTable()
{
    return installedTable();
}

void InstallColorTable(AcoColorList table)
{
    installedTable() = std::move(table);
}

QString CatalogArchivePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QString::fromLatin1(CatalogArchiveName));
}

void ParseColorCollection(const QByteArray& swatches, quint8 mode, AcoColorList& table)
{
    SwatchReader in(swatches);
    // Fewer than 4 bytes holds no version and count, so nothing is added.
    if (!in.has(4))
        return;
    in.word(); // version
    const int count = in.word();
    // The version-1 section and the version-2 header; the count above is the one used.
    in.skip(qint64(count) * 10 + 4);
    for (int i = 0; i < count; ++i) {
        // 14 bytes are the five colour words plus the two length words. A file cut short ends the
        // loop without adding a partial colour.
        if (!in.has(14))
            return;
        AcoColor c;
        quint16 words[5];
        for (quint16& w : words)
            w = in.word();
        c.ColorSpace = words[0];
        if (c.ColorSpace == 0) {
            // Keeping the high byte undoes the ×257 widening, while Component4 stays whole. Color
            // puts red lowest: red 0x12, green 0x34 and blue 0x56 give 0x563412.
            c.Component1 = words[1] >> 8;
            c.Component2 = words[2] >> 8;
            c.Component3 = words[3] >> 8;
            c.Component4 = words[4];
            c.Color = c.Component1 + c.Component2 * 256 + c.Component3 * 65536;
        }
        // Since the high half is ignored, units is at most 65535.
        in.skip(2); // the high half of the name length
        const int units = in.word();
        if (!in.has(2 * qint64(units)))
            return;
        QByteArray name;
        for (int k = 0; k < units; ++k) {
            const quint16 unit = in.word();
            // The last unit is the closing zero and is dropped. Every other unit keeps only its
            // low byte, and those bytes are then decoded as Windows-1253. A unit count of 0 gives
            // an empty name.
            if (k < units - 1)
                name.append(char(unit & 0xFF));
        }
        c.Name = zv::ui::decodeWindows1253(name);
        c.Category = categoryFor(mode, c.Name);
        table.append(std::move(c));
    }
}

void LoadColorCollection(const QString& archivePath, const QString& entryName, quint8 mode, AcoColorList& table)
{
    ParseColorCollection(ExtractEntryToStream(archivePath, entryName), mode, table);
}

quint8 ClassifyColorCode(const QString& name)
{
    if (startsWithUpper(name, "S"))
        return ccSCode;
    if (startsWithUpper(name, "RAL"))
        return ccRal;
    if (startsWithUpper(name, "NC"))
        return ccNeoClassic;
    if (startsWithUpper(name, "CL"))
        return ccClassic;
    if (startsWithUpper(name, "PALEXOR"))
        return ccPalexor;
    // The first five characters, trimmed, must form a number from 1000 to 9999, so "1234 x" is
    // ccTraditional. The letter prefixes are tested first, so "S1234" is ccSCode.
    if (const auto n = parseInteger(TrimText(name.left(5))); n && *n >= 1000 && *n <= 9999)
        return ccTraditional;
    if (name.size() >= 4 && name[3] == QLatin1Char('-')) {
        const auto n = parseInteger(name.left(3));
        if (!n)
            return ccNone;
        // "910-A" is ccModern (a multiple of 5 in 900..965), "911-A" and "123-B" are ccArtDeco,
        // and "ab1-" is ccNone.
        return *n >= 900 && *n <= 965 && *n % 5 == 0 ? ccModern : ccArtDeco;
    }
    return ccNone;
}

void AddWhiteColor(AcoColorList& table)
{
    AcoColor white;
    white.Color = 0xFFFFFF;
    // Colour space and components stay 0; only Color, Name and Category are set.
    white.Name = QString::fromUtf8("Λευκό");
    white.Category = ccWhite;
    table.append(white);
}

void LoadColorCatalog(const QString& archivePath, AcoColorList& table)
{
    for (const ColorCollection& c : ColorCollections)
        LoadColorCollection(archivePath, QString::fromLatin1(c.entry), c.mode, table);
    AddWhiteColor(table);
}

QString TrimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Code units up to U+0020 are stripped, control characters included, so all-blank text becomes
    // empty.
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

int FindCatalogIndex(const AcoColorList& table, const QString& name)
{
    // This is a linear search where the first match wins, so a duplicated name resolves to the
    // earlier entry.
    for (qsizetype i = 0; i < table.size(); ++i)
        if (zv::ui::asciiSameText(table[i].Name, name))
            return int(i);
    return -1;
}

} // namespace zv::app
