/*
 * Prepares the room-picture packs that RoomLibrary.c reads. Swatch colours from the demo
 * collections are sorted into eight colour families by hue and lightness. PlanFamily then picks,
 * with a seeded generator, the file names and shades of each family's pictures, and two helpers
 * split the side walls into a left and a right surface with colours to match. EncodeRoomPack
 * writes the pack: a header, one first-index and count pair per family, one six-word record per
 * picture, and then the data. Each record points with absolute offsets to the picture's JPEG bytes
 * and to its length-prefixed name and shade texts.
 */
#include "tools/room-libraries/RoomPack.h"

#include "tools/room-libraries/RoomPackFormat.h"

#include "tools/demo-data/DemoCatalog.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>

#include <cstdint>
#include <stdexcept>

namespace zv::demo {

namespace {

// Indexed by family number minus one; the order follows the numbers ColourFamily returns, from 1
// for grey to 8 for yellow.
constexpr std::array<const char*, ColourFamilyCount> kFamilyWords{
    "grey", "blue", "green", "orange", "purple", "red", "white", "yellow",
};

QColor SwatchColour(const zv::app::AcoSwatch& swatch)
{
    // Takes the high byte of each 16-bit component, so 0xFFFF becomes 255.
    return QColor(swatch.components[0] >> 8, swatch.components[1] >> 8, swatch.components[2] >> 8);
}

// A small deterministic generator, so that the choice never depends on the library's
// version of a standard engine.
class Picker {
public:
    // The added 1 keeps seed 0 from starting at state zero, where the shifts would produce zero
    // forever.
    explicit Picker(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t next(uint32_t bound)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The bound must not be zero; PlanFamily passes the swatch count, which it has already
        // checked is not empty.
        return state_ % bound;
    }

private:
    uint32_t state_;
};

void Append32(QByteArray& out, uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Writes a 16-bit little-endian byte count followed by the UTF-8 bytes, the form handOver in
// RoomLibrary.c reads; a text over 65535 bytes throws instead of being cut.
void AppendText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xffff)
        throw std::length_error("room pack: text too long");
    char bytes[2];
    qToLittleEndian(uint16_t(utf8.size()), bytes);
    out.append(bytes, 2);
    out.append(utf8);
}

} // namespace

int ColourFamily(const QColor& colour)
{
    float hue = 0, saturation = 0, lightness = 0;
    colour.getHslF(&hue, &saturation, &lightness);
    // Qt reports hue -1 for achromatic colours. Those, and colours with saturation under 0.15,
    // count as grey, or as white from lightness 0.75: (200, 200, 200) is white and (128, 128, 128)
    // grey.
    if (hue < 0 || saturation < 0.15f)
        return lightness >= 0.75f ? 7 : 1;
    if (lightness >= 0.9f && saturation < 0.35f)
        return 7;
    // Hue bands in degrees: red covers 340 to 15 and wraps through 0. (0, 0, 255) sits at 240 and
    // returns 2, blue.
    const float degrees = hue * 360.0f;
    if (degrees < 15 || degrees >= 340)
        return 6;
    if (degrees < 45)
        return 4;
    if (degrees < 70)
        return 8;
    if (degrees < 170)
        return 3;
    if (degrees < 255)
        return 2;
    return 5;
}

std::array<QList<NamedColour>, ColourFamilyCount> FamilySwatches()
{
    std::array<QList<NamedColour>, ColourFamilyCount> families;
    QSet<QString> seen;
    for (const DemoCollection& collection : DemoCollections())
        for (const zv::app::AcoSwatch& swatch : collection.swatches) {
            // The first swatch with a given name wins, so a name repeated in a later collection is
            // skipped even if its colour differs.
            if (seen.contains(swatch.name))
                continue;
            seen.insert(swatch.name);
            const QColor colour = SwatchColour(swatch);
            families[size_t(ColourFamily(colour) - 1)].append({swatch.name, colour});
        }
    return families;
}

QList<PlannedPicture> PlanFamily(int roomType, int style, int family, int surfaceCount,
                                 const QList<NamedColour>& swatches)
{
    if (surfaceCount < 1 || swatches.isEmpty())
        throw std::invalid_argument("room pack: no surface or no swatch to paint");
    // Three or four pictures, by the parity of the sum: room type 3, style 1 and family 2 add up
    // to 6 and give 3.
    const int pictures = 3 + (roomType + style + family) % 2;
    Picker picker(uint32_t(roomType * 100 + style * 10 + family));
    QList<PlannedPicture> planned;
    for (int p = 0; p < pictures; ++p) {
        // With room type 3, style 1, family 2, picture 0 and 3 surfaces, 1 + 26 % 3 gives 3
        // shades, capped at the number of swatches.
        const int shades = std::min(1 + (roomType * 7 + style * 3 + family + p) % surfaceCount, int(swatches.size()));
        PlannedPicture picture;
        // Three letters of the fixed string chosen by roomType - 3, then the style, the family
        // word and the picture number padded to two digits, as in "…1_blue_01.jpg".
        picture.fileName = QStringLiteral("%1%2_%3_%4.jpg")
                               .arg(QLatin1String("BTRKTROFFKDRLRRBDROUT").mid((roomType - 3) * 3, 3))
                               .arg(style)
                               .arg(QLatin1String(kFamilyWords[size_t(family - 1)]))
                               .arg(p + 1, 2, 10, QLatin1Char('0'));
        QSet<int> used;
        // Draws until it has enough distinct indices; this ends because `shades` never exceeds the
        // swatch count.
        while (picture.shades.size() < shades) {
            const int index = int(picker.next(uint32_t(swatches.size())));
            if (used.contains(index))
                continue;
            used.insert(index);
            picture.shades.append(swatches[index]);
        }
        planned.append(picture);
    }
    return planned;
}

// Surface 1's mask gives the back wall's horizontal extent; the middle of that extent divides
// surface 0. The left part stays in surface 0, and the right part is appended as a new surface
// named "<name> right". Masks are read one byte per pixel, and a back wall with no set pixel
// divides at half its width. A back wall spanning x = 200 to 600 splits at 400.
void SplitSideWalls(RoomPicture& picture)
{
    if (picture.surfaces.size() < 2)
        throw std::invalid_argument("room pack: no side and back walls to split");
    const QImage& back = picture.surfaces[1].mask;
    int left = back.width(), right = -1;
    for (int y = 0; y < back.height(); ++y) {
        const uchar* alpha = back.constScanLine(y);
        for (int x = 0; x < back.width(); ++x)
            if (alpha[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    const int middle = right < 0 ? back.width() / 2 : (left + right) / 2;
    RoomSurface& walls = picture.surfaces[0];
    RoomSurface rightWall{walls.name + QStringLiteral(" right"), walls.mask.copy()};
    for (int y = 0; y < walls.mask.height(); ++y) {
        uchar* leftLine = walls.mask.scanLine(y);
        uchar* rightLine = rightWall.mask.scanLine(y);
        std::fill(leftLine + middle, leftLine + walls.mask.width(), uchar(0));
        std::fill(rightLine, rightLine + middle, uchar(0));
    }
    picture.surfaces.push_back(std::move(rightWall));
}

QList<QColor> SplitWallColours(const QList<NamedColour>& shades, int surfaceCount)
{
    QList<QColor> colours;
    for (const NamedColour& shade : shades)
        colours.append(shade.colour);
    // An empty list, or one with a colour for every surface, is returned unchanged.
    if (colours.isEmpty() || colours.size() >= surfaceCount)
        return colours;
    // Pads with white up to one colour short, then repeats the first colour for the appended right
    // wall: shades [a, b] with 4 surfaces give [a, b, white, a].
    while (colours.size() < surfaceCount - 1)
        colours.append(Qt::white);
    colours.append(colours.first());
    return colours;
}

QByteArray EncodeRoomPack(const std::array<QList<PackedPicture>, ColourFamilyCount>& families)
{
    uint32_t count = 0;
    for (const auto& pictures : families)
        count += uint32_t(pictures.size());
    QByteArray texts;
    QByteArray data;
    QByteArray table;
    // Every JPEG and text block follows the header, the family table and the picture table, so
    // data offsets start after the sizes of all three.
    const uint32_t dataStart = ZV_ROOM_PACK_HEADER_BYTES + ZV_ROOM_PACK_FAMILIES * ZV_ROOM_PACK_FAMILY_BYTES
                               + count * ZV_ROOM_PACK_PICTURE_BYTES;

    QByteArray out(ZV_ROOM_PACK_MAGIC, 4);
    Append32(out, ZV_ROOM_PACK_VERSION);
    Append32(out, count);
    uint32_t first = 0;
    // Each family's first index is the running total of the families before it: sizes 3 and 4 give
    // first indices 0 and 3, then 7.
    for (const auto& pictures : families) {
        Append32(out, first);
        Append32(out, uint32_t(pictures.size()));
        first += uint32_t(pictures.size());
    }
    // Records and data are written in the same family and picture order, so a family's index range
    // picks out its own records.
    for (const auto& pictures : families)
        for (const PackedPicture& picture : pictures) {
            QByteArray text;
            AppendText(text, picture.fileName);
            char bytes[2];
            qToLittleEndian(uint16_t(picture.shades.size()), bytes);
            text.append(bytes, 2);
            for (const QString& shade : picture.shades)
                AppendText(text, shade);
            Append32(table, uint32_t(picture.width));
            Append32(table, uint32_t(picture.height));
            // Each record holds width, height, JPEG offset, JPEG size, text offset and text size.
            // Offsets count from the start of the pack, the base that span() in RoomLibrary.c
            // uses.
            Append32(table, dataStart + uint32_t(data.size()));
            Append32(table, uint32_t(picture.jpeg.size()));
            data.append(picture.jpeg);
            Append32(table, dataStart + uint32_t(data.size()));
            Append32(table, uint32_t(text.size()));
            data.append(text);
        }
    out.append(table);
    out.append(data);
    return out;
}

} // namespace zv::demo
