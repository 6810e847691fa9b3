/*
 * Builds inputs for the codec tests. These include a seeded synthetic photo, hand-assembled BMP
 * and GIF bytes, files written directly through libjpeg, libtiff and OpenJPEG, and a JPEG
 * rearranged so that two frame headers disagree on size. It also provides a channel-difference
 * measure for comparing lossy results. Helpers writing to memory collect bytes through callbacks
 * or buffers and free the library objects before returning.
 */
#include "Fixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include <jpeglib.h>
#include <openjpeg.h>
#include <tiffio.h>

namespace zv::imaging::test {

// The same seed always gives the same pixels. The part where x > width/3 uses brighter base
// colours than the rest, shading follows a sine-cosine pattern, and each channel gets grain of ±6
// clamped to 0–255.
QImage photoLike(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // At x = 0, the sine is 0 and the shade is 0.5, so a left-side red is int(90×0.5)+30 =
            // 75, plus grain.
            const double shade = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.03);
            const bool wall = x > width / 3;
            const int r = int((wall ? 200 : 90) * shade) + 30 + grain(random);
            const int g = int((wall ? 170 : 120) * shade) + 20 + grain(random);
            const int b = int((wall ? 120 : 160) * shade) + 10 + grain(random);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// Compares red, green and blue only, ignoring alpha; pictures of different sizes throw instead of
// returning a value.
int maxChannelDiff(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        throw std::logic_error("pictures differ in size");
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

QByteArray jpegWithExif(ChromaSubsampling subsampling)
{
    // The APP1 length field counts itself (2), "Exif\0\0" (6) and the 8-byte TIFF header, 16 in
    // total. Its first-directory offset of 8 points past the end of the segment.
    QByteArray jpeg = encodeJpeg(photoLike(32, 16), {80, subsampling});
    // APP1 "Exif" with an empty little-endian TIFF block, right after the start marker.
    const QByteArray exif("\xFF\xE1\x00\x10"
                          "Exif\0\0"
                          "II*\0\x08\0\0\0",
                          18);
    jpeg.insert(2, exif);
    return jpeg;
}

namespace {

QByteArray libjpegWrite(const QImage& picture, const LibjpegWriting& how, const std::vector<LibjpegScan>& scans)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and stores its address in bytes, updating size as it
    // writes; the buffer is freed with std::free below.
    jpeg_mem_dest(&cinfo, &bytes, &size);
    const bool inks = how.inks != LibjpegInks::None;
    cinfo.image_width = JDIMENSION(picture.width());
    cinfo.image_height = JDIMENSION(picture.height());
    cinfo.input_components = inks ? 4 : 3;
    cinfo.in_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (how.inks == LibjpegInks::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    cinfo.arith_code = how.arithmetic;
    if (how.progressive)
        jpeg_simple_progression(&cinfo);
    std::vector<jpeg_scan_info> script;
    for (const LibjpegScan& scan : scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = int(scan.components.size());
        std::copy(scan.components.begin(), scan.components.end(), info.component_index);
        info.Ss = scan.first;
        info.Se = scan.last;
        info.Ah = scan.high;
        info.Al = scan.low;
        script.push_back(info);
    }
    // The custom scan script is set after jpeg_simple_progression, so a non-empty list replaces
    // the simple progression.
    if (!script.empty()) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    }
    cinfo.restart_in_rows = how.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(picture.width()) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPLE* out = row.data();
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, int(cinfo.next_scanline));
            *out++ = JSAMPLE(qRed(p));
            *out++ = JSAMPLE(qGreen(p));
            *out++ = JSAMPLE(qBlue(p));
            // In ink mode the pixel's red, green and blue are passed as the first three inks, and
            // the fourth is always 255.
            if (inks)
                *out++ = 255;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied into the QByteArray before the compressor is destroyed and the buffer
    // freed.
    const QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(bytes);
    return file;
}

} // namespace

QByteArray libjpegFile(const QImage& picture, const LibjpegWriting& how)
{
    return libjpegWrite(picture, how, {});
}

QByteArray libjpegFile(const QImage& picture, bool arithmetic, const std::vector<LibjpegScan>& scans)
{
    LibjpegWriting how;
    how.arithmetic = arithmetic;
    return libjpegWrite(picture, how, scans);
}

// Places a copy of the frame header, with its size changed to shown, where a reader sees it
// depending on how it treats a stray marker. A reader that takes the two bytes after "\xFF\0" as a
// length skips the real frame and finds the copy. A reader that scans ahead for the next marker
// meets the real frame first, and the copy then sits inside the comment segment that follows it.
// The input must have a frame header among the length-prefixed segments after its start marker.
QByteArray withFrameBehindStrayBytes(const QByteArray& jpeg, QSize shown)
{
    qsizetype at = 2;
    int length = 0;
    // Walks from segment to segment by their length fields and stops at the first frame header;
    // markers C4, C8 and CC fall inside the range but are not frame headers.
    for (;; at += 2 + length) {
        length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        const int code = uchar(jpeg[at + 1]);
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC)
            break;
    }
    const QByteArray frame = jpeg.mid(at, 2 + length);
    QByteArray decoy = frame;
    // Within the segment, the height is at byte 5 and the width at byte 7, after the marker, the
    // length and the one-byte precision.
    qToBigEndian<quint16>(quint16(shown.height()), decoy.data() + 5);
    qToBigEndian<quint16>(quint16(shown.width()), decoy.data() + 7);
    QByteArray hidden = frame + QByteArray("\xFF\xFE", 2);
    // The comment's length covers its own two bytes plus the whole copy, so the copy becomes the
    // comment's body.
    hidden.append(char((2 + decoy.size()) >> 8)).append(char((2 + decoy.size()) & 0xFF));
    QByteArray stray("\xFF\0", 2);
    stray.append(char((2 + hidden.size()) >> 8)).append(char((2 + hidden.size()) & 0xFF));
    // The segments that came before the frame follow the copy, and the original frame is removed
    // from its old place.
    return jpeg.left(2) + stray + hidden + decoy + jpeg.mid(2, at - 2) + jpeg.mid(at + 2 + length);
}

QByteArray bmpRle8(QImage* expected)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
    // Rows are stored bottom-up: file row 0 is the picture's last row.
    const QByteArray pixels("\x04\x01"                 // row 2: four of colour 1
                            "\x00\x00"                 // end of line
                            "\x00\x03\x02\x03\x01\x00" // row 1: absolute 2,3,1 (padded to a word)
                            "\x01\x02"                 // then one of colour 2
                            "\x00\x00"
                            "\x00\x02\x02\x00" // row 0: delta right 2, skipping two pixels
                            "\x02\x03"         // two of colour 3
                            "\x00\x01",        // end of picture
                            22);
    QByteArray file("BM", 2);
    const int paletteSize = 4 * 4;
    const int offset = 14 + 40 + paletteSize;
    auto u32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    auto u16 = [](QByteArray& b, quint16 v) {
        b.append(char(v));
        b.append(char(v >> 8));
    };
    // Header fields in order: file size, reserved, pixel offset, info header size 40, width 4,
    // height 3 (positive, so rows run bottom-up), planes, 8 bits per pixel, compression, data
    // size, two resolutions, 4 palette colours used, and important colours.
    u32(file, offset + pixels.size());
    u32(file, 0);
    u32(file, offset);
    u32(file, 40);
    u32(file, 4);
    u32(file, 3);
    u16(file, 1);
    u16(file, 8);
    u32(file, 1); // RLE8
    u32(file, quint32(pixels.size()));
    u32(file, 0);
    u32(file, 0);
    u32(file, 4);
    u32(file, 0);
    // Palette entries are stored blue, green, red, then a padding byte.
    for (QRgb c : {black, red, green, blue}) {
        file.append(char(qBlue(c)));
        file.append(char(qGreen(c)));
        file.append(char(qRed(c)));
        file.append('\0');
    }
    file.append(pixels);
    QImage e(4, 3, QImage::Format_RGB32);
    // The two pixels skipped by the delta are expected to be black, which is palette colour 0.
    const QRgb rows[3][4] = {{black, black, blue, blue}, {green, blue, red, green}, {red, red, red, red}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            e.setPixel(x, y, rows[y][x]);
    *expected = e;
    return file;
}

// Two identical one-pixel frames follow the global table, so a decoder must walk a second image
// descriptor before reaching the trailer.
QByteArray gifTwoFrames()
{
    const QByteArray frame("\x2C\0\0\0\0\x01\0\x01\0\x00" // image descriptor, no local table
                           "\x02\x02\x44\x01\x00",        // LZW minimum code size 2, one sub-block, terminator
                           15);
    QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0", 13);
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6)); // global table: black, white
    gif.append(frame);
    gif.append(frame);
    gif.append(';');
    return gif;
}

// Writes the picture as uncompressed LZW over a 256-level grey table, one literal code per pixel
// holding its grey level.
QByteArray gifGrey(const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    QByteArray gif("GIF89a", 6);
    gif.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
    gif.append("\xF7\0\0", 3); // a global table of 256 entries
    for (int i = 0; i < 256; ++i)
        gif.append(char(i)).append(char(i)).append(char(i));
    gif.append("\x2C\0\0\0\0", 5);
    gif.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8)).append('\0');
    gif.append('\x08'); // LZW minimum code size
    // 9-bit codes; a clear code before the table would grow keeps them 9 bits wide.
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed least significant bit first, and each whole byte is emitted as soon as it
    // fills.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    };
    put(256);
    int sinceClear = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Clearing after 254 codes keeps the table small: 254 codes after a clear add at most
            // 253 entries from 258 onwards, so the next free code stays below 512, where codes
            // would need 10 bits.
            if (++sinceClear == 254) {
                put(256);
                sinceClear = 0;
            }
            put(qGray(picture.pixel(x, y)));
        }
    }
    put(257);
    // Flushes the remaining bits of the last partial byte after the end code.
    if (count > 0)
        codes.append(char(bits & 0xFF));
    // Image data is cut into sub-blocks of at most 255 bytes, each preceded by its length; a
    // zero-length block ends the data and ';' ends the file.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// Each page is the same picture, written in strips of 16 rows. JPEG pages use YCbCr with 2×2
// subsampling and take RGB input, which libtiff converts because of JPEGCOLORMODE_RGB.
QByteArray tiffPages(const QImage& page, int pages, bool jpeg)
{
    // libtiff writes to a named file here; the temporary directory and the file are removed when
    // dir goes out of scope, after the bytes have been read back.
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.tif");
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tif)
        throw std::runtime_error("cannot create the TIFF fixture");
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    for (int p = 0; p < pages; ++p) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
        if (jpeg) {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
            TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(2), uint16_t(2));
            TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 90);
        } else {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        for (int y = 0; y < rgb.height(); ++y)
            TIFFWriteScanline(tif, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0);
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

namespace {

// A growable in-memory output for OpenJPEG; pos can lie before the end when the encoder seeks back
// to patch bytes it has already written.
struct Output {
    QByteArray bytes;
    qint64 pos = 0;
};

// Writing past the end grows the buffer first, so overwriting earlier bytes and appending both
// work.
OPJ_SIZE_T writeOut(void* data, OPJ_SIZE_T count, void* user)
{
    auto& out = *static_cast<Output*>(user);
    if (out.pos + qint64(count) > out.bytes.size())
        out.bytes.resize(out.pos + qint64(count));
    std::memcpy(out.bytes.data() + out.pos, data, count);
    out.pos += qint64(count);
    return count;
}

// Seeking past the end grows the buffer; Qt does not initialise the new bytes.
OPJ_BOOL seekOut(OPJ_OFF_T to, void* user)
{
    auto& out = *static_cast<Output*>(user);
    if (to > out.bytes.size())
        out.bytes.resize(to);
    out.pos = to;
    return OPJ_TRUE;
}

OPJ_OFF_T skipOut(OPJ_OFF_T count, void* user)
{
    auto& out = *static_cast<Output*>(user);
    return seekOut(out.pos + count, user) ? count : -1;
}

} // namespace

// Encodes the components losslessly as a J2K codestream or a JP2 file, on a canvas of width ×
// height. Each component is subsampled by its dx and dy and must hold exactly its own number of
// samples.
QByteArray encodeJ2k(int width, int height, const std::vector<J2kComponent>& components, const J2kOptions& options)
{
    static const OPJ_COLOR_SPACE spaces[] = {OPJ_CLRSPC_UNSPECIFIED, OPJ_CLRSPC_SRGB, OPJ_CLRSPC_GRAY, OPJ_CLRSPC_SYCC};
    std::vector<opj_image_cmptparm_t> parameters(components.size());
    int smallest = std::min(width, height);
    bool sameSize = true;
    for (size_t i = 0; i < components.size(); ++i) {
        const J2kComponent& c = components[i];
        opj_image_cmptparm_t& p = parameters[i];
        std::memset(&p, 0, sizeof p);
        p.dx = OPJ_UINT32(c.dx);
        p.dy = OPJ_UINT32(c.dy);
        // The component size is the canvas size divided by the subsampling factor, rounded up; for
        // example, a width of 5 with dx 2 gives 3.
        p.w = OPJ_UINT32((width + c.dx - 1) / c.dx);
        p.h = OPJ_UINT32((height + c.dy - 1) / c.dy);
        p.prec = OPJ_UINT32(c.precision);
        p.sgnd = c.isSigned;
        if (c.samples.size() != size_t(p.w) * p.h)
            throw std::logic_error("a JPEG 2000 component has the wrong number of samples");
        smallest = std::min({smallest, int(p.w), int(p.h)});
        sameSize = sameSize && c.dx == 1 && c.dy == 1;
    }
    if (options.tileSide > 0)
        smallest = std::min(smallest, options.tileSide);
    opj_image_t* image =
        opj_image_create(OPJ_UINT32(components.size()), parameters.data(), spaces[int(options.colour)]);
    if (!image)
        throw std::runtime_error("cannot create the JPEG 2000 fixture");
    image->x1 = OPJ_UINT32(width);
    image->y1 = OPJ_UINT32(height);
    for (size_t i = 0; i < components.size(); ++i) {
        std::copy(components[i].samples.begin(), components[i].samples.end(), image->comps[i].data);
        image->comps[i].alpha = components[i].alpha ? 1 : 0;
    }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0; // lossless: the reversible wavelet, every bit kept
    settings.cp_disto_alloc = 1;
    // Every resolution level needs at least a sample of the smallest component or tile.
    settings.numresolution = 1;
    // Adds levels while the smallest side still has a sample at that level, stopping at 6. For
    // example, a smallest side of 20 gives 20>>1 = 10, 5, 2, 1 and then 0, so 5 levels; a side of
    // 1 keeps 1 level.
    while (settings.numresolution < 6 && (smallest >> settings.numresolution) > 0)
        ++settings.numresolution;
    // The component transform is used only for three or more full-size components and not for
    // sYCC.
    settings.tcp_mct = components.size() >= 3 && sameSize && options.colour != J2kColour::Sycc ? 1 : 0;
    if (options.tileSide > 0) {
        settings.tile_size_on = OPJ_TRUE;
        settings.cp_tdx = options.tileSide;
        settings.cp_tdy = options.tileSide;
    }
    opj_codec_t* codec = opj_create_compress(options.jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_stream_t* stream = opj_stream_create(64 * 1024, OPJ_FALSE);
    Output out;
    opj_stream_set_write_function(stream, writeOut);
    opj_stream_set_seek_function(stream, seekOut);
    opj_stream_set_skip_function(stream, skipOut);
    opj_stream_set_user_data(stream, &out, nullptr);
    const bool written = opj_setup_encoder(codec, &settings, image) && opj_start_compress(codec, image, stream)
                         && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    // The stream, codec and image are destroyed before a failure is reported, so no path leaves
    // them allocated.
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!written)
        throw std::runtime_error("cannot encode the JPEG 2000 fixture");
    return out.bytes;
}

// Splits the picture into count components (1 to 4) of full-size samples. Component i takes red,
// green and blue in that order, except that with 2 or 4 components the last one is alpha.
std::vector<J2kComponent> j2kComponentsOf(const QImage& picture, int count)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<J2kComponent> components(static_cast<size_t>(count));
    // With 2 components the first is red and the second alpha; with 1 component it is red alone.
    const bool alpha = count == 2 || count == 4;
    components.back().alpha = alpha;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            const int channels[] = {qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < count; ++i) {
                const bool isAlpha = alpha && i == count - 1;
                components[size_t(i)].samples.push_back(isAlpha ? qAlpha(p) : channels[i]);
            }
        }
    }
    return components;
}

} // namespace zv::imaging::test
