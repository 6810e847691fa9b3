/*
 * Identifies a picture from its first eight bytes and then reads just enough of its header to fill
 * a FileInfo, without decoding pixels. JPEG, BMP, TIFF, Photoshop and JPEG 2000 are passed to
 * their own codecs' header readers. PNG and GIF are parsed here through a ByteReader. probeFile
 * and probeData wrap a file or a memory buffer as a device and both go through probeDevice. Every
 * failure is a CodecError whose message carries a translated reason, prefixed by the format's name
 * for damaged headers.
 */
#include "platform/imaging/codecs/Probe.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Jpeg2000.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/codecs/SniffFormat.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <string>

namespace zv::imaging {

namespace {

[[noreturn]] void bad(const char* kind, const char* what)
{
    // The message reads "KIND: reason", with only the reason translated.
    throw CodecError(std::string(kind) + ": " + QCoreApplication::translate("zv::imaging", what).toStdString());
}

int jpegCode(bool exif, int lumaToChroma)
{
    // lumaToChroma is the first component's sampling factor divided by the second's: 4 selects a
    // 4:1:1 code, 2 a 4:2:2 code, and anything else the plain code.
    if (exif)
        return lumaToChroma == 4 ? FILE_EXIF_JPEG_411 : FILE_EXIF_JPEG;
    if (lumaToChroma == 4)
        return FILE_JPEG_411;
    return lumaToChroma == 2 ? FILE_JPEG_422 : FILE_JPEG;
}

// The decoder's own reading of the header, so that every size checked before a decode is the
// size the decoder allocates.
FileInfo probeJpeg(QIODevice& device)
{
    const JpegHeader header = readJpegHeader(device);
    FileInfo info;
    // Only three-component pictures can be chroma-subsampled in this sense; grey and
    // four-component files count as ratio 1.
    const int lumaToChroma = header.components == 3 ? header.sampling[0] / header.sampling[1] : 1;
    info.format = jpegCode(header.exif, lumaToChroma);
    info.totalPages = 1;
    info.width = header.width;
    info.height = header.height;
    info.bitsPerPixel = header.precision * header.components;
    return info;
}

FileInfo probePng(ByteReader& in)
{
    // The 8-byte signature, then the 4-byte length of the first chunk, whose type must be IHDR.
    in.skip(8);
    in.skip(4);
    if (in.u32be() != 0x49484452 /* IHDR */)
        bad("PNG", QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    FileInfo info;
    info.format = FILE_PNG;
    info.totalPages = 1;
    // Width and height are unsigned 32-bit fields, clamped so that a huge value stays a positive
    // int instead of wrapping negative.
    info.width = int(std::min<quint32>(in.u32be(), INT_MAX));
    info.height = int(std::min<quint32>(in.u32be(), INT_MAX));
    const int depth = in.u8();
    // Samples per pixel indexed by colour type: grey 1, RGB 3, palette 1, grey with alpha 2, RGBA
    // 4. Types 1 and 5 are undefined and marked 0, so they are rejected.
    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const int colourType = in.u8();
    if (colourType > 6 || kChannels[colourType] == 0)
        bad("PNG", QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    // For example, colour type 2 at depth 8 gives 24 bits.
    info.bitsPerPixel = depth * kChannels[colourType];
    return info;
}

void skipSubBlocks(ByteReader& in)
{
    // Sub-blocks are length-prefixed, and a zero length ends the chain.
    while (const int size = in.u8())
        in.skip(size);
}

FileInfo probeGif(ByteReader& in)
{
    // Skips the six signature bytes; the logical screen width and height follow, little-endian.
    in.skip(6);
    FileInfo info;
    info.format = FILE_GIF;
    info.width = in.u16le();
    info.height = in.u16le();
    const int flags = in.u8();
    // Skips the background colour index and the aspect ratio byte.
    in.skip(2);
    // The low three flag bits n give a table of 2^(n+1) colours, so the depth is n + 1 bits.
    info.bitsPerPixel = (flags & 7) + 1;
    if (flags & 0x80)
        in.skip(3 << ((flags & 7) + 1));
    // Frames are counted by walking the blocks; a file that simply stops after a complete
    // frame (no trailer) is accepted as many writers produce it.
    while (!in.atEnd()) {
        const int block = in.u8();
        // 0x3B is the trailer, 0x21 an extension and 0x2C an image descriptor. Any other byte
        // means the structure is lost.
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            // The extension label byte, then its sub-blocks.
            in.skip(1);
            skipSubBlocks(in);
        } else if (block == 0x2C) {
            // The frame's left, top, width and height, two bytes each.
            in.skip(8);
            const int local = in.u8();
            if (local & 0x80)
                in.skip(3 << ((local & 7) + 1));
            // The LZW minimum code size, then the compressed sub-blocks.
            in.skip(1);
            skipSubBlocks(in);
            ++info.totalPages;
        } else {
            bad("GIF", QT_TRANSLATE_NOOP("zv::imaging", "damaged block structure"));
        }
    }
    if (info.totalPages == 0)
        bad("GIF", QT_TRANSLATE_NOOP("zv::imaging", "no picture in the file"));
    return info;
}

} // namespace

FileInfo probeDevice(QIODevice& device)
{
    // peek does not advance the device, so each format's reader still starts at the first byte.
    const ImageKind kind = sniffFormat(device.peek(8));
    ByteReader in(device);
    FileInfo info;
    switch (kind) {
    case ImageKind::Jpeg: return probeJpeg(device);
    case ImageKind::Png: return probePng(in);
    case ImageKind::Gif: return probeGif(in);
    case ImageKind::Bmp: {
        const BmpHeader h = readBmpHeader(device);
        info.format = h.runLengthCoded ? FILE_BMP_RLE : FILE_BMP;
        info.totalPages = 1;
        info.width = h.width;
        info.height = h.height;
        info.bitsPerPixel = h.bitsPerPixel;
        return info;
    }
    case ImageKind::Tiff: {
        const TiffInfo t = readTiffInfo(device);
        info.format = t.format;
        info.totalPages = t.pages;
        info.width = t.width;
        info.height = t.height;
        info.bitsPerPixel = t.bitsPerPixel;
        return info;
    }
    case ImageKind::Psd: {
        const PsdHeader h = readPsdHeader(device);
        info.format = FILE_PSD;
        info.totalPages = 1;
        info.layers = h.layers;
        info.width = h.width;
        info.height = h.height;
        info.bitsPerPixel = h.channels * h.depth;
        return info;
    }
    case ImageKind::Jp2:
    case ImageKind::J2k: {
        const Jpeg2000Info j = readJpeg2000Info(device);
        info.format = j.format;
        info.totalPages = 1;
        info.width = j.width;
        info.height = j.height;
        info.bitsPerPixel = j.bitsPerPixel;
        return info;
    }
    case ImageKind::Unknown: break;
    }
    // Reached only for ImageKind::Unknown; every known kind returns from its case.
    throw CodecError(
        QCoreApplication::translate("zv::imaging", "The file is not a picture of a known format").toStdString());
}

FileInfo probeFile(const QString& path)
{
    zv::files::DataFile file = openImageFile(path);
    return probeDevice(file.device());
}

FileInfo probeData(QByteArrayView data)
{
    MemoryDevice memory(data);
    return probeDevice(memory.device());
}

} // namespace zv::imaging
