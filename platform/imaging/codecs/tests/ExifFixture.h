#pragma once
// A JPEG as a camera writes it: an APP1 EXIF block right after the start marker, whose first
// directory describes the photo (its orientation) and whose second holds the preview JPEG.

#include <QByteArray>
#include <QtEndian>

namespace zv::imaging::test {

inline QByteArray withExifThumbnail(const QByteArray& jpeg, const QByteArray& preview, bool bigEndian = false)
{
    QByteArray tiff;
    const auto u16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto u32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag);
        u16(type);
        u32(1);
        if (type == 3) {
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    };
    tiff.append(bigEndian ? "MM" : "II");
    u16(42);
    u32(8);
    // The photo's directory: orientation 1, then the link to the preview's directory at 26.
    u16(1);
    entry(0x0112, 3, 1);
    u32(26);
    // The preview's: JPEG compression, where its bytes start (68) and how many there are.
    u16(3);
    entry(0x0103, 3, 6);
    entry(0x0201, 4, 68);
    entry(0x0202, 4, quint32(preview.size()));
    u32(0);
    tiff.append(preview);
    QByteArray segment("\xFF\xE1", 2);
    const quint16 length = quint16(2 + 6 + tiff.size());
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append("Exif\0\0", 6).append(tiff);
    QByteArray camera = jpeg;
    camera.insert(2, segment);
    return camera;
}

} // namespace zv::imaging::test
