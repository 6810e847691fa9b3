// Decoding a 24-megapixel photo (6000 x 4000, 4:2:0 like a camera's) with our loader, against
// libjpeg-turbo decoding the same bytes to plain memory in the same run.
#include "platform/imaging/codecs/Jpeg.h"

#include "bench/common/MedianRecorder.h"
#include "bench/common/RoomPhoto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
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

// libjpeg-turbo's own decode to RGB; `into` gives the buffer, fresh or reused.
void libjpegDecode(const QByteArray& jpeg, std::unique_ptr<unsigned char[]>& into, bool fresh)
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
    if (fresh || !into)
        into.reset(new unsigned char[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = into.get() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(into.get());
}

// A new buffer every time, as a loader must hand out a new picture.
void libjpegPlainDecode(benchmark::State& state)
{
    std::unique_ptr<unsigned char[]> pixels;
    for (auto _ : state)
        libjpegDecode(photoJpeg(), pixels, true);
}

// The same buffer every time: the decoder's own cost, without first touches of memory.
void libjpegWarmDecode(benchmark::State& state)
{
    std::unique_ptr<unsigned char[]> pixels;
    for (auto _ : state)
        libjpegDecode(photoJpeg(), pixels, false);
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
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"libjpeg_plain_decode_24mp", libjpegPlainDecode},
        {"libjpeg_warm_decode_24mp", libjpegWarmDecode},
        {"jpeg_decode_24mp", ourDecode},
        {"jpeg_decode_24mp_eighth", ourDecodeEighth},
        {"jpeg_encode_24mp_q90_444", ourEncode},
    };
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    zv::bench::MedianRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\n");
    for (const auto& [name, ms] : recorder.ms)
        std::printf("%s %.1f ms\n", name.c_str(), ms);
    for (const char* comparator : {"libjpeg_plain_decode_24mp", "libjpeg_warm_decode_24mp"})
        if (recorder.ms.count("jpeg_decode_24mp") && recorder.ms.count(comparator))
            std::printf("jpeg_decode_24mp ratio to %s %.2f (goal <= 1.50)\n", comparator,
                        recorder.ms["jpeg_decode_24mp"] / recorder.ms[comparator]);
    benchmark::Shutdown();
}
