// Painting a 6000 x 4000 photo in a 1920 x 1080 view, fitted and at 100 %, and loading a
// 24-megapixel JPEG as the work area does (decode, grey copy, the view's reduced copies)
// against libjpeg-turbo decoding the same file to memory in the same run.
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/PicturePainter.h"
#include "platform/imaging/view/View.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bench/common/LibjpegDecode.h"
#include "bench/common/MedianRecorder.h"
#include "bench/common/RoomPhoto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zv::imaging;

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;

const QImage& Photo()
{
    static const QImage photo = zv::bench::RoomPhoto(PhotoWidth, PhotoHeight);
    return photo;
}

// The photo as a camera would store it (4:2:0), in a file.
const QString& PhotoFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath("photo.jpg");
        saveJpeg(Photo(), p, {90, ChromaSubsampling::Yuv420});
        return p;
    }();
    return path;
}

void PaintView(benchmark::State& state, bool fitted)
{
    View view;
    view.resize(1920, 1080);
    view.ShownImage().SetBitmap(Picture(Photo()));
    if (!fitted)
        view.SetPaintZoomFactor(100);
    QImage screen(view.size(), QImage::Format_RGB32);
    view.render(&screen); // the reduced copies are made once, with the load
    for (auto _ : state) {
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["zoom%"] = view.PaintZoomFactor();
}

void BM_ViewPaintFit(benchmark::State& state)
{
    PaintView(state, true);
}
void BM_ViewPaint100(benchmark::State& state)
{
    PaintView(state, false);
}

// The photo as the work area holds it after a load: the photo, its grey copy, and the
// view's reduced copies.
void BM_PhotoLoad(benchmark::State& state)
{
    const QString& path = PhotoFile();
    for (auto _ : state) {
        const Picture photo(loadJpeg(path));
        ImagingControl photoList;
        photoList.SetBitmap(photo);
        photoList.InsertBitmapListItem(-1, photo);
        photoList.SetBitmapListIndex(1);
        photoList.GrayscaleExt(333, 333, 333);
        PicturePainter shown;
        shown.sync(photo);
        benchmark::DoNotOptimize(photoList.Bitmap().pixels().constBits());
    }
}

// Decoding alone, as the load above does it.
void BM_JpegLoad(benchmark::State& state)
{
    const QString& path = PhotoFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadJpeg(path).constBits());
}

// One buffer, touched before the timing: the decoder's own cost. (A fresh buffer each time
// would pay the first touch of its pages, which our load avoids by recycling photo buffers.)
void BM_LibjpegDecodeWarm(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(PhotoFile());
    static std::vector<unsigned char> pixels;
    zv::bench::LibjpegDecode(path, pixels);
    for (auto _ : state)
        if (!zv::bench::LibjpegDecode(path, pixels))
            state.SkipWithError("cannot open the photo");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::pair<const char*, zv::bench::BenchmarkFunction> benches[] = {
        {"view_paint_fit_1920x1080", BM_ViewPaintFit},
        {"view_paint_100_1920x1080", BM_ViewPaint100},
        {"libjpeg_decode_24mp_warm", BM_LibjpegDecodeWarm},
        {"jpeg_load_24mp", BM_JpegLoad},
        {"photo_load_24mp", BM_PhotoLoad},
    };
    std::map<std::string, double> ms = zv::bench::RunRealTimeMedians(argc, argv, benches);
    for (const char* paint : {"view_paint_fit_1920x1080", "view_paint_100_1920x1080"})
        if (ms.count(paint))
            std::printf("%s %.2f ms (goal < 8 ms)\n", paint, ms[paint]);
    if (ms.count("photo_load_24mp") && ms.count("libjpeg_decode_24mp_warm"))
        std::printf("photo_load_24mp ratio to libjpeg_decode_24mp_warm %.2f (goal <= 1.50)\n",
                    ms["photo_load_24mp"] / ms["libjpeg_decode_24mp_warm"]);
}
