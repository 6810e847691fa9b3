#pragma once

#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/view/PicturePainter.h"
#include "platform/imaging/view/ViewGeometry.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Events.h"

#include <QImage>
#include <QLine>
#include <QPolygon>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace zv::imaging {

// The combine mode of a region marked by a drag, from the shift state at the release:
// Shift with the left button adds, Ctrl with the left button subtracts, anything else
// replaces the region.
int MarkingCombineMode(zv::ui::TShiftState shift);

// The visual imaging control: shows the current picture of its imaging control
// (ShownImage) fitted or zoomed, pans it by dragging, marks regions by dragging, outlines
// the region with marching ants and draws the polygon tool's rubber line over the picture.
//
// Mouse events come in the order of the imaging control: a press raises OnMouseDown; the
// release raises OnMouseUp, then OnClick (any button); the second press of a double click
// raises OnDblClick instead of OnMouseDown, and its release OnMouseUp without OnClick. The
// shift state of OnMouseUp holds the released button. A drag that marks a region ends in
// ShownImage().MarkRgn (so OnRgnChange) before OnMouseUp.
//
// Writing pixels of the shown picture: call invalidateBitmapRect with every rectangle that
// changed, and the next paint reduces only those again; without it a changed picture is
// reduced again as a whole. Nothing raised in a handler leaves the Qt event handlers.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    ImagingControl& ShownImage() { return control_; }
    const ImagingControl& ShownImage() const { return control_; }

    int PaintSizeMode() const { return geometry().mode(); }
    void SetPaintSizeMode(int mode);
    // Percent. Setting it switches to PAINTSIZEMODE_ZOOM, keeping the picture point in the
    // middle of the view.
    double PaintZoomFactor() const { return geometry().zoom(); }
    void SetPaintZoomFactor(double percent);
    // The client position of the picture's top-left corner.
    double DstLeft() const { return geometry().origin().x(); }
    double DstTop() const { return geometry().origin().y(); }
    void SetDstLeft(double left);
    void SetDstTop(double top);
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }
    // Zooms so that the client rectangle fills the view (at most MaxZoomToRect).
    void ZoomToRect(double left, double top, double width, double height);

    // The picture point at a client point, into ConvertX and ConvertY.
    void ClientToBitmap(double x, double y);
    double ConvertX() const { return convert_.x(); }
    double ConvertY() const { return convert_.y(); }
    QPointF clientToBitmap(QPointF client) const { return geometry().clientToBitmap(client); }
    QPointF bitmapToClient(QPointF bitmap) const { return geometry().bitmapToClient(bitmap); }

    // Dragging with the left button pans the picture while no region is being marked.
    bool AutoPan() const { return autoPan_; }
    void SetAutoPan(bool on) { autoPan_ = on; }

    // While false nothing is painted; turning it on repaints.
    bool EnablePaint() const { return enablePaint_; }
    void SetEnablePaint(bool on);
    // Repaints now; the rubber line goes.
    void ForceRepaint();
    void invalidateBitmapRect(const QRect& r);
    // What the view's own copies of the shown picture take, in bytes: its reductions (and
    // a converted copy of a picture whose format they do not take).
    qint64 PaintCopyBytes() const { return painter_.copyBytes(); }

    // Cursor numbers of the cursor table. MousePointer, when not 0, is shown instead of Cursor.
    zv::ui::TCursor Cursor() const { return cursor_; }
    void SetCursor(zv::ui::TCursor cursor);
    zv::ui::TCursor MousePointer() const { return mousePointer_; }
    void SetMousePointer(zv::ui::TCursor cursor);

    // RGNFRAME_ANIMATED outlines the region with marching ants; RGNFRAME_NONE shows none.
    int RgnFrameType() const { return frameType_; }
    void SetRgnFrameType(int type);

    // The polygon tool's rubber line (client coordinates), drawn inverting the picture
    // under it, after the path through the polygon points of ShownImage.
    void SetRubberLine(const QLine& line);
    void ClearRubberLine();

    zv::ui::TNotifyEvent OnClick;
    zv::ui::TNotifyEvent OnDblClick;
    zv::ui::TMouseEvent OnMouseDown;
    zv::ui::TMouseEvent OnMouseUp;
    zv::ui::TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Pan, Mark };
    struct Outline {
        std::shared_ptr<const Region> region; // held, so that its address names it
        double scale = 0.0;
        QPointF origin;
        QSize client;
        Region pixels;
        QImage ants;
    };

    const ViewGeometry& geometry() const;
    ViewGeometry& geometry();
    void geometryChanged();
    void paintView(QPainter& painter, const QRect& clip);
    void paintRubber(QPainter& painter) const;
    void updateOutline(bool step);
    QRect rubberBounds() const;
    QRect markBounds() const;
    void beginDrag(QPoint at);
    void dragTo(QPoint at);
    void endDrag(zv::ui::TShiftState shift);
    void applyCursor();

    ImagingControl control_;
    mutable ViewGeometry geometry_;
    PicturePainter painter_;
    QPointF convert_;
    bool autoPan_ = true;
    bool enablePaint_ = true;
    zv::ui::TCursor cursor_ = zv::ui::crDefault;
    zv::ui::TCursor mousePointer_ = zv::ui::crDefault;
    int frameType_ = RGNFRAME_NONE;
    QTimer antsTimer_;
    int antsPhase_ = 0;
    Outline outline_;
    std::optional<QLine> rubberLine_;

    Drag drag_ = Drag::None;
    QPoint dragLast_;
    QPolygon markClient_;      // the drag in client points
    bool secondPress_ = false; // the press was the second of a double click
};

} // namespace zv::imaging
