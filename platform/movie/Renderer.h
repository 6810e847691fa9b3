#pragma once
// Draws a playing movie with QPainter: the stage mapped by a scale mode, shapes filled and
// stroked, bitmaps, sprites, colour transforms and clip layers.
//
// A frame may spend only a bounded amount of work, in proportion to the target's area:
// every fill, stroke, bitmap, clip and colour transform is costed before it is drawn (path
// elements, the scanlines its edges cross, the device pixels it covers, the bitmap pixels
// a colour transform touches), and what the budget no longer covers is left out of that
// frame. So no movie, however small its file, can keep the painting thread for long.

#include "platform/movie/Timeline.h"

#include <QPainter>

#include <array>
#include <list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace zv::movie {

enum class ScaleMode { ShowAll = 0, NoBorder = 1, ExactFit = 2 };

// Maps stage twips to target pixels: ShowAll fits the whole stage keeping proportions,
// NoBorder fills the target keeping proportions and crops, ExactFit stretches.
// Either way the stage is centred.
QTransform stageTransform(const QRectF& stage, const QSizeF& target, ScaleMode mode);

// What drawing a frame spent.
struct FrameCost {
    qint64 work = 0;              // in the budget's units, about one per device pixel covered
                                  // (colour transforms are counted apart)
    qint64 transformedPixels = 0; // bitmap pixels passed through a colour transform
    int drawn = 0;                // fills, strokes and bitmaps drawn
    int skipped = 0;              // left out because the budget was spent
};

// What is kept from one frame to the next, so that what does not change between frames is
// not worked out again: bitmaps passed through colour transforms, the cost of each path,
// and pictures of shapes and bitmaps that keep their size and turn between frames (a band
// that moves, a caption that fades), which are then copied into place. Bounded by pixels.
class RenderCache {
public:
    // What rasterizing a path costs, measured once per path of the movie.
    struct PathCost {
        qint64 elements = 0;
        double sumDx = 0; // the edges' horizontal and vertical extents, in path units
        double sumDy = 0;
    };
    const PathCost& costOf(const QPainterPath& path);

    // The bitmap as the transform makes it, when it is kept; it becomes the most recent.
    const QImage* find(const QImage& image, const ColorTransform& cx);
    // Transforms the bitmap and keeps the result, dropping the least recent ones for room.
    const QImage& insert(const QImage& image, const ColorTransform& cx);

    // A character drawn under the same turn, scale and colours, and at the same fraction
    // of a pixel, as before: its picture, when kept.
    struct Picture {
        QImage image;
        QPoint origin; // of the image, from the placement's whole-pixel position
    };
    struct PictureKey {
        std::uint16_t character = 0;
        std::array<qint64, 4> turn{};    // the transform's linear part, quantized
        std::array<qint64, 8> colours{}; // the colour transform, quantized; fades apart
        int halfX = 0, halfY = 0;        // the placement's fraction of a pixel, in halves
        auto operator<=>(const PictureKey&) const = default;
    };
    const Picture* findPicture(const PictureKey& key);
    const Picture& insertPicture(const PictureKey& key, Picture picture);
    // Whether the character was drawn under this turn, scale and colours in the last frame
    // (the fraction of a pixel apart); records that it is in this one.
    bool seenBefore(const PictureKey& key);
    void startFrame();

private:
    using Key = std::tuple<qint64, qint64, qint64, qint64, qint64, qint64, qint64, qint64, qint64>;
    static Key keyOf(const QImage& image, const ColorTransform& cx);
    void makeRoom(qint64 pixels);

    struct Entry {
        Key key;
        QImage image;
    };
    std::list<Entry> entries_; // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
    struct PictureEntry {
        PictureKey key;
        Picture picture;
    };
    std::list<PictureEntry> pictures_;
    std::map<PictureKey, std::list<PictureEntry>::iterator> pictureIndex_;
    std::set<PictureKey> seenLast_, seenNow_;
    qint64 pixels_ = 0;
    qint64 picturePixels_ = 0;
    // The movie's paths are immutable and live as long as the cache is used for it.
    std::unordered_map<const void*, PathCost> paths_;
};

// Fills the target with the background colour and draws the current frame.
FrameCost renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode,
                      RenderCache& cache);
FrameCost renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode);

// The image with every pixel passed through the colour transform.
QImage transformedImage(const QImage& image, const ColorTransform& cx);

// The work a frame may spend on a target of this size.
qint64 frameBudget(const QSize& target);

} // namespace zv::movie
