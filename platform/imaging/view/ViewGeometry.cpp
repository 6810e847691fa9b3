/*
 * Keeps a picture's scale and top-left client position, and after every change re-places that
 * position so that, along each axis, a picture smaller than the client is centred and a larger one
 * covers it. Every setter ends in normalise, either directly or through refit, which in fit mode
 * first works out the scale again from both sizes. Zoom changes first find the picture point to
 * keep (the view's middle or a rectangle's centre), then change the scale and put that point at
 * the client's middle.
 */
#include "platform/imaging/view/ViewGeometry.h"

#include "platform/imaging/ImagingError.h"

#include <algorithm>
#include <cmath>

namespace zv::imaging {

namespace {

// Beyond this the client coordinates of a large picture lose their precision.
constexpr double MaxZoom = 1e6;

// A picture 200 wide in a client 400 wide is placed at 100. A picture 1000 wide has its origin
// clamped into [-600, 0], so neither of its edges comes inside the client.
double Placed(double origin, double extent, int client)
{
    if (extent <= client)
        return (client - extent) / 2.0;
    return std::clamp(origin, client - extent, 0.0);
}

} // namespace

void ViewGeometry::setMode(int mode)
{
    if (mode != PAINTSIZEMODE_FIT && mode != PAINTSIZEMODE_ZOOM)
        throw ImagingError("Invalid paint size mode");
    mode_ = mode;
    if (mode_ == PAINTSIZEMODE_FIT)
        refit();
}

void ViewGeometry::setZoom(double percent)
{
    if (!std::isfinite(percent) || percent <= 0.0 || percent > MaxZoom)
        throw ImagingError("Invalid zoom factor");
    const QPointF middle(client_.width() / 2.0, client_.height() / 2.0);
    // Found with the old scale and origin; once scale_ changes, the same client point would name a
    // different picture point.
    const QPointF anchor = clientToBitmap(middle);
    mode_ = PAINTSIZEMODE_ZOOM;
    scale_ = percent / 100.0;
    origin_ = middle - anchor * scale_;
    normalise();
}

void ViewGeometry::setOrigin(QPointF origin)
{
    origin_ = origin;
    normalise();
}

QPointF ViewGeometry::paintOrigin() const
{
    return origin_;
}

void ViewGeometry::panBy(QPointF delta)
{
    setOrigin(origin_ + delta);
}

void ViewGeometry::setClientSize(QSize size)
{
    if (size == client_)
        return;
    client_ = size;
    // In fit mode a new size means a new scale, so the scale is worked out again rather than only
    // re-placed.
    mode_ == PAINTSIZEMODE_FIT ? refit() : normalise();
}

void ViewGeometry::setPictureSize(QSize size)
{
    if (size == picture_)
        return;
    picture_ = size;
    mode_ == PAINTSIZEMODE_FIT ? refit() : normalise();
}

void ViewGeometry::zoomToRect(const QRectF& client)
{
    if (!(client.width() > 0.0) || !(client.height() > 0.0) || picture_.isEmpty() || client_.isEmpty())
        return;
    const QPointF anchor = clientToBitmap(client.center());
    // Takes the smaller ratio so the whole rectangle fits: 100 x 50 in a 400 x 400 view gives
    // min(4, 8) = 4.
    const double enlarge = std::min(client_.width() / client.width(), client_.height() / client.height());
    const QPointF middle(client_.width() / 2.0, client_.height() / 2.0);
    mode_ = PAINTSIZEMODE_ZOOM;
    scale_ = std::min(scale_ * enlarge, MaxZoomToRect / 100.0);
    origin_ = middle - anchor * scale_;
    normalise();
}

QPointF ViewGeometry::clientToBitmap(QPointF client) const
{
    return (client - origin_) / scale_;
}

QPointF ViewGeometry::bitmapToClient(QPointF bitmap) const
{
    return bitmap * scale_ + origin_;
}

QRectF ViewGeometry::paintedRect() const
{
    if (picture_.isEmpty())
        return QRectF(paintOrigin(), QSizeF(0, 0));
    return QRectF(paintOrigin(), QSizeF(picture_) * scale_);
}

void ViewGeometry::refit()
{
    scale_ = 1.0;
    if (!picture_.isEmpty() && !client_.isEmpty())
        scale_ = std::min(double(client_.width()) / picture_.width(), double(client_.height()) / picture_.height());
    normalise();
}

void ViewGeometry::normalise()
{
    const QSizeF extent = picture_.isEmpty() ? QSizeF(0, 0) : QSizeF(picture_) * scale_;
    // Whole client pixels: the picture is painted there, and a click must map back to the
    // pixel painted under it (a half-pixel origin put clicks on the neighbouring pixel).
    origin_ = QPointF(std::round(Placed(origin_.x(), extent.width(), client_.width())),
                      std::round(Placed(origin_.y(), extent.height(), client_.height())));
}

} // namespace zv::imaging
