/*
 * Finds the JPEG preview a camera embeds in a file. exifThumbnail walks the marker segments after
 * the start-of-image and hands each APP1 payload to previewOfSegment. That function checks the
 * TIFF header and follows the first directory's link to the second. It then reads the preview's
 * offset and length through entryValue. Every read of the TIFF bytes goes through TiffBlock, which
 * turns an out-of-range read into an empty optional, so each step ends with an empty view rather
 * than a read past its slice.
 */
#include "platform/imaging/codecs/Exif.h"

#include <QtEndian>

#include <cstdint>
#include <optional>

namespace zv::imaging {

namespace {

// Segments looked at before giving up: a camera puts its EXIF block first or second.
constexpr int kMaxSegments = 16;
constexpr quint16 kTagPreviewOffset = 0x0201; // JPEGInterchangeFormat
constexpr quint16 kTagPreviewLength = 0x0202; // JPEGInterchangeFormatLength
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
// A directory entry is tag (2 bytes), type (2), count (4), then value or offset (4).
constexpr qint64 kEntryBytes = 12;

// The TIFF block of an EXIF segment, in its byte order; reads outside it give nothing.
class TiffBlock {
public:
    TiffBlock(QByteArrayView bytes, bool little) : bytes_(bytes), little_(little) {}

    // Offsets arrive as qint64, so an offset read from the file plus the width cannot wrap. A
    // 16-bit value is widened to quint32 so both readers share one result type.
    std::optional<quint32> u16(qint64 at) const
    {
        if (at < 0 || at + 2 > bytes_.size())
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(bytes_.data() + at);
        return little_ ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }
    std::optional<quint32> u32(qint64 at) const
    {
        if (at < 0 || at + 4 > bytes_.size())
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(bytes_.data() + at);
        return little_ ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }
    qint64 size() const { return bytes_.size(); }
    QByteArrayView bytes() const { return bytes_; }

private:
    QByteArrayView bytes_;
    bool little_;
};

// The value of a one-element SHORT or LONG entry.
std::optional<quint32> entryValue(const TiffBlock& tiff, qint64 entry)
{
    const auto type = tiff.u16(entry + 2);
    const auto count = tiff.u32(entry + 4);
    // Only single values are taken; a SHORT sits in the first two bytes of the entry's value
    // field.
    if (!type || !count || *count != 1)
        return std::nullopt;
    if (*type == kTypeShort)
        return tiff.u16(entry + 8);
    if (*type == kTypeLong)
        return tiff.u32(entry + 8);
    return std::nullopt;
}

QByteArrayView previewOfSegment(QByteArrayView segment)
{
    // The 14 bytes are the six-byte tag plus the eight-byte TIFF header: byte order, 42, and the
    // first directory's offset.
    if (!segment.startsWith(QByteArrayView("Exif\0\0", 6)) || segment.size() < 14)
        return {};
    const QByteArrayView bytes = segment.sliced(6);
    bool little = false;
    if (bytes.startsWith("II"))
        little = true;
    else if (!bytes.startsWith("MM"))
        return {};
    const TiffBlock tiff(bytes, little);
    if (tiff.u16(2) != 42u)
        return {};
    // The first directory describes the photo; the one it links to, the preview.
    const auto first = tiff.u32(4);
    const auto firstCount = first ? tiff.u16(*first) : std::nullopt;
    if (!firstCount)
        return {};
    // The link to the next directory follows the first one's entries. For example, a first
    // directory at 8 with 10 entries puts it at 8 + 2 + 120 = 130.
    const auto second = tiff.u32(qint64(*first) + 2 + kEntryBytes * *firstCount);
    // An offset of 0 means there is no second directory.
    const auto count = second && *second != 0 ? tiff.u16(*second) : std::nullopt;
    if (!count)
        return {};
    std::optional<quint32> offset, length;
    // There are at most 65535 entries, and each read is bounds-checked. A later entry with the
    // same tag overrides an earlier one.
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 entry = qint64(*second) + 2 + kEntryBytes * i;
        const auto tag = tiff.u16(entry);
        if (!tag)
            return {};
        if (*tag == kTagPreviewOffset)
            offset = entryValue(tiff, entry);
        else if (*tag == kTagPreviewLength)
            length = entryValue(tiff, entry);
    }
    // Both values are below 2^32, so their sum in qint64 cannot overflow. A length of at least 4
    // lets the start-of-image check below read its two bytes.
    if (!offset || !length || *length < 4 || qint64(*offset) + *length > tiff.size())
        return {};
    const QByteArrayView preview = tiff.bytes().sliced(*offset, *length);
    if (uchar(preview[0]) != 0xFF || uchar(preview[1]) != 0xD8)
        return {};
    return preview;
}

} // namespace

QByteArrayView exifThumbnail(QByteArrayView jpeg)
{
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return {};
    qint64 at = 2;
    // Each step needs the marker and its two length bytes.
    for (int segment = 0; segment < kMaxSegments && at + 4 <= jpeg.size(); ++segment) {
        if (uchar(jpeg[at]) != 0xFF)
            return {};
        const uchar marker = uchar(jpeg[at + 1]);
        // The start of the scan or the end of the picture: no EXIF block comes after.
        if (marker == 0xDA || marker == 0xD9)
            return {};
        // The big-endian length counts its own two bytes but not the marker, so the payload is
        // length - 2 bytes starting at at + 4. For example, a segment at 2 with length 16 puts the
        // next marker at 20.
        const qint64 length = qint64(uchar(jpeg[at + 2])) << 8 | uchar(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size())
            return {};
        if (marker == 0xE1)
            if (const QByteArrayView preview = previewOfSegment(jpeg.sliced(at + 4, length - 2)); !preview.isEmpty())
                return preview;
        at += 2 + length;
    }
    return {};
}

} // namespace zv::imaging
