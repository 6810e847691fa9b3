#pragma once
// Perspective helpers shared by the interior and exterior drawings: a pinhole camera
// looking along +z (x to the right, y up, metres), quads and boxes in room coordinates.

#include "tools/demo-rooms/LayeredCanvas.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointF>
#include <QVector3D>

#include <initializer_list>

namespace zv::demo {

struct Camera {
    QVector3D eye;
    double focal = 560;
    QPointF centre{400, 300};

    QPointF operator()(double x, double y, double z) const
    {
        const double depth = z - eye.z();
        return {centre.x() + focal * (x - eye.x()) / depth, centre.y() - focal * (y - eye.y()) / depth};
    }
    QPointF operator()(const QVector3D& p) const { return (*this)(p.x(), p.y(), p.z()); }
};

// The projected polygon of points lying in front of the camera.
QPainterPath Polygon(const Camera& camera, std::initializer_list<QVector3D> points);

// A rectangle in the plane x = const, spanning y0..y1 and z0..z1.
QPainterPath SideQuad(const Camera& camera, double x, double y0, double y1, double z0, double z1);
// A rectangle in the plane z = const.
QPainterPath FrontQuad(const Camera& camera, double z, double x0, double x1, double y0, double y1);
// A rectangle in the plane y = const.
QPainterPath FlatQuad(const Camera& camera, double y, double x0, double x1, double z0, double z1);

// A grey from light at `from` to dark at `to`, slightly warm, as daylight leaves a surface.
QLinearGradient Neutral(QPointF from, QPointF to, int light, int dark);
// Transparent to `colour` with the given alpha, for soft light and shade.
QLinearGradient Glow(QPointF from, QPointF to, QColor colour, int alphaFrom, int alphaTo);

// Draws the faces of an axis-aligned box that face the camera, lit from above and the left.
void Box(LayeredCanvas& canvas, const Camera& camera, QVector3D low, QVector3D high, QColor colour);

// A straight line in the picture only (joints, planks, slats).
void Line(LayeredCanvas& canvas, QPointF from, QPointF to, QColor colour, double width = 1.0);

} // namespace zv::demo
