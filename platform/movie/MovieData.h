#pragma once
// The parsed form of a movie file: its stage, its dictionary of characters (shapes,
// bitmaps, sprites) and its timeline of display-list changes. Parsing runs no script
// and opens nothing: actions, sounds, video, buttons, fonts and text are skipped.

#include "platform/movie/ColorTransform.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <variant>
#include <vector>

namespace zv::movie {

// Limits on what outside data may make us hold.
inline constexpr qsizetype kMaxMovieBytes = 256 * 1024 * 1024;
// A screen saver's bitmaps are about the size of the screen: a bitmap of 2048 x 2048 and all
// of a movie's together of twice that (32 MB of pixels) leave room for several screens, and
// decoding them, checked before each is decoded, stays a fraction of a second.
inline constexpr int kMaxBitmapSide = 8192;
inline constexpr qint64 kMaxBitmapPixels = 4 * 1024 * 1024;
inline constexpr qint64 kMaxMoviePixels = 8 * 1024 * 1024;
inline constexpr int kMaxShapeRecords = 250000;
inline constexpr qint64 kMaxMovieRecords = 4000000;
inline constexpr int kMaxSpriteNesting = 16;
inline constexpr int kMaxSpriteInstances = 4096;
inline constexpr qint64 kMaxDrawnElementsPerFrame = 4000000;

// A file that is not a movie we can play at all.
struct MovieError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GradientStop {
    double position; // 0..1
    QColor color;
};

struct FillStyle {
    enum class Kind { Solid, LinearGradient, RadialGradient, Bitmap };
    Kind kind = Kind::Solid;
    QColor color;
    QTransform matrix; // gradient square or bitmap pixels to shape space
    std::vector<GradientStop> stops;
    int spread = 0; // 0 pad, 1 reflect, 2 repeat
    double focal = 0;
    std::uint16_t bitmap = 0;
    bool smooth = true;
};

struct LineStyle {
    double width = 0; // twips; 0 is a hairline
    QColor color;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    double miterLimit = 3;
};

// The paths of one style group, filled first and then stroked, in shape space (twips).
struct ShapeLayer {
    std::vector<std::pair<QPainterPath, FillStyle>> fills;
    std::vector<std::pair<QPainterPath, LineStyle>> lines;
};

struct Shape {
    QRectF bounds;
    std::vector<ShapeLayer> layers;
};

struct Bitmap {
    QImage image; // premultiplied ARGB
};

struct PlaceOp {
    std::uint16_t depth = 0;
    bool move = false;
    std::optional<std::uint16_t> character;
    std::optional<QTransform> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<std::uint16_t> clipDepth;
};

struct RemoveOp {
    std::uint16_t depth = 0;
};

using ControlOp = std::variant<PlaceOp, RemoveOp>;

struct Timeline {
    std::vector<std::vector<ControlOp>> frames; // never empty once parsed
};

struct Sprite {
    Timeline timeline;
};

using Character = std::variant<Shape, Bitmap, Sprite>;

struct MovieData {
    int version = 0;
    // Bitmap pixels decoded while the movie was parsed: each kept bitmap once, nothing of
    // a bitmap over the limits or of a second definition of an id.
    qint64 decodedPixels = 0;
    QRectF stage;          // twips
    double frameRate = 12; // frames per second as stored (8.8 fixed point)
    QColor background = Qt::white;
    std::map<std::uint16_t, Character> characters;
    Timeline timeline;
};

// Turns the bytes of a file into a movie. "FWS" is read as is, "CWS" is inflated.
// A damaged body yields the part before the damage; only an unknown or unsupported
// signature and a header too short to hold the stage throw MovieError. A stop request
// ends the walk at the next tag (the movie so far is returned).
MovieData parseMovie(const QByteArray& file, std::stop_token stop = {});

// The uncompressed form of a movie file ("FWS"), at most kMaxMovieBytes long.
QByteArray uncompressedMovie(const QByteArray& file);

} // namespace zv::movie
