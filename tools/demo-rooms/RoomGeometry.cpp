/*
 * Projects 3D polygons through a Camera into 2D paths and draws shaded boxes onto a LayeredCanvas.
 * Polygon projects each corner in turn and closes the path; each quad helper fixes one coordinate
 * and passes four corners to it in order. Box uses where the eye lies relative to the box to
 * choose which faces to fill, each in its own tone, fills the front face last and shades it. Line
 * draws on the picture alone and touches no mask.
 */
#include "tools/demo-rooms/RoomGeometry.h"

#include <QPainter>
#include <QPen>

namespace zv::demo {

QPainterPath Polygon(const Camera& camera, std::initializer_list<QVector3D> points)
{
    QPainterPath path;
    // The first point opens the subpath and every later one extends it.
    bool first = true;
    for (const QVector3D& p : points) {
        if (first)
            path.moveTo(camera(p));
        else
            path.lineTo(camera(p));
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath SideQuad(const Camera& camera, double x, double y0, double y1, double z0, double z1)
{
    return Polygon(camera, {QVector3D(x, y0, z0), QVector3D(x, y0, z1), QVector3D(x, y1, z1), QVector3D(x, y1, z0)});
}

QPainterPath FrontQuad(const Camera& camera, double z, double x0, double x1, double y0, double y1)
{
    return Polygon(camera, {QVector3D(x0, y0, z), QVector3D(x1, y0, z), QVector3D(x1, y1, z), QVector3D(x0, y1, z)});
}

QPainterPath FlatQuad(const Camera& camera, double y, double x0, double x1, double z0, double z1)
{
    return Polygon(camera, {QVector3D(x0, y, z0), QVector3D(x1, y, z0), QVector3D(x1, y, z1), QVector3D(x0, y, z1)});
}

QLinearGradient Neutral(QPointF from, QPointF to, int light, int dark)
{
    QLinearGradient gradient(from, to);
    // Blue sits 3 below red and green, so light 230 gives (230, 230, 227).
    gradient.setColorAt(0, QColor(light, light, light - 3));
    gradient.setColorAt(1, QColor(dark, dark, dark - 3));
    return gradient;
}

QLinearGradient Glow(QPointF from, QPointF to, QColor colour, int alphaFrom, int alphaTo)
{
    QLinearGradient gradient(from, to);
    colour.setAlpha(alphaFrom);
    gradient.setColorAt(0, colour);
    colour.setAlpha(alphaTo);
    gradient.setColorAt(1, colour);
    return gradient;
}

void Box(LayeredCanvas& canvas, const Camera& camera, QVector3D low, QVector3D high, QColor colour)
{
    const QVector3D& e = camera.eye;
    // Each pair of opposite faces fills at most one face, and only when the eye lies beyond that
    // face's plane. An eye level with the top, for example, draws neither top nor bottom. The
    // front face at low z is always filled.
    if (e.y() > high.y())
        canvas.fill(FlatQuad(camera, high.y(), low.x(), high.x(), low.z(), high.z()), colour.lighter(112));
    if (e.y() < low.y())
        canvas.fill(FlatQuad(camera, low.y(), low.x(), high.x(), low.z(), high.z()), colour.darker(125));
    if (e.x() < low.x())
        canvas.fill(SideQuad(camera, low.x(), low.y(), high.y(), low.z(), high.z()), colour.darker(108));
    if (e.x() > high.x())
        canvas.fill(SideQuad(camera, high.x(), low.y(), high.y(), low.z(), high.z()), colour.darker(118));
    const QPainterPath front = FrontQuad(camera, low.z(), low.x(), high.x(), low.y(), high.y());
    // Filled after the other faces so that it covers their edges. It keeps the default NoSurface,
    // so every face of a box cuts itself out of all surface masks.
    canvas.fill(front, colour);
    // A touch of shade towards the floor keeps boxes from looking flat.
    canvas.shade(front, Glow(camera(low.x(), high.y(), low.z()), camera(low.x(), low.y(), low.z()), Qt::black, 0, 40));
}

void Line(LayeredCanvas& canvas, QPointF from, QPointF to, QColor colour, double width)
{
    QPainter painter(&canvas.picture());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width));
    painter.drawLine(from, to);
}

} // namespace zv::demo
