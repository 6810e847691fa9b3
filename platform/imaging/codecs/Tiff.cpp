/*
 * Adapts libtiff to Qt devices to read TIFF pages and to write 1-bit Group 4 pages. Each public
 * entry point builds a Tiff object over a device; the object routes libtiff's I/O through the
 * callbacks below and keeps libtiff's first error text for the CodecError it throws. Reading picks
 * a directory (page), checks its size, and then takes one of two paths: uncompressed-style
 * scanline reading for 1-bit strip pages, or libtiff's RGBA conversion for everything else. The
 * header facts are read from the first directory only, without decoding any pixels.
 */
#include "platform/imaging/codecs/Tiff.h"

#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QCoreApplication>
#include <QBuffer>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <tiffio.h>

namespace zv::imaging {

namespace {

// libtiff talks to a Qt device through these callbacks; its messages are kept, not printed.
struct Client {
    // Borrowed from the caller, who must keep the device open for as long as the Tiff object
    // lives.
    QIODevice* device = nullptr;
    // Holds only the first error, because onError writes only while the buffer is empty; fail()
    // appends this text to its own reason.
    char message[256] = "";
};

// The handle libtiff passes back is the address of the Tiff object's client_ member, given to it
// as the client data at open.
Client& clientOf(thandle_t handle)
{
    return *static_cast<Client*>(handle);
}

// A device failure returns -1, which passes through the cast for libtiff to see as a failed read.
tmsize_t readProc(thandle_t h, void* data, tmsize_t size)
{
    return tmsize_t(clientOf(h).device->read(static_cast<char*>(data), size));
}

tmsize_t writeProc(thandle_t h, void* data, tmsize_t size)
{
    return tmsize_t(clientOf(h).device->write(static_cast<const char*>(data), size));
}

// SEEK_SET keeps base 0; the other two modes start from the current position or the device size.
toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    QIODevice& d = *clientOf(h).device;
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = d.pos();
    else if (whence == SEEK_END)
        base = d.size();
    const qint64 target = base + qint64(offset);
    // Only a writer may move past the end (the gap is filled with zeros).
    if (offset > toff_t(kMaxFileBytes) || target < 0 || (target > d.size() && !d.isWritable()) || !d.seek(target))
        return toff_t(-1);
    return toff_t(target);
}

// The device is left open; its owner closes it.
int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t h)
{
    return toff_t(clientOf(h).device->size());
}

// Returning 0 refuses mapping, so libtiff reads everything through readProc.
int mapProc(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapProc(thandle_t, void*, toff_t) {}

// Only the first error is kept, because later errors usually follow from it. The text is "module:
// message", truncated to fit the 256-byte buffer.
int onError(TIFF*, void* user, const char* module, const char* fmt, va_list ap)
{
    Client& c = *static_cast<Client*>(user);
    if (c.message[0] == '\0') {
        const int n = std::snprintf(c.message, sizeof c.message, "%s: ", module ? module : "TIFF");
        // If the prefix alone filled the buffer, the message body is skipped rather than written
        // out of range.
        if (n > 0 && size_t(n) < sizeof c.message)
            std::vsnprintf(c.message + n, sizeof c.message - n, fmt, ap);
    }
    // A non-zero return tells libtiff the error has been handled, so it is not passed on to the
    // global handler.
    return 1;
}

// Warnings are discarded.
int onWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

class Tiff {
public:
    // Opens libtiff on the device in mode "r" or "w". On failure it throws, and the destructor
    // never runs; that is harmless because tif_ is still null.
    Tiff(QIODevice& device, const char* mode)
    {
        client_.device = &device;
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (!options)
            throw CodecError("TIFF: " + QCoreApplication::translate("zv::imaging", "not enough memory").toStdString());
        // Limits any single allocation libtiff makes to kMaxImageBytes, so a header declaring a
        // huge strip fails instead of allocating it.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxImageBytes);
        TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &client_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, &client_);
        // "picture" is the file name libtiff puts in its messages.
        tif_ = TIFFClientOpenExt("picture", mode, &client_, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                                 unmapProc, options);
        TIFFOpenOptionsFree(options);
        if (!tif_)
            fail(QT_TRANSLATE_NOOP("zv::imaging", "not a readable TIFF file"));
    }
    ~Tiff()
    {
        if (tif_)
            TIFFClose(tif_);
    }
    // libtiff keeps a pointer to client_, so a copied or moved object would leave that pointer
    // dangling.
    Tiff(const Tiff&) = delete;
    Tiff& operator=(const Tiff&) = delete;

    TIFF* get() const { return tif_; }

    // The reason is a QT_TRANSLATE_NOOP string, translated only here when the exception is thrown.
    [[noreturn]] void fail(const char* what) const
    {
        // libtiff's own message, which has no translation, follows our reason.
        std::string text = "TIFF: " + QCoreApplication::translate("zv::imaging", what).toStdString();
        if (client_.message[0])
            text += std::string(" (") + client_.message + ")";
        throw CodecError(text);
    }

    // Reads a tag, falling back to libtiff's default for that tag; if the tag has neither a value
    // nor a default, the result stays zero. T must be the type libtiff stores for the tag, for
    // example uint32_t for width and uint16_t for photometric.
    template <class T> T field(ttag_t tag) const
    {
        T value{};
        TIFFGetFieldDefaulted(tif_, tag, &value);
        return value;
    }

private:
    Client client_;
    TIFF* tif_ = nullptr;
};

// Only YCbCr pages are told apart by chroma subsampling, using the product of the two factors. For
// example, 2×2 gives 4 and FILE_TIF_JPEG_411, 2×1 gives 2 and _422, and 1×1 gives plain
// FILE_TIF_JPEG.
int jpegFormat(const Tiff& t)
{
    if (t.field<uint16_t>(TIFFTAG_PHOTOMETRIC) != PHOTOMETRIC_YCBCR)
        return FILE_TIF_JPEG;
    uint16_t h = 1, v = 1;
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_YCBCRSUBSAMPLING, &h, &v);
    if (h * v >= 4)
        return FILE_TIF_JPEG_411;
    return h * v == 2 ? FILE_TIF_JPEG_422 : FILE_TIF_JPEG;
}

// The colour table makes bit 1 white, which is what a min-is-black file already stores;
// min-is-white rows are inverted byte by byte, padding bits included.
QImage readMono(const Tiff& t, int width, int height, bool minIsWhite)
{
    QImage image = allocateImage(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const tmsize_t rowBytes = (width + 7) / 8;
    // Each scanline is read straight into the image row, so libtiff's row size must equal the
    // packed width; otherwise the read could overrun the row.
    if (TIFFScanlineSize(t.get()) != rowBytes)
        t.fail(QT_TRANSLATE_NOOP("zv::imaging", "unexpected row size"));
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        if (TIFFReadScanline(t.get(), row, y, 0) < 0)
            t.fail(QT_TRANSLATE_NOOP("zv::imaging", "damaged picture data"));
        if (minIsWhite)
            for (tmsize_t i = 0; i < rowBytes; ++i)
                row[i] = uchar(~row[i]);
    }
    return image;
}

// Lets libtiff convert any supported layout to 8-bit RGBA. ORIENTATION_TOPLEFT puts the first row
// at the top, and the final 1 makes a damaged strip stop the read with an error.
QImage readRgba(const Tiff& t, int width, int height)
{
    char message[1024] = "";
    if (!TIFFRGBAImageOK(t.get(), message))
        throw CodecError("TIFF: "
                         + QCoreApplication::translate("zv::imaging", "unsupported kind of picture").toStdString()
                         + " (" + message + ")");
    QImage image = allocateImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!TIFFReadRGBAImageOriented(t.get(), uint32_t(width), uint32_t(height),
                                   reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 1))
        t.fail(QT_TRANSLATE_NOOP("zv::imaging", "damaged picture data"));
    // libtiff packs red in the low byte; QRgb keeps blue there.
    for (int y = 0; y < height; ++y) {
        auto* p = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 v = p[x];
            // Swaps byte 0 and byte 2: for example, 0x80302010 becomes 0x80102030, while alpha and
            // green stay in place.
            p[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        }
    }
    uint16_t extraCount = 0;
    const uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    // With no extra samples, every alpha is 255, so the buffer is simply relabelled RGB32 without
    // converting any pixels.
    if (extraCount == 0) {
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    }
    // libtiff's output is treated as premultiplied, so this conversion divides the alpha back out.
    image.convertTo(QImage::Format_ARGB32);
    return image;
}

// The page index is checked against the directory count before TIFFSetDirectory; a negative page
// or one past the last page throws.
QImage decodeDevice(QIODevice& device, int page)
{
    const Tiff t(device, "r");
    if (page < 0 || tdir_t(page) >= TIFFNumberOfDirectories(t.get()) || !TIFFSetDirectory(t.get(), tdir_t(page)))
        t.fail(QT_TRANSLATE_NOOP("zv::imaging", "no such page"));
    const auto width = t.field<uint32_t>(TIFFTAG_IMAGEWIDTH);
    const auto height = t.field<uint32_t>(TIFFTAG_IMAGELENGTH);
    // Width and height pass through checkImageSize before they are narrowed to int below.
    checkImageSize(width, height);
    const auto photometric = t.field<uint16_t>(TIFFTAG_PHOTOMETRIC);
    const bool blackWhite = t.field<uint16_t>(TIFFTAG_BITSPERSAMPLE) == 1
                            && t.field<uint16_t>(TIFFTAG_SAMPLESPERPIXEL) == 1
                            && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    // Only untiled pages can be read by scanline, so tiled 1-bit pages take the RGBA path instead.
    if (blackWhite && !TIFFIsTiled(t.get()))
        return readMono(t, int(width), int(height), photometric == PHOTOMETRIC_MINISWHITE);
    return readRgba(t, int(width), int(height));
}

// Writes one page as a single strip with 72 dpi resolution, where each set bit is a black pixel.
void writeG4(QIODevice& device, const QImage& image)
{
    if (image.isNull())
        throw CodecError("TIFF: the picture is empty");
    // A 1-bit picture gives its rows byte by byte; anything else goes through grey levels.
    const bool mono = image.format() == QImage::Format_Mono && image.colorCount() == 2;
    // A two-colour Format_Mono image is used as it is, so g points at packed bits in that case and
    // at one grey byte per pixel otherwise.
    const QImage grey = mono ? image : image.convertToFormat(QImage::Format_Grayscale8);
    // Records, for each palette index, whether its colour is dark (grey level below 128); this
    // decides how source bits map to black.
    const bool black0 = mono && qGray(image.color(0)) < 128, black1 = mono && qGray(image.color(1)) < 128;
    const int width = grey.width(), height = grey.height();
    const Tiff t(device, "w");
    TIFF* tif = t.get();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0f);
    std::vector<uchar> row((width + 7) / 8);
    // For example, width 10 leaves 2 pixels in the last byte: the shift is (8−2)%8 = 6, and
    // 0xFF<<6 truncated to a byte is 0xC0. A width of 16 gives a shift of 0 and a mask of 0xFF.
    const auto tail = uchar(0xFF << ((8 - width % 8) % 8)); // the last byte's pixels
    for (int y = 0; y < height; ++y) {
        const uchar* g = grey.constScanLine(y);
        if (mono) {
            // Set bits are black in a min-is-white page.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = black1 ? (black0 ? 0xFF : g[i]) : (black0 ? uchar(~g[i]) : 0x00);
            row.back() &= tail;
        } else {
            std::fill(row.begin(), row.end(), uchar(0));
            // Pixels are packed most significant bit first, so pixel x sets bit 7−(x&7) of byte
            // x/8.
            for (int x = 0; x < width; ++x)
                if (g[x] < 128)
                    row[x >> 3] |= uchar(0x80 >> (x & 7));
        }
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0)
            t.fail(QT_TRANSLATE_NOOP("zv::imaging", "cannot write the picture"));
    }
    // The directory and the flush must both succeed before the bytes count as written; the final
    // close happens in the Tiff destructor.
    if (!TIFFWriteDirectory(tif) || !TIFFFlush(tif))
        t.fail(QT_TRANSLATE_NOOP("zv::imaging", "cannot write the picture"));
}

} // namespace

// A freshly opened Tiff sits on the first directory, so every field except the page count comes
// from the first page.
TiffInfo readTiffInfo(QIODevice& device)
{
    const Tiff t(device, "r");
    TiffInfo info;
    info.pages = int(TIFFNumberOfDirectories(t.get()));
    // The 32-bit sizes are clamped to INT_MAX rather than wrapping to negative values.
    info.width = int(std::min<uint32_t>(t.field<uint32_t>(TIFFTAG_IMAGEWIDTH), INT_MAX));
    info.height = int(std::min<uint32_t>(t.field<uint32_t>(TIFFTAG_IMAGELENGTH), INT_MAX));
    // Both are 16-bit fields of the file: their product can pass an int.
    info.bitsPerPixel = int(std::min<uint32_t>(
        uint32_t(t.field<uint16_t>(TIFFTAG_BITSPERSAMPLE)) * t.field<uint16_t>(TIFFTAG_SAMPLESPERPIXEL), INT_MAX));
    switch (t.field<uint16_t>(TIFFTAG_COMPRESSION)) {
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: info.format = jpegFormat(t); break;
    case COMPRESSION_CCITTFAX4: info.format = FILE_CCITT_GROUP4; break;
    default: info.format = FILE_TIF;
    }
    return info;
}

QImage decodeTiff(QByteArrayView data, int page)
{
    MemoryDevice memory(data);
    return decodeDevice(memory.device(), page);
}

QImage loadTiff(const QString& path, int page)
{
    zv::files::DataFile file = openImageFile(path);
    return decodeDevice(file.device(), page);
}

QByteArray encodeTiffG4(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is opened ReadWrite because seekProc lets libtiff move past the end only on a
    // writable device.
    buffer.open(QIODevice::ReadWrite);
    writeG4(buffer, image);
    buffer.close();
    return bytes;
}

void saveTiffG4(const QImage& image, const QString& path)
{
    writeFileAtomically(path, encodeTiffG4(image));
}

} // namespace zv::imaging
