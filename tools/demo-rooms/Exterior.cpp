// The house front: façade, trim, shutters and door paintable; sky, garden and roof not.
#include "tools/demo-rooms/RoomDrawing.h"

#include <QRadialGradient>

#include <array>

namespace zv::demo {
namespace {

// Draws the front of a house in perspective onto a LayeredCanvas, in five styles that set its
// width, storeys, camera position, roof kind, windows per storey and roof colour. The world is in
// metres: x runs across the front with 0 at its middle, y rises from the ground, and z runs away
// from the camera, with the front wall on z = 0 and the house reaching back to kDepth.
// Exterior::draw paints sky, garden, house and planting in that order, each over what came before,
// then adds the demo mark and hands the canvas over. Only fills given a Surface index become
// paintable layers; everything else is scenery.
enum Surface { Facade, Trim, Shutters, Door };
// Gable slopes back from eaves in front of the wall to a ridge halfway down the depth; Flat has a
// parapet and no rise; FrontGable puts the triangle on the front wall itself.
enum class Roof { Gable, Flat, FrontGable };

struct Style {
    double width; // of the front
    // Sets wallTop: each storey is kStorey high above a 0.3 m plinth, so two storeys give 6.1 m.
    int storeys;
    double eyeX;     // the camera's offset from the front's middle; a side shows beyond ±width/2
    double distance; // from the camera to the front
    double focal;
    Roof roof;
    // Its parity also places the door: an odd count moves it off-centre (see doorAt).
    int windows; // per storey
    QRgb roofColour;
};

// Indexed by style − 1. A side wall shows when |eyeX| exceeds half the width: styles 1, 2, 4 and 5
// show one, style 3 (0.8 within ±4) does not.
const std::array<Style, 5> kStyles{{
    {9.0, 2, 6.5, 12.5, 600, Roof::Gable, 3, 0xff9a4a36},
    {11.0, 1, -6.5, 11.0, 560, Roof::Gable, 4, 0xff5a5e66},
    {8.0, 2, 0.8, 12.0, 620, Roof::Flat, 2, 0xff6a6a6a},
    {8.5, 2, -5.0, 12.5, 580, Roof::FrontGable, 2, 0xff7b4030},
    {10.0, 1, 7.0, 10.5, 560, Roof::FrontGable, 3, 0xff3f4650},
}};

// Kept in the same order as the Surface enum, whose values are the layer indices passed to fill.
const QStringList kSurfaceNames{"facade", "trim", "shutters", "door"};

// Storey height in metres; the windows of storey n sit on a sill at n × kStorey + 0.3.
constexpr double kStorey = 2.9;
// How far the house runs back from the front; the side wall and the roof slopes end there.
constexpr double kDepth = 8.0;

class Exterior {
public:
    // The eye is 1.6 m up and distance in front of the wall, at negative z. Pixel offsets scale as
    // focal / (z − eye z), as the bush sizes show. Centring x on 400 + focal·eyeX/distance brings
    // x = 0 on the wall to the middle: style 1 gives 600 × 6.5 / 12.5 = 312, so centre x is 712.
    // The horizon sits at 0.64 of the height, 384 px.
    explicit Exterior(const Style& style) : s_(style), canvas_(RoomSize, kSurfaceNames, QColor(170, 200, 230))
    {
        cam_.eye = QVector3D(float(s_.eyeX), 1.6f, float(-s_.distance));
        cam_.focal = s_.focal;
        // A shifted lens: the front's middle stays in the middle of the picture.
        cam_.centre = QPointF(RoomSize.width() / 2.0 + s_.focal * s_.eyeX / s_.distance, RoomSize.height() * 0.64);
    }

    // Rvalue-qualified because it moves canvas_ into finish, so each Exterior draws one picture.
    RoomPicture draw() &&
    {
        sky();
        garden();
        house();
        planting();
        DrawDemoMark(canvas_);
        return std::move(canvas_).finish();
    }

private:
    double left() const { return -s_.width / 2; }
    double right() const { return s_.width / 2; }
    // Eaves height: storeys × 2.9 plus the 0.3 m plinth, for example 6.1 m with two storeys.
    double wallTop() const { return s_.storeys * kStorey + 0.3; }
    // A pitched roof rises 0.28 of the width above the eaves: 9 m wide gives 2.52 m, so the ridge
    // is at 8.62 m.
    double ridge() const { return wallTop() + (s_.roof == Roof::Flat ? 0.0 : s_.width * 0.28); }
    // The side wall the camera sees, or none.
    int sideSeen() const { return s_.eyeX > right() ? 1 : s_.eyeX < left() ? -1 : 0; }

    // The gradient runs from the top edge down to the horizon row, so the sky is palest where it
    // meets the ground. The clouds are translucent white ellipses added with shade, outside any
    // surface.
    void sky()
    {
        QPainterPath all;
        all.addRect(QRectF(QPointF(0, 0), QSizeF(RoomSize)));
        QLinearGradient gradient(0, 0, 0, cam_.centre.y());
        gradient.setColorAt(0, QColor(108, 160, 214));
        gradient.setColorAt(1, QColor(214, 230, 242));
        canvas_.fill(all, gradient);
        for (auto [x, y, r] : {std::tuple{140.0, 80.0, 46.0}, std::tuple{190.0, 90.0, 36.0},
                               std::tuple{600.0, 60.0, 40.0}, std::tuple{650.0, 70.0, 30.0}}) {
            QPainterPath cloud;
            cloud.addEllipse(QPointF(x, y), r * 1.6, r * 0.6);
            canvas_.shade(cloud, QColor(255, 255, 255, 120));
        }
    }

    void garden()
    {
        // The ground plane runs from half a metre in front of the eye out to z = 300, and is wide
        // enough to reach both picture edges.
        const QPainterPath ground = FlatQuad(cam_, 0, -200, 200, cam_.eye.z() + 0.5, 300);
        // The grass darkens from the projected far edge near the horizon to the bottom of the
        // picture.
        QLinearGradient grass(cam_(0, 0, 300), QPointF(0, RoomSize.height()));
        grass.setColorAt(0, QColor(128, 160, 96));
        grass.setColorAt(1, QColor(84, 128, 62));
        canvas_.fill(ground, grass);
        // A path from just in front of the camera to the door's x at the wall, narrowing from 1.4
        // m to 1.2 m.
        const double door = doorAt();
        canvas_.fill(Polygon(cam_, {QVector3D(float(door - 0.7), 0, float(cam_.eye.z() + 1)),
                                    QVector3D(float(door + 0.7), 0, float(cam_.eye.z() + 1)),
                                    QVector3D(float(door + 0.6), 0, 0), QVector3D(float(door - 0.6), 0, 0)}),
                     QColor(196, 186, 170));
    }

    // With an odd count the middle window falls on x = 0, so the door moves to a fifth of the
    // width from the left: style 1 gives −4.5 + 1.8 = −2.7. With an even count x = 0 lies free
    // between windows.
    double doorAt() const { return s_.windows % 2 == 1 ? left() + s_.width * 0.2 : 0.0; }
    // Window centres along the front for one storey, leaving room for the door downstairs.
    std::vector<double> windowColumns(int storey) const
    {
        std::vector<double> columns;
        const double step = s_.width / s_.windows;
        for (int i = 0; i < s_.windows; ++i) {
            const double x = left() + step * (i + 0.5);
            // Ground-floor columns within 1.2 m of the door are dropped. Style 1 has columns −3, 0
            // and 3, and −3 lies 0.3 from the door at −2.7, so only two windows go downstairs.
            if (storey == 0 && std::abs(x - doorAt()) < 1.2)
                continue;
            columns.push_back(x);
        }
        return columns;
    }

    // The side wall is drawn first so that the front, drawn next, covers their shared corner.
    void house()
    {
        const double top = wallTop(), l = left(), r = right();
        const int side = sideSeen();
        // Only a side in view gets a wall, a gable end under Gable roofs, and one window halfway
        // back.
        if (side != 0) {
            const double x = side > 0 ? r : l;
            canvas_.fill(SideQuad(cam_, x, 0, top, 0, kDepth), Neutral(cam_(x, top, 0), cam_(x, 0, kDepth), 222, 198),
                         Facade);
            if (s_.roof == Roof::Gable)
                canvas_.fill(
                    Polygon(cam_, {QVector3D(float(x), float(top), 0), QVector3D(float(x), float(top), float(kDepth)),
                                   QVector3D(float(x), float(ridge()), float(kDepth / 2))}),
                    Neutral(cam_(x, ridge(), kDepth / 2), cam_(x, top, 0), 224, 206), Facade);
            // z is the side window's centre along the wall. Its trim is 1.4 m wide and the glass
            // sits 0.1 m inside it.
            const double z = kDepth / 2;
            canvas_.fill(SideQuad(cam_, x, 1.0, 2.3, z - 0.7, z + 0.7), QColor(242, 241, 236), Trim);
            canvas_.fill(SideQuad(cam_, x, 1.1, 2.2, z - 0.6, z + 0.6), glass(cam_(x, 2.2, z), cam_(x, 1.1, z)));
        }
        QPainterPath front = FrontQuad(cam_, 0, l, r, 0, top);
        // For FrontGable the triangle up to the ridge joins the wall rectangle, and simplified
        // merges both into one outline so a single gradient and a single facade fill cover them.
        if (s_.roof == Roof::FrontGable)
            front.addPath(Polygon(cam_, {QVector3D(float(l), float(top), 0), QVector3D(float(r), float(top), 0),
                                         QVector3D(0, float(ridge()), 0)}));
        canvas_.fill(front.simplified(), Neutral(cam_(0, ridge(), 0), cam_(0, 0, 0), 246, 222), Facade);
        // Darkens the lowest half metre of the front toward the ground.
        canvas_.shade(FrontQuad(cam_, 0, l, r, 0, 0.5), Glow(cam_(0, 0.5, 0), cam_(0, 0, 0), Qt::black, 0, 26));
        // Called after the facade so that the eaves and fascia lie over the top of the wall.
        roof();
        // Corner boards.
        canvas_.fill(FrontQuad(cam_, -0.01, l, l + 0.18, 0.3, top), QColor(244, 243, 238), Trim);
        canvas_.fill(FrontQuad(cam_, -0.01, r - 0.18, r, 0.3, top), QColor(240, 239, 234), Trim);
        // The plinth band, 0.3 m high across the front and not paintable. Its z of −0.01, like the
        // boards', places it just in front of the wall plane.
        canvas_.fill(FrontQuad(cam_, -0.01, l, r, 0, 0.3), QColor(150, 146, 140));
        // Sills start at 0.3 m for the ground floor and rise by 2.9 m per storey.
        for (int storey = 0; storey < s_.storeys; ++storey)
            for (double x : windowColumns(storey))
                window(x, storey * kStorey + 0.3);
        entrance();
    }

    // Dark at both ends and lighter in the middle, like a reflected band; top and bottom are the
    // projected ends of the pane.
    QLinearGradient glass(QPointF top, QPointF bottom) const
    {
        QLinearGradient gradient(top, bottom);
        gradient.setColorAt(0, QColor(70, 90, 110));
        gradient.setColorAt(0.5, QColor(130, 156, 176));
        gradient.setColorAt(1, QColor(60, 76, 92));
        return gradient;
    }

    void roof()
    {
        const QColor tiles = QColor::fromRgb(s_.roofColour);
        // The roof overhangs each side by 0.4 m.
        const double top = wallTop(), l = left() - 0.4, r = right() + 0.4;
        switch (s_.roof) {
        case Roof::Gable:
            // The slope runs from the eaves, 0.5 m in front of the wall and 0.1 m below its top,
            // to the ridge at half the depth; only this front slope is drawn.
            canvas_.fill(Polygon(cam_, {QVector3D(float(l), float(top - 0.1), -0.5f),
                                        QVector3D(float(r), float(top - 0.1), -0.5f),
                                        QVector3D(float(r), float(ridge()), float(kDepth / 2)),
                                        QVector3D(float(l), float(ridge()), float(kDepth / 2))}),
                         Glow(cam_(0, ridge(), kDepth / 2), cam_(0, top, -0.5), tiles, 255, 255));
            // Tile courses at fractions t of the slope, from 0.15 up to 0.9 in steps of 0.15. y
            // and z are interpolated along the same edge as the slope polygon.
            for (double t = 0.15; t < 1; t += 0.15) {
                const double y = top - 0.1 + t * (ridge() - top + 0.1), z = -0.5 + t * (kDepth / 2 + 0.5);
                Line(canvas_, cam_(l, y, z), cam_(r, y, z), tiles.darker(125), 1.2);
            }
            // Fascia trim along the roof's front edge.
            canvas_.fill(FrontQuad(cam_, -0.52, l, r, top - 0.3, top - 0.1), QColor(246, 245, 240), Trim);
            break;
        case Roof::Flat:
            // A parapet band 0.35 m high, set 0.3 m in from the overhang on each side.
            canvas_.fill(FrontQuad(cam_, -0.05, l + 0.3, r - 0.3, top, top + 0.35), QColor(244, 243, 238), Trim);
            canvas_.fill(FlatQuad(cam_, top + 0.35, l + 0.3, r - 0.3, -0.05, kDepth), tiles);
            break;
        case Roof::FrontGable: {
            // Apex and eaves stand 0.5 m in front of the wall and reach beyond the wall's
            // triangle, above it and below it.
            const QVector3D apex(0, float(ridge() + 0.15), -0.5f);
            const QVector3D eaveL(float(l), float(top - 0.25), -0.5f), eaveR(float(r), float(top - 0.25), -0.5f);
            const int side = sideSeen();
            // With a side in view, the near slope runs back from the eave on that side to the
            // ridge line at kDepth + 0.5.
            if (side != 0) {
                const float x = float(side > 0 ? r : l);
                canvas_.fill(
                    Polygon(cam_, {side > 0 ? eaveR : eaveL, QVector3D(x, float(top - 0.25), float(kDepth + 0.5)),
                                   QVector3D(0, float(ridge() + 0.15), float(kDepth + 0.5)), apex}),
                    tiles);
            }
            // The fascia boards along both slopes.
            QPainterPath fascia = Polygon(cam_, {eaveL, apex, eaveR, QVector3D(float(r), float(top - 0.05), -0.5f),
                                                 QVector3D(0, float(ridge() - 0.1), -0.5f),
                                                 QVector3D(float(l), float(top - 0.05), -0.5f)});
            // The outer edge (eave, apex, eave) and the inner edge through (0, ridge − 0.1) close
            // into one band of trim.
            canvas_.fill(fascia, QColor(246, 245, 240), Trim);
            break;
        }
        }
    }

    // sill is the storey floor. The frame spans sill + 0.7 to sill + 2.29 and extends 0.1 m beyond
    // the 1.24 m-wide glass on each side. Each later fill lies over the earlier ones at a slightly
    // smaller z, so the glass sits inside the frame and the bars cross the glass.
    void window(double x, double sill)
    {
        const double w = 0.62, h = 1.45;
        canvas_.fill(FrontQuad(cam_, -0.02, x - w - 0.1, x + w + 0.1, sill + 0.7, sill + 0.72 + h + 0.12),
                     QColor(246, 245, 240), Trim);
        canvas_.fill(FrontQuad(cam_, -0.03, x - w, x + w, sill + 0.8, sill + 0.8 + h),
                     glass(cam_(x, sill + 0.8 + h, 0), cam_(x, sill + 0.8, 0)));
        canvas_.fill(FrontQuad(cam_, -0.04, x - 0.03, x + 0.03, sill + 0.8, sill + 0.8 + h), QColor(244, 243, 238),
                     Trim);
        // A horizontal bar 0.7 m above the bottom of the glass.
        canvas_.fill(FrontQuad(cam_, -0.04, x - w, x + w, sill + 1.5, sill + 1.56), QColor(244, 243, 238), Trim);
        // The sill ledge, 0.16 m wider than the glass on each side.
        canvas_.fill(FrontQuad(cam_, -0.06, x - w - 0.16, x + w + 0.16, sill + 0.62, sill + 0.72),
                     QColor(236, 235, 230), Trim);
        // The left edges of the two 0.55 m shutters, each of which starts 0.02 m outside the
        // frame.
        for (double edge : {x - w - 0.12 - 0.55, x + w + 0.12}) {
            const QPainterPath shutter = FrontQuad(cam_, -0.05, edge, edge + 0.55, sill + 0.74, sill + 0.86 + h);
            canvas_.fill(shutter, Neutral(cam_(edge, sill + 0.86 + h, 0), cam_(edge, sill + 0.74, 0), 230, 210),
                         Shutters);
            // Slat lines every 0.12 m up the shutter, set 0.04 m in from its sides.
            for (double y = sill + 0.84; y < sill + 0.8 + h; y += 0.12)
                Line(canvas_, cam_(edge + 0.04, y, -0.05), cam_(edge + 0.51, y, -0.05), QColor(0, 0, 0, 40), 1.0);
        }
    }

    // The leaf starts at 0.3 m, level with the top of the step drawn below it.
    void entrance()
    {
        const double x = doorAt();
        canvas_.fill(FrontQuad(cam_, -0.03, x - 0.68, x + 0.68, 0.3, 2.62), QColor(244, 243, 238), Trim);
        const QPainterPath leaf = FrontQuad(cam_, -0.04, x - 0.52, x + 0.52, 0.3, 2.5);
        canvas_.fill(leaf, Neutral(cam_(x, 2.5, 0), cam_(x, 0.3, 0), 226, 204), Door);
        // Upper and lower panels on the leaf, shown as faint darker rectangles.
        for (auto [y0, y1] : {std::pair{1.55, 2.35}, std::pair{0.5, 1.35}})
            canvas_.shade(FrontQuad(cam_, -0.04, x - 0.38, x + 0.38, y0, y1), QColor(0, 0, 0, 18));
        QPainterPath knob;
        // The knob radius is fixed in pixels and does not scale with distance.
        knob.addEllipse(cam_(x + 0.38, 1.3, -0.04), 3.2, 3.2);
        canvas_.fill(knob, QColor(190, 160, 90));
        // A step 0.6 m deep and 0.3 m high: first its front face at z = −0.6, then its top at y =
        // 0.3.
        canvas_.fill(FrontQuad(cam_, -0.6, x - 0.9, x + 0.9, 0, 0.3), QColor(170, 166, 160));
        canvas_.fill(FlatQuad(cam_, 0.3, x - 0.9, x + 0.9, -0.6, 0), QColor(186, 182, 176));
    }

    void planting()
    {
        const double l = left(), r = right();
        // Bushes every 1.1 m along the front, skipping 1.3 m either side of the door so that the
        // path stays clear.
        for (double x = l + 0.6; x < r - 0.3; x += 1.1) {
            if (std::abs(x - doorAt()) < 1.3)
                continue;
            QPainterPath bush;
            const QPointF c = cam_(x, 0.5, -0.6);
            // Pixels per metre at the bushes' depth. Style 1 gives 600 / 11.9 ≈ 50, so each bush
            // has radii of about 31 × 25 px.
            const double scale = cam_.focal / (-0.6 - cam_.eye.z());
            bush.addEllipse(c, 0.62 * scale, 0.5 * scale);
            // The highlight sits up and to the left of the bush's centre.
            QRadialGradient leaves(c - QPointF(0.2 * scale, 0.2 * scale), 0.7 * scale);
            leaves.setColorAt(0, QColor(96, 150, 74));
            leaves.setColorAt(1, QColor(46, 90, 40));
            canvas_.fill(bush, leaves);
        }
    }

    // Refers to a row of kStyles, which outlives every Exterior.
    const Style& s_;
    LayeredCanvas canvas_;
    Camera cam_;
};

} // namespace

RoomPicture DrawExterior(int style)
{
    // style counts from 1. The index is not range-checked here, so callers must keep it within
    // 1..5.
    return Exterior(kStyles[size_t(style - 1)]).draw();
}

} // namespace zv::demo
