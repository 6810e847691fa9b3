#include "platform/movie/Renderer.h"

#include <algorithm>
#include <cmath>

namespace zv::movie {

namespace {

struct Mask {
    std::uint16_t lastDepth;
    QPainterPath path; // device space
};

class FrameRenderer {
public:
    FrameRenderer(QPainter& p, const MovieData& movie) : p_(p), movie_(movie) {}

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
            for (const Mask& m : masks) {
                p_.setTransform(QTransform());
                p_.setClipPath(m.path, Qt::IntersectClip);
            }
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

    void drawObject(const DisplayObject& obj, const QTransform& t, const ColorTransform& cx)
    {
        const Character* c = find(obj.character);
        if (!c)
            return;
        if (const auto* shape = std::get_if<Shape>(c)) {
            drawShape(*shape, t, cx);
        } else if (const auto* bitmap = std::get_if<Bitmap>(c)) {
            p_.setTransform(QTransform::fromScale(20, 20) * t);
            p_.drawImage(QPointF(0, 0), cx.isIdentity() ? bitmap->image : transformedImage(bitmap->image, cx));
        } else if (obj.sprite) {
            drawList(obj.sprite->displayList(), t, cx);
        }
    }

    void collectMask(const DisplayObject& obj, const QTransform& t, QPainterPath& out, int nesting)
    {
        const Character* c = find(obj.character);
        if (!c || nesting > kMaxSpriteNesting)
            return;
        if (const auto* shape = std::get_if<Shape>(c)) {
            for (const ShapeLayer& layer : shape->layers)
                for (const auto& fill : layer.fills)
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
        case FillStyle::Kind::Solid:
            return QBrush(cx.apply(f.color));
        case FillStyle::Kind::LinearGradient:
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
            if (!bitmap)
                return QBrush(Qt::NoBrush);
            QBrush b(cx.isIdentity() ? bitmap->image : transformedImage(bitmap->image, cx));
            b.setTransform(f.matrix);
            return b;
        }
        }
        return QBrush(Qt::NoBrush);
    }

    void drawShape(const Shape& shape, const QTransform& t, const ColorTransform& cx)
    {
        p_.setTransform(t);
        const double scale = std::sqrt(std::abs(t.determinant()));
        for (const ShapeLayer& layer : shape.layers) {
            for (const auto& [path, fill] : layer.fills) {
                if (!spend(path))
                    return;
                p_.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
                p_.fillPath(path, brush(fill, cx));
            }
            for (const auto& [path, line] : layer.lines) {
                if (!spend(path))
                    return;
                QPen pen(cx.apply(line.color));
                if (line.width * scale < 1) {
                    pen.setCosmetic(true);
                    pen.setWidthF(1);
                } else {
                    pen.setWidthF(line.width);
                }
                pen.setCapStyle(line.cap);
                pen.setJoinStyle(line.join);
                pen.setMiterLimit(line.miterLimit);
                p_.strokePath(path, pen);
            }
        }
    }

    // Path elements one frame may still draw, so that no movie can stall the window.
    bool spend(const QPainterPath& path)
    {
        budget_ -= path.elementCount();
        return budget_ >= 0;
    }

    QPainter& p_;
    const MovieData& movie_;
    qint64 budget_ = kMaxDrawnElementsPerFrame;
};

} // namespace

QTransform stageTransform(const QRectF& stage, const QSizeF& target, ScaleMode mode)
{
    if (stage.width() <= 0 || stage.height() <= 0)
        return QTransform();
    double sx = target.width() / stage.width();
    double sy = target.height() / stage.height();
    if (mode == ScaleMode::ShowAll)
        sx = sy = std::min(sx, sy);
    else if (mode == ScaleMode::NoBorder)
        sx = sy = std::max(sx, sy);
    const double dx = (target.width() - stage.width() * sx) / 2 - stage.left() * sx;
    const double dy = (target.height() - stage.height() * sy) / 2 - stage.top() * sy;
    return QTransform(sx, 0, 0, sy, dx, dy);
}

void renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode)
{
    const MovieData& movie = playback.movie();
    painter.fillRect(target, movie.background);
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform stage = stageTransform(movie.stage, target.size(), mode)
                             * QTransform::fromTranslate(target.left(), target.top());
    FrameRenderer(painter, movie).drawList(playback.root().displayList(), stage, ColorTransform());
    painter.restore();
}

QImage transformedImage(const QImage& image, const ColorTransform& cx)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = cx.apply(QColor::fromRgba(line[x])).rgba();
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace zv::movie
