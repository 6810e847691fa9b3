// Decoding a 24-megapixel photo (6000 x 4000, 4:2:0 like a camera's) with our loader, against
// libjpeg-turbo decoding the same bytes into a buffer it reuses, in the same run (medians of
// five runs, real time). Beside them, the most pixels a photo may have (11585 x 11585): a
// standard progressive file of ten scans, as libjpeg's simple progression writes it, and the
// file of most work the decoder accepts, a flat arithmetic-coded picture whose luma scan is
// sent again as often as the bound on the scans' blocks allows.
#include "platform/imaging/codecs/Jpeg.h"

#include "bench/common/MedianRecorder.h"
#include "bench/common/RoomPhoto.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using namespace zv::imaging;

const QByteArray& photoJpeg()
{
    static const QByteArray bytes = encodeJpeg(zv::bench::RoomPhoto(), {90, ChromaSubsampling::Yuv420});
    return bytes;
}

// libjpeg-turbo's own decode to RGB into `pixels`, which must hold the photo.
void libjpegDecode(const QByteArray& jpeg, std::vector<unsigned char>& pixels)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 3;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.data());
}

// One buffer for every run, written once before the timing: the decoder's own cost. Our
// loader hands out recycled photo buffers, so a comparator that paid for the first touch of
// fresh memory would measure the machine's page faults rather than decoding.
void libjpegWarmDecode(benchmark::State& state)
{
    static std::vector<unsigned char> pixels;
    libjpegDecode(photoJpeg(), pixels);
    for (auto _ : state)
        libjpegDecode(photoJpeg(), pixels);
}

void ourDecode(benchmark::State& state)
{
    const QByteArray& jpeg = photoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg).constBits());
}

void ourDecodeEighth(benchmark::State& state)
{
    const QByteArray& jpeg = photoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg, 8).constBits());
}

constexpr int kLargestSide = 11585;

// A picture of the largest side in both directions written by libjpeg row by row, by the
// standard progressive script or by `script`.
QByteArray libjpegLargest(bool arithmetic, const std::vector<jpeg_scan_info>& script,
                          const std::function<void(int, unsigned char*)>& row)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = kLargestSide;
    cinfo.image_height = kLargestSide;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.arith_code = arithmetic;
    jpeg_simple_progression(&cinfo);
    if (!script.empty()) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> pixels(size_t(kLargestSide) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        row(int(cinfo.next_scanline), pixels.data());
        JSAMPROW rows[] = {pixels.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    const QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(bytes);
    return file;
}

// Smooth shading with a little grain, like a photo.
const QByteArray& standardProgressive()
{
    static const QByteArray bytes = libjpegLargest(false, {}, [](int y, unsigned char* out) {
        std::uint32_t grain = std::uint32_t(y) * 2654435761u;
        for (int x = 0; x < kLargestSide; ++x, out += 3) {
            grain = grain * 1664525u + 1013904223u;
            const int shade = int(100 + 60 * ((x / 97 + y / 89) % 3)) + int(grain >> 29);
            out[0] = static_cast<unsigned char>(shade);
            out[1] = static_cast<unsigned char>(shade * 3 / 4);
            out[2] = static_cast<unsigned char>(255 - shade);
        }
    });
    return bytes;
}

// Scans of the means, the chroma and the luma at full precision, and then the luma's scan
// `repeats` times more.
QByteArray flatWithLumaScans(int repeats)
{
    const std::vector<jpeg_scan_info> script = {
        {3, {0, 1, 2}, 0, 0, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    // The encoder writes no scan twice; the copies are put in after the first.
    const QByteArray once = libjpegLargest(true, script, [](int, unsigned char* out) {
        for (int x = 0; x < kLargestSide * 3; ++x)
            out[x] = 128;
    });
    const qsizetype sos = once.lastIndexOf("\xFF\xDA");
    const QByteArray scan = once.mid(sos, once.size() - 2 - sos);
    return once.left(sos) + scan.repeated(repeats + 1) + once.right(2);
}

// The bound: eight times the blocks of the 512 MB of coefficients the decoder holds.
const QByteArray& worstAccepted()
{
    static const QByteArray bytes = [] {
        const std::int64_t lumaBlocks = std::int64_t((kLargestSide + 7) / 8) * ((kLargestSide + 7) / 8);
        const std::int64_t chromaBlocks = std::int64_t((kLargestSide + 15) / 16) * ((kLargestSide + 15) / 16);
        const std::int64_t bound = std::int64_t(8) * 512 * 1024 * 1024 / 128;
        const std::int64_t first = 2 * lumaBlocks + 4 * chromaBlocks;
        return flatWithLumaScans(int((bound - first) / lumaBlocks));
    }();
    return bytes;
}

void ourDecodeStandardProgressive(benchmark::State& state)
{
    const QByteArray& jpeg = standardProgressive();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg).constBits());
}

void ourDecodeWorstAccepted(benchmark::State& state)
{
    const QByteArray& jpeg = worstAccepted();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg).constBits());
}

void ourEncode(benchmark::State& state)
{
    const QImage picture = decodeJpeg(photoJpeg());
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJpeg(picture, {90, ChromaSubsampling::Yuv444}).constData());
}

} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, zv::bench::BenchmarkFunction> benches[] = {
        {"libjpeg_decode_24mp_warm", libjpegWarmDecode},
        {"jpeg_decode_24mp", ourDecode},
        {"jpeg_decode_24mp_eighth", ourDecodeEighth},
        {"jpeg_encode_24mp_q90_444", ourEncode},
        {"jpeg_decode_134mp_progressive_10_scans", ourDecodeStandardProgressive},
        {"jpeg_decode_134mp_worst_accepted_scans", ourDecodeWorstAccepted},
    };
    std::map<std::string, double> ms = zv::bench::RunRealTimeMedians(argc, argv, benches);
    if (ms.count("jpeg_decode_24mp") && ms.count("libjpeg_decode_24mp_warm"))
        std::printf("jpeg_decode_24mp ratio to libjpeg_decode_24mp_warm %.2f (goal <= 1.50)\n",
                    ms["jpeg_decode_24mp"] / ms["libjpeg_decode_24mp_warm"]);
    if (ms.count("jpeg_decode_134mp_progressive_10_scans") && ms.count("jpeg_decode_134mp_worst_accepted_scans"))
        std::printf("jpeg_decode_134mp: standard progressive %.0f ms, worst accepted scans %.0f ms (ratio %.2f)\n",
                    ms["jpeg_decode_134mp_progressive_10_scans"], ms["jpeg_decode_134mp_worst_accepted_scans"],
                    ms["jpeg_decode_134mp_worst_accepted_scans"] / ms["jpeg_decode_134mp_progressive_10_scans"]);
}
