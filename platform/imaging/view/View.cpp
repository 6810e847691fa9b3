/*
 * A Qt widget that shows the imaging control's picture through a ViewGeometry and a
 * PicturePainter, and turns mouse input into panning, region marking and handler calls. geometry()
 * refreshes client and picture size at each use; the setters change it and then ask for a repaint
 * through geometryChanged. A paint syncs the painter, fills the background outside the picture,
 * draws the picture, then the cached marching-ants outline and the inverted marking shape and
 * rubber line. A left drag starts at the press, follows moves and, at the release, marks a region
 * in picture pixels before OnMouseUp; each step runs in its own guarded call.
 */
#include "platform/imaging/view/View.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/view/RegionOutline.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::imaging {

using zv::ui::ShiftFlag;
using zv::ui::TMouseButton;
using zv::ui::TShiftState;

namespace {

// With AntsPhases 8, the dash pattern goes round once every 8 × 125 = 1000 ms.
constexpr int AntsIntervalMs = 125;
// The most points a free-hand drag keeps, as many as the control takes for a shape.
constexpr std::size_t MaxDragPoints = std::size_t(1) << 20;
// Picture points of a drag stay within this, far outside any picture.
constexpr double MaxDragCoordinate = double(1 << 24);

// Buttons other than these three return false, and the event handlers ignore them.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button)
{
    switch (qt) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; return true;
    case Qt::RightButton: button = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}

// Only the three mapped buttons reach this, so any other is the middle one.
ShiftFlag FlagOf(TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbLeft: return ShiftFlag::ssLeft;
    case TMouseButton::mbRight: return ShiftFlag::ssRight;
    default: return ShiftFlag::ssMiddle;
    }
}

QRect Grown(const QRect& r)
{
    // Two pixels of margin on each side; a null rectangle stays null, so a union with it is the
    // other rectangle.
    return r.isNull() ? r : r.adjusted(-2, -2, 2, 2);
}

} // namespace

int MarkingCombineMode(TShiftState shift)
{
    // Modifier keys and buttons are split so that other flags in the state are ignored.
    const TShiftState keys = shift & (ShiftFlag::ssShift | ShiftFlag::ssCtrl | ShiftFlag::ssAlt);
    const TShiftState buttons = shift & (ShiftFlag::ssLeft | ShiftFlag::ssRight | ShiftFlag::ssMiddle);
    // Both must match exactly: Shift+Ctrl with left, or Shift with left and right, replaces the
    // region.
    if (buttons == ShiftFlag::ssLeft && keys == ShiftFlag::ssShift)
        return L_RGN_OR;
    if (buttons == ShiftFlag::ssLeft && keys == ShiftFlag::ssCtrl)
        return L_RGN_ANDNOTRGN;
    return L_RGN_SET;
}

View::View(QWidget* parent) : QWidget(parent)
{
    // Move events then arrive with no button down, so OnMouseMove fires on hover too.
    setMouseTracking(true);
    // paintView covers every client pixel (background plus picture), so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    antsTimer_.setInterval(AntsIntervalMs);
    connect(&antsTimer_, &QTimer::timeout, this, [this] {
        zv::ui::guarded([this] {
            // A hidden or non-painting view skips the step, so no outline is rebuilt for it.
            if (enablePaint_ && isVisible())
                updateOutline(true);
        });
    });
    applyCursor();
}

View::~View() = default;

const ViewGeometry& View::geometry() const
{
    // Read at every call, so the geometry is never stale after a resize or a new picture;
    // geometry_ is mutable for this.
    geometry_.setClientSize(size());
    geometry_.setPictureSize(control_.HasBitmap() ? control_.Bitmap().size() : QSize());
    return geometry_;
}

ViewGeometry& View::geometry()
{
    // Runs the same refresh, then hands out the mutable geometry.
    std::as_const(*this).geometry();
    return geometry_;
}

void View::geometryChanged()
{
    if (enablePaint_)
        update();
}

void View::SetPaintSizeMode(int mode)
{
    geometry().setMode(mode);
    geometryChanged();
}

void View::SetPaintZoomFactor(double percent)
{
    geometry().setZoom(percent);
    geometryChanged();
}

void View::SetDstLeft(double left)
{
    // Only x changes; y is kept.
    geometry().setOrigin(QPointF(left, geometry_.origin().y()));
    geometryChanged();
}

void View::SetDstTop(double top)
{
    geometry().setOrigin(QPointF(geometry_.origin().x(), top));
    geometryChanged();
}

void View::ZoomToRect(double left, double top, double width, double height)
{
    geometry().zoomToRect(QRectF(left, top, width, height));
    geometryChanged();
}

void View::ClientToBitmap(double x, double y)
{
    convert_ = clientToBitmap(QPointF(x, y));
}

void View::SetEnablePaint(bool on)
{
    enablePaint_ = on;
    if (on)
        update();
}

void View::ForceRepaint()
{
    rubberLine_.reset();
    if (enablePaint_)
        repaint();
}

void View::invalidateBitmapRect(const QRect& r)
{
    // Marked even while painting is off or r is empty, so the next sync still reduces the area.
    painter_.markDirty(r);
    if (!enablePaint_ || r.isEmpty())
        return;
    const ViewGeometry& g = geometry();
    // The exclusive corner (right + 1, bottom + 1) covers the last pixel whole: a 1×1 rectangle at
    // scale 4 becomes a 4×4 client rectangle.
    const QRectF client(g.bitmapToClient(r.topLeft()), g.bitmapToClient(QPointF(r.right() + 1, r.bottom() + 1)));
    update(Grown(client.toAlignedRect()));
}

void View::SetCursor(zv::ui::TCursor cursor)
{
    cursor_ = cursor;
    applyCursor();
}

void View::SetMousePointer(zv::ui::TCursor cursor)
{
    mousePointer_ = cursor;
    applyCursor();
}

void View::applyCursor()
{
    // MousePointer wins whenever it is not crDefault.
    setCursor(zv::ui::CursorShape(mousePointer_ != zv::ui::crDefault ? mousePointer_ : cursor_));
}

void View::SetRgnFrameType(int type)
{
    // Any other value throws before anything changes.
    if (type != RGNFRAME_NONE && type != RGNFRAME_ANIMATED)
        throw ImagingError("Invalid region frame type");
    frameType_ = type;
    if (type == RGNFRAME_ANIMATED)
        antsTimer_.start();
    else
        antsTimer_.stop();
    // The outline is built or cleared at once, not at the next timer step.
    updateOutline(false);
}

void View::updateOutline(bool step)
{
    // The old bounds are kept so that the previous outline's area is repainted too.
    const QRect old = outline_.pixels.bounds();
    std::shared_ptr<const Region> shown;
    // With no frame or no picture, shown stays null and the outline empties.
    if (frameType_ == RGNFRAME_ANIMATED && control_.HasBitmap())
        shown = control_.Bitmap().sharedRegion();
    const ViewGeometry& g = geometry();
    // A new region object, zoom, pan or widget size recomputes the outline over the whole client
    // rectangle.
    const bool same = shown == outline_.region && g.scale() == outline_.scale && g.paintOrigin() == outline_.origin
                      && size() == outline_.client;
    if (!same) {
        outline_.region = shown;
        outline_.scale = g.scale();
        outline_.origin = g.paintOrigin();
        outline_.client = size();
        outline_.pixels = shown ? ClientOutline(*shown, g, rect()) : Region();
    }
    if (step)
        antsPhase_ = (antsPhase_ + 1) % AntsPhases;
    // Nothing changed and no step: the ants image is still current.
    if (same && !step)
        return;
    // Rebuilt on a step too, since the phase moves the dashes.
    outline_.ants = AntsImage(outline_.pixels, antsPhase_);
    if (enablePaint_)
        update(old | outline_.pixels.bounds());
}

void View::SetRubberLine(const QLine& line)
{
    const QRect old = rubberBounds();
    rubberLine_ = line;
    if (enablePaint_)
        update(old | rubberBounds());
}

void View::ClearRubberLine()
{
    const QRect old = rubberBounds();
    rubberLine_.reset();
    if (enablePaint_)
        update(old);
}

QRect View::rubberBounds() const
{
    // rubberBounds also takes in the polygon path points, because paintRubber draws them.
    if (!rubberLine_)
        return QRect();
    QPolygon points;
    points << rubberLine_->p1() << rubberLine_->p2();
    for (int i = 0; i < control_.PolygonSize(); ++i)
        points << bitmapToClient(QPointF(control_.PolygonX(i), control_.PolygonY(i))).toPoint();
    return Grown(points.boundingRect());
}

QRect View::markBounds() const
{
    return drag_ == Drag::Mark ? Grown(markClient_.boundingRect()) : QRect();
}

void View::paintEvent(QPaintEvent* event)
{
    zv::ui::guarded([&] {
        if (!enablePaint_)
            return;
        QPainter painter(this);
        paintView(painter, event->rect());
    });
}

void View::paintView(QPainter& painter, const QRect& clip)
{
    const Picture& picture = control_.Bitmap();
    const ViewGeometry& g = geometry();
    // Synced before drawing, so dirty rectangles and new pixels reach the reductions.
    painter_.sync(picture);
    QRect covered; // client pixels the picture covers whole
    if (!picture.isNull()) {
        const QRectF r = g.paintedRect();
        // Only pixels the picture fully covers: painted left 10.4 and right 20.6 give columns 11
        // to 19.
        covered = QRect(QPoint(int(std::ceil(r.left())), int(std::ceil(r.top()))),
                        QPoint(int(std::floor(r.right())) - 1, int(std::floor(r.bottom())) - 1));
    }
    // Partly covered edge pixels get the background first, then the picture drawn over it.
    for (const QRect& r : QRegion(clip) - QRegion(covered))
        painter.fillRect(r, palette().window());
    painter_.paint(painter, picture, g, clip);

    // Brings the outline up to date with any geometry change since the last step.
    updateOutline(false);
    if (!outline_.ants.isNull())
        painter.drawImage(outline_.pixels.bounds().topLeft(), outline_.ants);

    // Lines invert the pixels under them, so they show on any colour whatever the pen's colour.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setBrush(Qt::NoBrush);
    // The shape needs the press point and at least one moved point.
    if (drag_ == Drag::Mark && markClient_.size() > 1) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The first and last points span the box; normalized handles drags up or to the left.
        const QRect box = QRect(markClient_.first(), markClient_.last()).normalized();
        switch (control_.RgnMarkingMode()) {
        case RGNMARK_RECT: painter.drawRect(box); break;
        case RGNMARK_ROUNDRECT: painter.drawRoundedRect(box, box.width() / 8.0, box.height() / 8.0); break;
        case RGNMARK_ELLIPSE: painter.drawEllipse(box); break;
        default: painter.drawPolyline(markClient_); break;
        }
    }
    if (rubberLine_)
        paintRubber(painter);
}

void View::paintRubber(QPainter& painter) const
{
    painter.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
    QPolygon path;
    for (int i = 0; i < control_.PolygonSize(); ++i)
        path << bitmapToClient(QPointF(control_.PolygonX(i), control_.PolygonY(i))).toPoint();
    if (path.size() > 1)
        painter.drawPolyline(path);
    painter.drawLine(*rubberLine_);
}

void View::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const QPoint at = event->position().toPoint();
    const TShiftState shift = zv::ui::ShiftStateOf(*event);
    // A new press starts a fresh click.
    secondPress_ = false;
    zv::ui::guarded([&] {
        if (button == TMouseButton::mbLeft)
            beginDrag(at);
    });
    zv::ui::guarded([&] {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, at.x(), at.y());
    });
}

void View::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    // Qt sends this in place of the second press, so no drag begins and OnMouseDown is not raised;
    // the flag suppresses OnClick at its release.
    secondPress_ = true;
    zv::ui::guarded([&] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

void View::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const QPoint at = event->position().toPoint();
    // The released button is added so that OnMouseUp and MarkingCombineMode see it, e.g. left for
    // Shift-add.
    const TShiftState shift = zv::ui::ShiftStateOf(*event) | FlagOf(button);
    const bool click = !secondPress_;
    secondPress_ = false;
    zv::ui::guarded([&] {
        if (button == TMouseButton::mbLeft && drag_ != Drag::None) {
            // The release point joins the drag before it ends.
            dragTo(at);
            endDrag(shift);
        }
    });
    zv::ui::guarded([&] {
        if (OnMouseUp)
            OnMouseUp(this, button, shift, at.x(), at.y());
    });
    zv::ui::guarded([&] {
        if (click && OnClick)
            OnClick(this);
    });
    // A region the handlers made (the wand) is outlined now, not at the next step of the ants.
    zv::ui::guarded([&] { updateOutline(false); });
}

void View::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TShiftState shift = zv::ui::ShiftStateOf(*event);
    // Does nothing unless a drag is under way.
    zv::ui::guarded([&] { dragTo(at); });
    zv::ui::guarded([&] {
        if (OnMouseMove)
            OnMouseMove(this, shift, at.x(), at.y());
    });
}

void View::beginDrag(QPoint at)
{
    // Reset first, so a press with no picture starts no drag.
    drag_ = Drag::None;
    if (!control_.HasBitmap())
        return;
    // Marking takes precedence over auto-pan.
    if (control_.RgnMarkingMode() != RGNMARK_NONE) {
        drag_ = Drag::Mark;
        markClient_ = QPolygon() << at;
    } else if (autoPan_) {
        drag_ = Drag::Pan;
    }
    dragLast_ = at;
}

void View::dragTo(QPoint at)
{
    if (drag_ == Drag::Pan) {
        // A move from (10,10) to (13,8) pans by (3,−2).
        const QPoint delta = at - dragLast_;
        dragLast_ = at;
        if (!delta.isNull()) {
            geometry().panBy(delta);
            geometryChanged();
        }
        return;
    }
    // A repeated point adds nothing and repaints nothing.
    if (drag_ != Drag::Mark || at == markClient_.last())
        return;
    const QRect old = markBounds();
    // Free hand keeps every point up to MaxDragPoints and drops later ones; the other modes keep
    // only the press point and the current point.
    if (control_.RgnMarkingMode() == RGNMARK_FREEHAND) {
        if (std::size_t(markClient_.size()) < MaxDragPoints)
            markClient_ << at;
    } else {
        markClient_.resize(2);
        markClient_[1] = at;
    }
    if (enablePaint_)
        update(old | markBounds());
}

void View::endDrag(TShiftState shift)
{
    const Drag drag = drag_;
    // Cleared before MarkRgn, so markBounds and paint see no drag any more.
    drag_ = Drag::None;
    if (drag != Drag::Mark)
        return;
    // Erases the shape drawn on screen.
    if (enablePaint_)
        update(Grown(markClient_.boundingRect()));
    const QPolygon client = std::exchange(markClient_, QPolygon());
    if (client.size() < 2)
        return; // a click without a drag marks nothing
    const ViewGeometry& g = geometry();
    std::vector<QPoint> points;
    points.reserve(std::size_t(client.size()));
    for (const QPoint& c : client) {
        // The picture pixel under the client pixel's centre.
        const QPointF b = g.clientToBitmap(QPointF(c) + QPointF(0.5, 0.5));
        // E.g. client (5,5) at scale 2 with origin 0: the centre 5.5 maps to 2.75, so pixel 2; the
        // clamp keeps far-off points within int.
        const QPoint p(int(std::clamp(std::floor(b.x()), -MaxDragCoordinate, MaxDragCoordinate)),
                       int(std::clamp(std::floor(b.y()), -MaxDragCoordinate, MaxDragCoordinate)));
        // When zoomed in, neighbouring client pixels fall into the same picture pixel, so runs of
        // repeats are dropped.
        if (points.empty() || points.back() != p)
            points.push_back(p);
    }
    control_.MarkRgn(points, MarkingCombineMode(shift));
    // The new region is outlined at once.
    updateOutline(false);
}

} // namespace zv::imaging
