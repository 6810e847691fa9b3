// The imaging kit on a generated 6000x4000 photo: the magic wand (also on a textured photo of
// bricks, whose selection has some two hundred thousand spans), the surface fill and
// multiply, the full render of ten surfaces, the grey copy and pyramid of a loaded photo, and
// the peak memory of a work area. Each line of the summary gives `name ms` and, where a
// comparator ran in the same process, the ratio to it. The wand's lines are medians of five
// runs, and before them the pixels where the wand and OpenCV's flood fill disagree are
// counted on both photos (0 is the goal).

#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/MagicWand.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/Pyramid.h"

#include "bench/common/BrickPhoto.h"
#include "bench/common/Hash.h"
#include "bench/common/ProcStatus.h"

#include <benchmark/benchmark.h>

#if defined(ZV_HAVE_OPENCV)
#include <opencv2/imgproc.hpp>
#endif
#if defined(ZV_HAVE_PIXMAN)
#include <pixman.h>
#endif

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace zv::imaging;

namespace {

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;
const QPoint WallSeed(3000, 2000);

using zv::bench::Hash;

// A photo-like picture: a busy, noisy background and a lit wall (a slanted quadrilateral
// with two dark windows) of about 15% of the photo whose pixels stay within 16 levels of
// the wall colour at the seed.
QImage MakePhoto()
{
    QImage img(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    const std::vector<QPoint> wall = {{1800, 1100}, {4300, 1250}, {4250, 2800}, {1750, 2950}};
    const Region wallRegion =
        Region::polygon(wall, true, img.rect())
        - (Region::fromRect(QRect(2200, 1500, 500, 700)) | Region::fromRect(QRect(3400, 1600, 500, 700)));
    for (int y = 0; y < PhotoHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
        for (int x = 0; x < PhotoWidth; ++x) {
            const std::uint32_t n = Hash(std::uint32_t(y) * 7919u + std::uint32_t(x));
            const int noise = int(n & 63) - 32;
            const int r = 60 + (x * 50 / PhotoWidth) + noise;
            const int g = 90 + (y * 50 / PhotoHeight) + noise / 2;
            const int b = 150 + int((n >> 8) & 63);
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    for (int y = wallRegion.top(); y < wallRegion.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
        for (const Span& s : wallRegion.row(y))
            for (int x = s.x0; x < s.x1; ++x) {
                const int light = (x - WallSeed.x()) * 6 / 1300; // -6 .. +6
                const int noise = int(Hash(std::uint32_t(x) * 31u + std::uint32_t(y) * 104729u) % 11) - 5;
                row[x] = qRgb(190 + light + noise, 170 + light + noise, 140 + light + noise);
            }
    }
    img.setPixel(WallSeed, qRgb(190, 170, 140));
    return img;
}

const QImage& Photo()
{
    static const QImage photo = MakePhoto();
    return photo;
}

const Picture& GreyPhoto()
{
    static const Picture grey = [] {
        Picture p(Photo());
        GrayscaleExt(p, 333, 333, 333);
        return p;
    }();
    return grey;
}

// Ten surfaces tiling the photo (5 x 2), each its grey picture cropped to its region.
const std::vector<Picture>& Tiles()
{
    static const std::vector<Picture> tiles = [] {
        std::vector<Picture> out;
        const int tw = PhotoWidth / 5, th = PhotoHeight / 2;
        for (int i = 0; i < 10; ++i) {
            Picture p = GreyPhoto();
            p.setRegion(Region::fromRect(QRect((i % 5) * tw, (i / 5) * th, tw, th)));
            p.cropToRegionBounds();
            out.push_back(p);
        }
        return out;
    }();
    return tiles;
}

const TColor Paint = MakeTColor(200, 80, 60);

const QImage& Bricks()
{
    static const QImage photo = zv::bench::BrickPhoto(PhotoWidth, PhotoHeight);
    return photo;
}
const QPoint BrickSeed = zv::bench::BrickMortarSeed(PhotoWidth, PhotoHeight);
constexpr int WandTolerance = 25;

void Wand(benchmark::State& state, const QImage& image, QPoint seed)
{
    const Picture photo(image);
    std::int64_t area = 0;
    std::size_t spans = 0;
    for (auto _ : state) {
        const Region r = MagicWand(photo, seed, WandTolerance);
        area = r.area();
        spans = r.spanCount();
        benchmark::DoNotOptimize(area);
    }
    state.counters["area%"] = 100.0 * double(area) / (double(PhotoWidth) * PhotoHeight);
    state.counters["spans"] = double(spans);
}

void BM_Wand(benchmark::State& state)
{
    Wand(state, Photo(), WallSeed);
}

void BM_WandTextured(benchmark::State& state)
{
    Wand(state, Bricks(), BrickSeed);
}

#if defined(ZV_HAVE_OPENCV)
// OpenCV's 8-connected fixed-range flood fill, into a mask it keeps from call to call.
class OpenCVWand {
public:
    explicit OpenCVWand(const QImage& image) : mask_(image.height() + 2, image.width() + 2, CV_8UC1)
    {
        const cv::Mat bgra(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                           image.bytesPerLine());
        cv::cvtColor(bgra, bgr_, cv::COLOR_BGRA2BGR);
    }
    int fill(QPoint seed)
    {
        mask_.setTo(0);
        const cv::Scalar tolerance(WandTolerance, WandTolerance, WandTolerance);
        return cv::floodFill(bgr_, mask_, cv::Point(seed.x(), seed.y()), cv::Scalar(), nullptr, tolerance, tolerance,
                             8 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
    }
    bool selected(int x, int y) const { return mask_.at<uchar>(y + 1, x + 1) != 0; }

private:
    cv::Mat bgr_, mask_;
};

void WandOpenCV(benchmark::State& state, const QImage& image, QPoint seed)
{
    OpenCVWand wand(image);
    int area = 0;
    for (auto _ : state) {
        area = wand.fill(seed);
        benchmark::DoNotOptimize(area);
    }
    state.counters["area%"] = 100.0 * double(area) / (double(PhotoWidth) * PhotoHeight);
}

void BM_WandOpenCV(benchmark::State& state)
{
    WandOpenCV(state, Photo(), WallSeed);
}

void BM_WandTexturedOpenCV(benchmark::State& state)
{
    WandOpenCV(state, Bricks(), BrickSeed);
}

// The pixels where the wand and OpenCV disagree.
long long WandDifferences(const QImage& image, QPoint seed)
{
    OpenCVWand wand(image);
    wand.fill(seed);
    const Region r = MagicWand(Picture(image), seed, WandTolerance);
    long long differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differ += r.contains(x, y) != wand.selected(x, y);
    return differ;
}
#endif

// The surface render's fill and multiply over a surface covering the whole photo.
void BM_FillMultiply(benchmark::State& state)
{
    Picture surface = GreyPhoto();
    surface.setRegion(Region::fromRect(surface.rect()));
    ImagingControl compose;
    for (auto _ : state) {
        compose.SetBitmap(surface);
        compose.Fill(Paint);
        compose.Combine(0, 0, surface.width(), surface.height(), surface, 0, 0, CombineMultiply);
        benchmark::DoNotOptimize(compose.Bitmap().pixels().constBits());
    }
}

// A plain copy of the bytes of one whole 32-bit photo, into memory already in use.
void BM_Memcpy(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(PhotoWidth) * PhotoHeight * 4;
    std::vector<unsigned char> dst(bytes, 1);
    const unsigned char* src = Photo().constBits();
    for (auto _ : state) {
        std::memcpy(dst.data(), src, bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

#if defined(ZV_HAVE_PIXMAN)
void BM_FillMultiplyPixman(benchmark::State& state)
{
    const QImage greyRgb = GreyPhoto().toImage().convertToFormat(QImage::Format_RGB32);
    pixman_image_t* src = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, PhotoWidth, PhotoHeight,
        const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(greyRgb.constBits())),
        int(greyRgb.bytesPerLine()));
    std::vector<std::uint32_t> bits(std::size_t(PhotoWidth) * PhotoHeight, 0xff000000u);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, PhotoWidth, PhotoHeight, bits.data(), PhotoWidth * 4);
    const QRgb c = ToQRgb(Paint);
    const pixman_color_t colour = {std::uint16_t(qRed(c) * 257), std::uint16_t(qGreen(c) * 257),
                                   std::uint16_t(qBlue(c) * 257), 0xffff};
    const pixman_rectangle16_t all = {0, 0, std::uint16_t(PhotoWidth), std::uint16_t(PhotoHeight)};
    for (auto _ : state) {
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &colour, 1, &all);
        pixman_image_composite32(PIXMAN_OP_MULTIPLY, src, nullptr, dst, 0, 0, 0, 0, 0, 0, PhotoWidth, PhotoHeight);
        benchmark::DoNotOptimize(bits.data());
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
}
#endif

// The full render: the view takes the photo back, then every surface is filled,
// multiplied with its grey picture and copied into the view inside its region.
void BM_RenderTenSurfaces(benchmark::State& state)
{
    const Picture photo(Photo());
    ImagingControl view, compose;
    for (auto _ : state) {
        view.SetBitmap(photo);
        for (const Picture& s : Tiles()) {
            compose.SetBitmap(s);
            compose.Fill(Paint);
            compose.Combine(0, 0, s.width(), s.height(), s, 0, 0, CombineMultiply);
            view.Combine(0, 0, compose.BitmapWidth(), compose.BitmapHeight(), compose.Bitmap(), 0, 0, CombineCopy);
        }
        benchmark::DoNotOptimize(view.Bitmap().pixels().constBits());
    }
}

// What a loaded photo needs besides its decoding: the grey copy and the view's pyramid.
void BM_GreyAndPyramid(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage grey = GreyCopy(Photo());
        const Pyramid pyramid(Photo());
        benchmark::DoNotOptimize(grey.constBits());
        benchmark::DoNotOptimize(pyramid.levelCount());
    }
}

// The wand and its comparator take turns, five runs each, reported by their medians.
BENCHMARK(BM_Wand)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
#if defined(ZV_HAVE_OPENCV)
BENCHMARK(BM_WandOpenCV)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
#endif
BENCHMARK(BM_WandTextured)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
#if defined(ZV_HAVE_OPENCV)
BENCHMARK(BM_WandTexturedOpenCV)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FillMultiply)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
#if defined(ZV_HAVE_PIXMAN)
BENCHMARK(BM_FillMultiplyPixman)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
#endif
BENCHMARK(BM_RenderTenSurfaces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GreyAndPyramid)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Collects each benchmark's time per iteration in milliseconds for the summary: the median
// of those run several times.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0
                && (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median"))
                ms[r.run_name.function_name] = r.GetAdjustedRealTime(); // the unit is milliseconds
    }
    std::map<std::string, double> ms;
};

// The pictures a work area holds with a painted photo and ten surfaces: the photo, its grey
// copy, the painted view, an undo copy of the view, the render's scratch and the surfaces.
// Peak resident memory while building it, from a reset high-water mark.
void ReportWorkAreaMemory()
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const long before = zv::bench::StatusKb("VmRSS:");
    std::size_t held = 0;
    {
        ImagingControl photoList, view, undo, compose;
        std::vector<Picture> surfaces;
        photoList.SetBitmap(Picture(MakePhoto()));
        photoList.InsertBitmapListItem(-1, photoList.Bitmap());
        photoList.SetBitmapListIndex(1);
        photoList.GrayscaleExt(333, 333, 333);
        const int tw = PhotoWidth / 5, th = PhotoHeight / 2;
        for (int i = 0; i < 10; ++i) {
            ImagingControl s;
            s.SetBitmap(photoList.Bitmap());
            s.SetRgnRect((i % 5) * tw, (i / 5) * th, tw, th, L_RGN_SET);
            s.CropToRgnBounds();
            surfaces.push_back(s.Bitmap());
        }
        photoList.SetBitmapListIndex(0);
        view.SetBitmap(photoList.Bitmap());
        for (const Picture& s : surfaces) {
            compose.SetBitmap(s);
            compose.Fill(Paint);
            compose.Combine(0, 0, s.width(), s.height(), s, 0, 0, CombineMultiply);
            view.Combine(0, 0, compose.BitmapWidth(), compose.BitmapHeight(), compose.Bitmap(), 0, 0, CombineCopy);
        }
        undo.SetBitmap(view.Bitmap());
        undo.Intensity(10); // pixels of its own
        for (int i = 0; i < 2; ++i)
            held += photoList.BitmapList().at(i).memoryBytes();
        held += view.Bitmap().memoryBytes() + undo.Bitmap().memoryBytes() + compose.Bitmap().memoryBytes();
        for (const Picture& s : surfaces)
            held += s.memoryBytes();
    }
    const long peak = zv::bench::StatusKb("VmHWM:");
    std::printf("workarea_held_MB %.1f\n", double(held) / (1024.0 * 1024.0));
    std::printf("workarea_peak_MB %.1f (goal < 900)\n", double(peak - before) / 1024.0);
}

void Ratio(const std::map<std::string, double>& ms, const char* name, const char* base, const char* goal)
{
    const auto a = ms.find(name), b = ms.find(base);
    if (a != ms.end() && b != ms.end())
        std::printf("ratio %s/%s %.2f (goal %s)\n", name, base, a->second / b->second, goal);
}

} // namespace

int main(int argc, char** argv)
{
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    if (!filtered) { // measured first, from a fresh process
        ReportWorkAreaMemory();
#if defined(ZV_HAVE_OPENCV)
        std::printf("wand_differing_pixels_from_opencv smooth %lld textured %lld (goal 0)\n",
                    WandDifferences(Photo(), WallSeed), WandDifferences(Bricks(), BrickSeed));
#endif
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const auto& [name, t] : reporter.ms)
        std::printf("%s %.2f ms\n", name.c_str(), t);
    Ratio(reporter.ms, "BM_Wand", "BM_WandOpenCV", "<= 1");
    const auto textured = reporter.ms.find("BM_WandTextured"), opencv = reporter.ms.find("BM_WandTexturedOpenCV");
    if (textured != reporter.ms.end() && opencv != reporter.ms.end())
        std::printf("wand_textured_24mp_ratio_to_opencv %.2f (goal <= 1)\n", textured->second / opencv->second);
    Ratio(reporter.ms, "BM_FillMultiply", "BM_Memcpy", "<= 2");
    Ratio(reporter.ms, "BM_FillMultiplyPixman", "BM_FillMultiply", ">= 10");
    Ratio(reporter.ms, "BM_RenderTenSurfaces", "BM_Memcpy", "<= 2");
    benchmark::Shutdown();
    return 0;
}
