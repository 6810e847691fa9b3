/*
 * Draws one frame of a movie's display list with a QPainter, under a work budget that grows with
 * the target's area, so a heavy frame leaves pieces out instead of taking long. FrameRenderer
 * walks each display list, turns clip layers into device-space mask paths, and charges an estimate
 * through spend before each fill, stroke, clip or bitmap; whatever would overrun is counted as
 * skipped. RenderCache belongs to the caller and lasts across frames. It holds path costs,
 * colour-transformed bitmaps and pre-drawn pictures of shapes and bitmaps, the last two in
 * pixel-bounded lists that evict the least recently used. renderFrame calls startFrame first, so
 * seenBefore compares against the frame before.
 */
#include "platform/movie/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zv::movie {

namespace {

// Work units: one per device pixel a fill covers. The rasterizer also works once for every
// scanline each edge crosses, and a stroke's outline has several times the edges of its
// path, with joins of their own.
constexpr qint64 kElementCost = 4;
constexpr qint64 kStrokeElementCost = 16;
constexpr double kCrossingCost = 2;
constexpr double kStrokeCrossingCost = 8;
// A bitmap under a transform is sampled and filtered for every pixel it covers, which costs
// several times what a fill does.
constexpr qint64 kBitmapPixelCost = 8;
// For example, a 550 x 400 target gets 16 x 220000 + 2000000 = 5520000 units.
constexpr qint64 kWorkPerTargetPixel = 16;
constexpr qint64 kBaseWork = 2'000'000;
// Bitmap pixels a frame may pass through colour transforms (one bitmap of the largest size),
// and those the cache keeps.
constexpr qint64 kTransformPixelsPerFrame = 4 * 1024 * 1024;
constexpr qint64 kCachePixels = 16 * 1024 * 1024;
// The pixels of all kept pictures together; they are evicted the same way as transformed bitmaps.
constexpr qint64 kPicturePixels = 8 * 1024 * 1024;
// A kept picture is at most this many times the target's area.
constexpr qint64 kPictureTargetAreas = 2;

// lastDepth is the clip layer's clipDepth: objects at depths up to it lie under the mask.
struct Mask {
    std::uint16_t lastDepth;
    QPainterPath path; // device space
};

// Adds each segment's extent between consecutive element points, with control points counting as
// points, so a curve is measured along its control polygon. moveTo(0,0) then lineTo(30,40) gives 2
// elements, sumDx 30 and sumDy 40.
RenderCache::PathCost measure(const QPainterPath& path)
{
    RenderCache::PathCost cost;
    cost.elements = path.elementCount();
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isMoveTo()) {
            cost.sumDx += std::abs(e.x - last.x());
            cost.sumDy += std::abs(e.y - last.y());
        }
        last = QPointF(e.x, e.y);
    }
    return cost;
}

// The scanlines the path's edges cross once the transform has placed it.
double crossings(const RenderCache::PathCost& cost, const QTransform& t)
{
    // A segment's vertical extent after the transform is at most |m12|dx + |m22|dy. The path above
    // under a uniform scale of 0.05 crosses 0.05 x 40 = 2 scanlines.
    return std::abs(t.m12()) * cost.sumDx + std::abs(t.m22()) * cost.sumDy;
}

qint64 units(double work)
{
    // Huge or infinite work becomes 1e15, and so does NaN, since the comparison is false for it;
    // the conversion stays in range.
    return work < 1e15 ? qint64(work) : qint64(1e15);
}

qint64 quantized(double v, double steps)
{
    // Rounds to steps per unit; magnitudes of 1e12 or more, and NaN, become 0 so llround stays in
    // range.
    return std::abs(v) < 1e12 ? std::llround(v * steps) : 0;
}

// A fade (only the alpha factor, 0 to 1) is the painter's opacity rather than new colours.
bool isFade(const ColorTransform& cx)
{
    return cx.isAlphaOnly() && cx.ma >= 0 && cx.ma <= 1;
}

class FrameRenderer {
public:
    FrameRenderer(QPainter& p, const MovieData& movie, const QRect& target, RenderCache& cache)
        : p_(p), movie_(movie), target_(target), cache_(cache), budget_(frameBudget(target.size()))
    {
    }

    const FrameCost& cost() const { return cost_; }

    // Before each object, masks whose range ends below its depth are dropped. A clip layer is
    // never drawn: its mask is collected already in device space, since t includes the parent.
    // Each object gets its own save and restore, so the clips and opacity it sets do not reach the
    // next object.
    void drawList(const DisplayList& list, const QTransform& parent, const ColorTransform& parentCx)
    {
        std::vector<Mask> masks;
        for (const auto& [depth, obj] : list) {
            std::erase_if(masks, [d = depth](const Mask& m) { return m.lastDepth < d; });
            const QTransform t = obj.matrix * parent;
            if (obj.clipDepth > 0) {
                Mask mask{obj.clipDepth, {}};
                mask.path.setFillRule(Qt::WindingFill);
                collectMask(obj, t, mask.path, 0);
                masks.push_back(std::move(mask));
                continue;
            }
            p_.save();
            bool clipped = true;
            for (const Mask& m : masks) {
                // Every clip is rasterized again for each object under it.
                const RenderCache::PathCost c = measure(m.path);
                // Mask paths are in device space, so they are costed under the identity transform.
                // If any clip cannot be paid for, the whole object is left out rather than drawn
                // unclipped.
                if (!spend(units(c.elements * kElementCost + crossings(c, QTransform()) * kCrossingCost)
                           + area(m.path.boundingRect()))) {
                    clipped = false;
                    break;
                }
                p_.setTransform(QTransform());
                p_.setClipPath(m.path, Qt::IntersectClip);
            }
            if (clipped)
                drawObject(obj, t, parentCx.after(obj.colorTransform));
            p_.restore();
        }
    }

private:
    const Character* find(std::uint16_t id) const
    {
        const auto it = movie_.characters.find(id);
        return it == movie_.characters.end() ? nullptr : &it->second;
    }

    // The device pixels of a device rectangle that lie in the target.
    qint64 area(const QRectF& device) const
    {
        const QRectF visible = device.intersected(QRectF(target_));
        return visible.isEmpty() ? 0 : qint64(std::ceil(visible.width()) * std::ceil(visible.height()));
    }

    // Takes work from the frame's budget; false (and nothing taken) when it would overrun.
    bool spend(qint64 work)
    {
        // Compared against what remains, so a huge work value cannot overflow the sum.
        if (work > budget_ - cost_.work) {
            ++cost_.skipped;
            return false;
        }
        cost_.work += work;
        return true;
    }

    // The bitmap as the colour transform makes it, or nothing when this frame can no
    // longer afford the transform.
    const QImage* bitmapFor(const QImage& image, const ColorTransform& cx)
    {
        if (cx.isIdentity())
            return &image;
        if (const QImage* kept = cache_.find(image, cx))
            return kept;
        const qint64 pixels = qint64(image.width()) * image.height();
        // Transforms have a budget of their own: a table lookup per channel and pixel.
        if (cost_.transformedPixels + pixels > kTransformPixelsPerFrame) {
            ++cost_.skipped;
            return nullptr;
        }
        cost_.transformedPixels += pixels;
        return &cache_.insert(image, cx);
    }

    // Characters missing from the dictionary draw nothing. Bitmaps are scaled by 20 so that one
    // image pixel covers 20 twips; a sprite draws its own display list under the object's
    // transform.
    void drawObject(const DisplayObject& obj, const QTransform& t, const ColorTransform& cx)
    {
        const Character* c = find(obj.character);
        if (!c)
            return;
        if (const auto* shape = std::get_if<Shape>(c)) {
            if (!drawKept(obj.character, *c, t, cx))
                drawShape(p_, *shape, t, cx);
        } else if (const auto* bitmap = std::get_if<Bitmap>(c)) {
            if (!drawKept(obj.character, *c, t, cx))
                drawBitmap(p_, bitmap->image, QTransform::fromScale(20, 20) * t, cx);
        } else if (obj.sprite) {
            drawList(obj.sprite->displayList(), t, cx);
        }
    }

    // A shape or bitmap that was drawn the same way, up to where it stands, in the last
    // frame: its picture, made once and then copied into place. False to draw it directly.
    bool drawKept(std::uint16_t id, const Character& c, const QTransform& t, const ColorTransform& cx)
    {
        const bool fade = isFade(cx);
        const ColorTransform colours = fade ? ColorTransform() : cx;
        // The key holds the linear part of the transform, to 1e-5, and the colours, to 1/4096, but
        // not the translation, so a shape that only moves reuses its picture. A fade is kept out
        // of the colours and applied as opacity, so the steps of a fade share one picture.
        RenderCache::PictureKey key{
            id,
            {quantized(t.m11(), 1e5), quantized(t.m12(), 1e5), quantized(t.m21(), 1e5), quantized(t.m22(), 1e5)},
            {quantized(colours.mr, 4096), quantized(colours.mg, 4096), quantized(colours.mb, 4096),
             quantized(colours.ma, 4096), quantized(colours.ar, 4096), quantized(colours.ag, 4096),
             quantized(colours.ab, 4096), quantized(colours.aa, 4096)},
            0,
            0};
        // The first time a key shows up it is only recorded; a picture is made once the same key
        // shows up in two frames in a row, and one-off placements are drawn directly.
        if (!cache_.seenBefore(key))
            return false;
        // Placed at a whole pixel and a half-pixel fraction, up to a quarter of a pixel off.
        const double ix = std::floor(t.dx()), iy = std::floor(t.dy());
        // For dx = 103.7: ix is 103 and the fraction 0.7 gives lround(1.4) = 1, so the picture is
        // made half a pixel in and lands at 103.5, 0.2 from the exact place.
        key.halfX = int(std::lround((t.dx() - ix) * 2));
        key.halfY = int(std::lround((t.dy() - iy) * 2));
        const RenderCache::Picture* picture = cache_.findPicture(key);
        if (!picture) {
            const QTransform turn(t.m11(), t.m12(), t.m21(), t.m22(), key.halfX / 2.0, key.halfY / 2.0);
            const QRectF bounds = turn.mapRect(boundsOf(c));
            // The margin of 2 pixels on each side holds antialiasing and hairlines.
            const QRect pixels = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
            const qint64 size = qint64(pixels.width()) * pixels.height();
            // A picture over twice the target's area, as with a shape zoomed far in, is not made;
            // the object is drawn directly instead.
            if (bounds.isEmpty() || size > kPictureTargetAreas * qint64(target_.width()) * target_.height())
                return false;
            RenderCache::Picture made{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied), pixels.topLeft()};
            made.image.fill(Qt::transparent);
            QPainter painter(&made.image);
            painter.setRenderHint(QPainter::Antialiasing);
            const QTransform placed = turn * QTransform::fromTranslate(-pixels.left(), -pixels.top());
            const int drawnBefore = cost_.drawn;
            if (const auto* shape = std::get_if<Shape>(&c))
                drawShape(painter, *shape, placed, colours);
            else
                drawBitmap(painter, std::get<Bitmap>(c).image, QTransform::fromScale(20, 20) * placed, colours);
            painter.end();
            // When the budget let nothing at all into the picture, it is not kept, and returning
            // true leaves the object out of this frame.
            if (cost_.drawn == drawnBefore)
                return true; // the budget left none of it
            picture = &cache_.insertPicture(key, std::move(made));
        }
        // origin is the picture's pixel offset from the whole-pixel position of the transform.
        const QPoint at = QPoint(int(ix), int(iy)) + picture->origin;
        // Copying costs one unit per visible pixel; when that is over budget the object is left
        // out, and true is still returned.
        if (!spend(area(QRectF(QRect(at, picture->image.size())))))
            return true;
        p_.setTransform(QTransform());
        if (fade)
            p_.setOpacity(p_.opacity() * cx.ma);
        p_.drawImage(at, picture->image);
        return true;
    }

    // Where a character draws, in its own units (twips), with room for its widest line.
    static QRectF boundsOf(const Character& c)
    {
        if (const auto* bitmap = std::get_if<Bitmap>(&c))
            return QRectF(0, 0, bitmap->image.width() * 20.0, bitmap->image.height() * 20.0);
        QRectF bounds;
        double widest = 0;
        for (const ShapeLayer& layer : std::get<Shape>(c).layers) {
            for (const auto& fill : layer.fills)
                bounds |= fill.first.boundingRect();
            for (const auto& line : layer.lines) {
                bounds |= line.first.boundingRect();
                widest = std::max(widest, line.second.width);
            }
        }
        // Hairlines are one device pixel wide whatever the scale; the margin of the
        // picture covers them.
        return bounds.adjusted(-widest, -widest, widest, widest);
    }

    void drawBitmap(QPainter& p, const QImage& image, const QTransform& t, const ColorTransform& cx)
    {
        // Charged 8 units per visible target pixel before any transform work. A fade draws the
        // original image at reduced opacity; other transforms go through the cache and may be
        // refused.
        if (!spend(kBitmapPixelCost * area(t.mapRect(QRectF(image.rect())))))
            return;
        const bool fade = isFade(cx);
        const QImage* shown = fade ? &image : bitmapFor(image, cx);
        if (!shown)
            return;
        p.save();
        p.setTransform(t);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (fade)
            p.setOpacity(p.opacity() * cx.ma);
        p.drawImage(QPointF(0, 0), *shown);
        p.restore();
        ++cost_.drawn;
    }

    // Unites the fills of the clip layer: lines add nothing, a bitmap adds its whole rectangle,
    // and a sprite adds its children to kMaxSpriteNesting levels, each mapped by its own matrix
    // and then the parent's. A fill over budget is left out, which narrows the clip.
    void collectMask(const DisplayObject& obj, const QTransform& t, QPainterPath& out, int nesting)
    {
        const Character* c = find(obj.character);
        if (!c || nesting > kMaxSpriteNesting)
            return;
        if (const auto* shape = std::get_if<Shape>(c)) {
            for (const ShapeLayer& layer : shape->layers)
                for (const auto& fill : layer.fills)
                    if (spend(fill.first.elementCount() * kElementCost))
                        out.addPath(t.map(fill.first));
        } else if (const auto* bitmap = std::get_if<Bitmap>(c)) {
            QPainterPath rect;
            rect.addRect(QRectF(0, 0, bitmap->image.width() * 20.0, bitmap->image.height() * 20.0));
            out.addPath(t.map(rect));
        } else if (obj.sprite) {
            for (const auto& entry : obj.sprite->displayList())
                collectMask(entry.second, entry.second.matrix * t, out, nesting + 1);
        }
    }

    QBrush brush(const FillStyle& f, const ColorTransform& cx)
    {
        switch (f.kind) {
        case FillStyle::Kind::Solid: return QBrush(cx.apply(f.color));
        case FillStyle::Kind::LinearGradient:
        // Both gradients span -16384 to 16384 before f.matrix places them, and the focal point is
        // clamped to that radius. spread 1 reflects, 2 repeats, and anything else pads; each
        // stop's colour goes through the colour transform.
        case FillStyle::Kind::RadialGradient: {
            QLinearGradient linear(-16384, 0, 16384, 0);
            QRadialGradient radial(QPointF(0, 0), 16384, QPointF(std::clamp(f.focal, -1.0, 1.0) * 16384, 0));
            QGradient& g = f.kind == FillStyle::Kind::LinearGradient ? static_cast<QGradient&>(linear)
                                                                     : static_cast<QGradient&>(radial);
            for (const GradientStop& s : f.stops)
                g.setColorAt(s.position, cx.apply(s.color));
            g.setSpread(f.spread == 1   ? QGradient::ReflectSpread
                        : f.spread == 2 ? QGradient::RepeatSpread
                                        : QGradient::PadSpread);
            QBrush b(g);
            b.setTransform(f.matrix);
            return b;
        }
        case FillStyle::Kind::Bitmap: {
            const Character* c = find(f.bitmap);
            const auto* bitmap = c ? std::get_if<Bitmap>(c) : nullptr;
            const QImage* image = bitmap ? bitmapFor(bitmap->image, cx) : nullptr;
            // A missing bitmap, or one whose transform the frame cannot afford, gives no brush:
            // the fill is still charged and counted as drawn.
            if (!image)
                return QBrush(Qt::NoBrush);
            QBrush b(*image);
            b.setTransform(f.matrix);
            return b;
        }
        }
        return QBrush(Qt::NoBrush);
    }

    void drawShape(QPainter& p, const Shape& shape, const QTransform& t, const ColorTransform& cx)
    {
        const double scale = std::sqrt(std::abs(t.determinant()));
        for (const ShapeLayer& layer : shape.layers) {
            for (const auto& [path, fill] : layer.fills) {
                const RenderCache::PathCost& c = cache_.costOf(path);
                // Fills come before lines in each layer; the first piece over budget ends the
                // whole shape.
                if (!spend(units(c.elements * kElementCost + crossings(c, t) * kCrossingCost)
                           + area(t.mapRect(path.boundingRect()))))
                    return;
                const QBrush b = brush(fill, cx);
                p.setTransform(t);
                p.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
                p.fillPath(path, b);
                ++cost_.drawn;
            }
            for (const auto& [path, line] : layer.lines) {
                // At least 1, so even a hairline widens the bounds by a pixel on each side and
                // adds to the stroke cost.
                const double half = std::max(line.width * scale, 1.0);
                const QRectF bounds = t.mapRect(path.boundingRect()).adjusted(-half, -half, half, half);
                const RenderCache::PathCost& c = cache_.costOf(path);
                if (!spend(units(c.elements * (kStrokeElementCost + 2 * half) + crossings(c, t) * kStrokeCrossingCost)
                           + area(bounds)))
                    return;
                QPen pen(cx.apply(line.color));
                // Lines narrower than a device pixel become cosmetic one-pixel pens, so they stay
                // visible at any scale.
                if (line.width * scale < 1) {
                    pen.setCosmetic(true);
                    pen.setWidthF(1);
                } else {
                    pen.setWidthF(line.width);
                }
                pen.setCapStyle(line.cap);
                pen.setJoinStyle(line.join);
                pen.setMiterLimit(line.miterLimit);
                p.setTransform(t);
                p.strokePath(path, pen);
                ++cost_.drawn;
            }
        }
    }

    QPainter& p_;
    const MovieData& movie_;
    QRect target_;
    RenderCache& cache_;
    qint64 budget_;
    FrameCost cost_;
};

// Per channel, what the transform makes of each of the 256 values (as ColorTransform::apply).
struct ChannelTables {
    // For example, mr 0.5 and ar 10 map the value 200 to 110, and results are clamped to 0 through
    // 255.
    std::array<std::array<quint8, 256>, 4> t;

    explicit ChannelTables(const ColorTransform& cx)
    {
        const double m[4] = {cx.mr, cx.mg, cx.mb, cx.ma};
        const double a[4] = {cx.ar, cx.ag, cx.ab, cx.aa};
        for (int c = 0; c < 4; ++c)
            for (int v = 0; v < 256; ++v)
                t[c][v] = quint8(std::clamp(std::lround(v * m[c] + a[c]), 0L, 255L));
    }
};

} // namespace

const RenderCache::PathCost& RenderCache::costOf(const QPainterPath& path)
{
    // Keyed by the path object's address, so a path is measured once and its cost is reused every
    // frame.
    const void* key = &path;
    auto it = paths_.find(key);
    if (it == paths_.end())
        it = paths_.emplace(key, measure(path)).first;
    return it->second;
}

RenderCache::Key RenderCache::keyOf(const QImage& image, const ColorTransform& cx)
{
    // Transforms that differ by less than 1/4096 (a tenth of a level at most) share an entry.
    const auto q = [](double v) { return quantized(v, 4096); };
    return {image.cacheKey(), q(cx.mr), q(cx.mg), q(cx.mb), q(cx.ma), q(cx.ar), q(cx.ag), q(cx.ab), q(cx.aa)};
}

const QImage* RenderCache::find(const QImage& image, const ColorTransform& cx)
{
    const auto it = index_.find(keyOf(image, cx));
    if (it == index_.end())
        return nullptr;
    // A hit moves to the front, so the back always holds the least recently used entry.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &entries_.front().image;
}

void RenderCache::makeRoom(qint64 pixels)
{
    // Evicts from the back until the new image fits or the cache is empty; an image over 16M
    // pixels still goes into the emptied cache.
    while (!entries_.empty() && pixels_ + pixels > kCachePixels) {
        pixels_ -= qint64(entries_.back().image.width()) * entries_.back().image.height();
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

const QImage& RenderCache::insert(const QImage& image, const ColorTransform& cx)
{
    const Key key = keyOf(image, cx);
    const qint64 pixels = qint64(image.width()) * image.height();
    makeRoom(pixels);
    entries_.push_front({key, transformedImage(image, cx)});
    index_[key] = entries_.begin();
    pixels_ += pixels;
    return entries_.front().image;
}

const RenderCache::Picture* RenderCache::findPicture(const PictureKey& key)
{
    const auto it = pictureIndex_.find(key);
    if (it == pictureIndex_.end())
        return nullptr;
    pictures_.splice(pictures_.begin(), pictures_, it->second);
    return &pictures_.front().picture;
}

const RenderCache::Picture& RenderCache::insertPicture(const PictureKey& key, Picture picture)
{
    const auto size = [](const QImage& image) { return qint64(image.width()) * image.height(); };
    // The same policy as makeRoom, with its own pixel limit for pictures.
    while (!pictures_.empty() && picturePixels_ + size(picture.image) > kPicturePixels) {
        picturePixels_ -= size(pictures_.back().picture.image);
        pictureIndex_.erase(pictures_.back().key);
        pictures_.pop_back();
    }
    picturePixels_ += size(picture.image);
    pictures_.push_front({key, std::move(picture)});
    pictureIndex_[key] = pictures_.begin();
    return pictures_.front().picture;
}

bool RenderCache::seenBefore(const PictureKey& key)
{
    // Records the key for this frame and reports whether the frame before had it.
    seenNow_.insert(key);
    return seenLast_.contains(key);
}

void RenderCache::startFrame()
{
    // Keys from two frames ago are forgotten.
    seenLast_ = std::move(seenNow_);
    seenNow_.clear();
}

qint64 frameBudget(const QSize& target)
{
    // A negative size counts as zero, which leaves the base budget.
    return kWorkPerTargetPixel * std::max<qint64>(0, qint64(target.width()) * target.height()) + kBaseWork;
}

QTransform stageTransform(const QRectF& stage, const QSizeF& target, ScaleMode mode)
{
    // A stage with no area gives the identity.
    if (stage.width() <= 0 || stage.height() <= 0)
        return QTransform();
    double sx = target.width() / stage.width();
    double sy = target.height() / stage.height();
    if (mode == ScaleMode::ShowAll)
        sx = sy = std::min(sx, sy);
    else if (mode == ScaleMode::NoBorder)
        sx = sy = std::max(sx, sy);
    // A stage of 11000 x 8000 twips into 550 x 200 gives sx 0.05 and sy 0.025. Show all uses
    // 0.025, centred by dx = (550 - 275) / 2 = 137.5; no border uses 0.05 with dy = (200 - 400) /
    // 2 = -100; exact fit keeps both.
    const double dx = (target.width() - stage.width() * sx) / 2 - stage.left() * sx;
    const double dy = (target.height() - stage.height() * sy) / 2 - stage.top() * sy;
    return QTransform(sx, 0, 0, sy, dx, dy);
}

FrameCost renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode,
                      RenderCache& cache)
{
    const MovieData& movie = playback.movie();
    cache.startFrame();
    // The background covers the whole target before anything else is drawn; later drawing is
    // clipped to the target, and the final translation places the stage at the target's corner.
    painter.fillRect(target, movie.background);
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform stage =
        stageTransform(movie.stage, target.size(), mode) * QTransform::fromTranslate(target.left(), target.top());
    FrameRenderer renderer(painter, movie, target, cache);
    renderer.drawList(playback.root().displayList(), stage, ColorTransform());
    painter.restore();
    return renderer.cost();
}

FrameCost renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode)
{
    // A cache used for one frame only: seenLast_ is empty, so no picture is ever reused.
    RenderCache cache;
    return renderFrame(painter, playback, target, mode, cache);
}

QImage transformedImage(const QImage& image, const ColorTransform& cx)
{
    const ChannelTables tables(cx);
    // The tables are applied to straight, not premultiplied, channels; the result is converted
    // back to premultiplied.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] =
                qRgba(tables.t[0][qRed(c)], tables.t[1][qGreen(c)], tables.t[2][qBlue(c)], tables.t[3][qAlpha(c)]);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace zv::movie
