#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace zv::imaging {

enum PaintSizeMode : int {
    PAINTSIZEMODE_FIT = 3,  // the whole picture, as large as the view allows
    PAINTSIZEMODE_ZOOM = 4, // at PaintZoomFactor
};

// The zoom beyond which a zoom to a rectangle does not go.
constexpr double MaxZoomToRect = 1600.0;

// Where a view paints its picture: the scale and the client position of the picture's
// top-left corner (the origin). A picture narrower (or lower) than the view is centred in
// it; a larger one always covers the view, so moving it stops at its edges. Every change
// keeps that rule.
class ViewGeometry {
public:
    int mode() const { return mode_; }
    // Fitting enlarges a small picture too; switching to zoom keeps the fitted scale.
    void setMode(int mode);

    double zoom() const { return scale_ * 100.0; } // percent
    double scale() const { return scale_; }        // client pixels per picture pixel
    // Switches to zoom mode; the picture point in the middle of the view stays there.
    void setZoom(double percent);

    // In whole client pixels, so that 100 % is a copy and clicks map to the pixel painted
    // under them.
    QPointF origin() const { return origin_; }
    void setOrigin(QPointF origin);
    // Where the picture is painted: the origin.
    QPointF paintOrigin() const;
    void panBy(QPointF delta);

    QSize clientSize() const { return client_; }
    void setClientSize(QSize size);
    QSize pictureSize() const { return picture_; }
    void setPictureSize(QSize size);

    // Zooms so that the client rectangle fills the view, its middle in the view's middle.
    void zoomToRect(const QRectF& client);

    QPointF clientToBitmap(QPointF client) const;
    QPointF bitmapToClient(QPointF bitmap) const;
    // The painted picture in client coordinates.
    QRectF paintedRect() const;

private:
    void refit();
    void normalise();

    int mode_ = PAINTSIZEMODE_FIT;
    double scale_ = 1.0;
    QPointF origin_;
    QSize client_;
    QSize picture_;
};

} // namespace zv::imaging
