// Decoding a 24-megapixel photo (6000 x 4000, 4:2:0 like a camera's) with our loader, against
// libjpeg-turbo decoding the same bytes into a buffer it reuses, in the same run (medians of
// five runs, real time).
#include "platform/imaging/codecs/Jpeg.h"

#include "bench/common/MedianRecorder.h"
#include "bench/common/RoomPhoto.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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
    };
    std::map<std::string, double> ms = zv::bench::RunRealTimeMedians(argc, argv, benches);
    if (ms.count("jpeg_decode_24mp") && ms.count("libjpeg_decode_24mp_warm"))
        std::printf("jpeg_decode_24mp ratio to libjpeg_decode_24mp_warm %.2f (goal <= 1.50)\n",
                    ms["jpeg_decode_24mp"] / ms["libjpeg_decode_24mp_warm"]);
}
