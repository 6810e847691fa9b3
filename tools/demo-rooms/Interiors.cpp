// The six interiors: a box room seen from inside, its walls, back (feature) wall, ceiling
// and door paintable; floor, windows and furniture are not.
#include "tools/demo-rooms/RoomDrawing.h"

#include <QRadialGradient>

#include <array>

namespace zv::demo {
namespace {

// Draws the inside of a box room in perspective for room types 3 to 8, in five styles that vary
// the room size, camera, window and door placement, floor and furniture layout. Coordinates are in
// metres: x runs from the left wall at 0 to the right wall at the width, y from the floor to
// kHeight, and z from kNear just ahead of the eye to the back wall at the depth. Interior::draw
// lays down the shell, floor and light first, then the wall finishes, openings, furniture and
// lamp, each drawn over what came before. Only fills given a Surface index become paintable
// layers. The room type chooses the extra wall finish and the furniture set.
enum Surface { Walls, FeatureWall, Ceiling, Door };
// Where a window or door goes: Left and Right are the walls at x = 0 and x = width, and Back is at
// z = depth.
enum class Wall { Left, Back, Right };
enum class Floor { Oak, Tiles, Walnut, Carpet, Checks };

// Ceiling height in metres, the same in every style.
constexpr double kHeight = 2.7;
// The eye stands 1 m in front of z = 0.
constexpr double kEyeZ = -1.0;
// The room's near edge lies 0.25 m ahead of the eye, so the depth from the eye, which perspective
// divides by, never falls below 0.25 for anything drawn.
constexpr double kNear = kEyeZ + 0.25;

// What tells the five styles apart: room size, camera, window and door, floor, layout.
struct Style {
    double width, depth;
    double eyeX, eyeY, focal;
    Wall window;
    double windowAt; // along the wall: z on a side wall, x on the back wall
    Wall door;
    // Uses the same along-the-wall convention as windowAt, on the door's wall.
    double doorAt;
    Floor floor;
    bool mirror;  // furniture against the other side
    QRgb textile; // curtains, rugs, cushions
};

// Indexed by style − 1. In every row the eye's x lies inside the room's width.
const std::array<Style, 5> kStyles{{
    {5.0, 5.0, 2.5, 1.55, 470, Wall::Back, 3.4, Wall::Right, 3.0, Floor::Oak, false, 0xff5b7fa6},
    {4.6, 5.4, 1.7, 1.45, 500, Wall::Right, 4.0, Wall::Left, 3.0, Floor::Tiles, false, 0xffa65b5b},
    {5.4, 4.6, 3.6, 1.65, 460, Wall::Right, 2.6, Wall::Back, 1.0, Floor::Walnut, true, 0xff6e8f55},
    {4.8, 5.2, 2.1, 1.35, 480, Wall::Back, 1.3, Wall::Right, 3.3, Floor::Carpet, true, 0xffc08a3e},
    {5.2, 4.8, 3.0, 1.75, 450, Wall::Right, 2.8, Wall::Left, 3.2, Floor::Checks, false, 0xff7a5e99},
}};

// Kept in the same order as the Surface enum, whose values are the layer indices passed to fill.
const QStringList kSurfaceNames{"walls", "feature wall", "ceiling", "door"};

class Interior {
public:
    // The principal point is 10 px below the middle of the picture, at (400, 310). Unlike the
    // exterior there is no lens shift.
    Interior(int roomType, const Style& style)
        : roomType_(roomType), s_(style), canvas_(RoomSize, kSurfaceNames, QColor(230, 230, 226))
    {
        cam_.eye = QVector3D(float(s_.eyeX), float(s_.eyeY), float(kEyeZ));
        cam_.focal = s_.focal;
        cam_.centre = QPointF(RoomSize.width() / 2.0, RoomSize.height() / 2.0 + 10);
    }

    // Rvalue-qualified because it moves canvas_ into finish. Room types 3 and 4 add tiles or a
    // splashback right after the skirting, so the window and door are drawn over them.
    RoomPicture draw() &&
    {
        shell();
        floor();
        windowLight();
        skirting();
        if (roomType_ == 3)
            bathroomTiles();
        if (roomType_ == 4)
            kitchenWall();
        window();
        door();
        furnish();
        ceilingLamp();
        DrawDemoMark(canvas_);
        return std::move(canvas_).finish();
    }

private:
    double W() const { return s_.width; }
    double D() const { return s_.depth; }
    // x measured from the wall the furniture stands against.
    double X(double x) const { return s_.mirror ? W() - x : x; }
    // Mirrors both x bounds and returns the lower or the upper one, so a box keeps its low corner
    // below its high corner after mirroring. With width 5.4 and mirror set, the range 0..0.42
    // becomes 4.98..5.4.
    QVector3D P(double x0, double x1, double y, double z, bool low) const
    {
        const double a = X(x0), b = X(x1);
        return QVector3D(float(low ? std::min(a, b) : std::max(a, b)), float(y), float(z));
    }
    // Furniture coordinates go through P, so every box follows the style's mirror flag. Direct
    // fills and lines must call X themselves.
    void box(double x0, double x1, double y0, double y1, double z0, double z1, QColor colour)
    {
        Box(canvas_, cam_, P(x0, x1, y0, z0, true), P(x0, x1, y1, z1, false), colour);
    }
    QColor textile() const { return QColor::fromRgb(s_.textile); }

    // Ceiling, both side walls and the back wall, each a paintable surface filled with a Neutral
    // brush between two projected points of that surface. The left wall gets slightly lower
    // numbers (236/204) than the right (240/210).
    void shell()
    {
        const double w = W(), d = D(), h = kHeight;
        canvas_.fill(FlatQuad(cam_, h, 0, w, kNear, d), Neutral(cam_(w / 2, h, d), cam_(w / 2, h, kNear + 1), 244, 220),
                     Ceiling);
        canvas_.fill(SideQuad(cam_, 0, 0, h, kNear, d),
                     Neutral(cam_(0, h / 2, d), cam_(0, h / 2, kNear + 0.6), 236, 204), Walls);
        canvas_.fill(SideQuad(cam_, w, 0, h, kNear, d),
                     Neutral(cam_(w, h / 2, d), cam_(w, h / 2, kNear + 0.6), 240, 210), Walls);
        canvas_.fill(FrontQuad(cam_, d, 0, w, 0, h), Neutral(cam_(w / 2, h, d), cam_(w / 2, 0, d), 247, 226),
                     FeatureWall);
        // Soft shade in the corners, where less light reaches.
        for (double x : {0.0, w}) {
            // For each side corner of the back wall, a band 0.5 m wide runs inward from the
            // corner, shaded from alpha 28 at the corner down to 0.
            const QPointF corner = cam_(x, h / 2, d), inward = cam_(x + (x == 0 ? 0.5 : -0.5), h / 2, d);
            canvas_.shade(FrontQuad(cam_, d, std::min(x, x + (x == 0 ? 0.5 : -0.5)),
                                    std::max(x, x + (x == 0 ? 0.5 : -0.5)), 0, h),
                          Glow(corner, inward, Qt::black, 28, 0));
        }
        // A darker band along the top 0.4 m of the back wall, strongest at the ceiling.
        canvas_.shade(FrontQuad(cam_, d, 0, w, h - 0.4, h),
                      Glow(cam_(w / 2, h, d), cam_(w / 2, h - 0.4, d), Qt::black, 18, 0));
    }

    void floor()
    {
        const double w = W(), d = D();
        QColor base, joint;
        // Base and joint colours per floor. Carpet reuses its base as the joint colour, since it
        // draws no lines.
        switch (s_.floor) {
        case Floor::Oak:
            base = QColor(196, 160, 116);
            joint = QColor(150, 115, 78);
            break;
        case Floor::Walnut:
            base = QColor(122, 86, 60);
            joint = QColor(84, 58, 40);
            break;
        case Floor::Tiles:
            base = QColor(178, 178, 174);
            joint = QColor(140, 140, 136);
            break;
        case Floor::Carpet:
            base = QColor(150, 140, 128);
            joint = base;
            break;
        case Floor::Checks:
            base = QColor(214, 210, 200);
            joint = QColor(70, 70, 74);
            break;
        }
        const QPainterPath shape = FlatQuad(cam_, 0, 0, w, kNear, d);
        canvas_.fill(shape, base);
        // Darkens the floor, from nothing at the back wall up to alpha 60 toward the camera.
        canvas_.shade(shape, Glow(cam_(w / 2, 0, d), cam_(w / 2, 0, kNear + 0.5), Qt::black, 0, 60));
        switch (s_.floor) {
        case Floor::Oak:
        case Floor::Walnut:
            // Boards 0.18 m wide, running from the near edge to the back wall.
            for (double x = 0.18; x < w; x += 0.18)
                Line(canvas_, cam_(x, 0, kNear), cam_(x, 0, d), joint, 1.0);
            break;
        case Floor::Tiles:
            for (double x = 0.6; x < w; x += 0.6)
                Line(canvas_, cam_(x, 0, kNear), cam_(x, 0, d), joint, 1.2);
            // Tile rows are counted from the back wall, so a whole row meets the wall and any
            // partial row lies at the near edge.
            for (double z = d - 0.6; z > kNear; z -= 0.6)
                Line(canvas_, cam_(0, 0, z), cam_(w, 0, z), joint, 1.2);
            break;
        case Floor::Checks:
            // Squares of 0.5 m are counted from the left wall and from the back wall; a square is
            // dark when i + j is odd, and the last column and row are clamped to the room. Style
            // 5, which is 5.2 m wide, has 11 columns, the last only 0.2 m wide.
            for (int i = 0; i * 0.5 < w; ++i)
                for (int j = 0; d - j * 0.5 > kNear; ++j)
                    if ((i + j) % 2 == 1)
                        canvas_.fill(FlatQuad(cam_, 0, i * 0.5, std::min(w, (i + 1) * 0.5),
                                              std::max(kNear, d - (j + 1) * 0.5), d - j * 0.5),
                                     QColor(88, 88, 92));
            break;
        case Floor::Carpet: break;
        }
    }

    // Projects a point 1.5 m up at the window's middle. Back falls through to the final return.
    QPointF windowCentre() const
    {
        switch (s_.window) {
        case Wall::Left: return cam_(0, 1.5, s_.windowAt);
        case Wall::Right: return cam_(W(), 1.5, s_.windowAt);
        case Wall::Back: break;
        }
        return cam_(s_.windowAt, 1.5, D());
    }

    // Daylight falling in through the window.
    void windowLight()
    {
        // A warm glow 330 px in radius around the window, fading to nothing, laid over the whole
        // picture.
        QRadialGradient light(windowCentre(), 330);
        light.setColorAt(0, QColor(255, 252, 240, 46));
        light.setColorAt(1, QColor(255, 252, 240, 0));
        QPainterPath all;
        all.addRect(QRectF(QPointF(0, 0), QSizeF(RoomSize)));
        canvas_.shade(all, light);
    }

    // A 0.09 m board on each wall; the two side boards are darkened by different amounts.
    void skirting()
    {
        const QColor trim(236, 233, 226);
        canvas_.fill(SideQuad(cam_, 0, 0, 0.09, kNear, D()), trim.darker(106));
        canvas_.fill(SideQuad(cam_, W(), 0, 0.09, kNear, D()), trim.darker(110));
        canvas_.fill(FrontQuad(cam_, D(), 0, W(), 0, 0.09), trim);
    }

    // A rectangle on a wall: y0..y1 high, a0..a1 along the wall.
    QPainterPath onWall(Wall wall, double a0, double a1, double y0, double y1) const
    {
        switch (wall) {
        case Wall::Left: return SideQuad(cam_, 0, y0, y1, a0, a1);
        case Wall::Right: return SideQuad(cam_, W(), y0, y1, a0, a1);
        case Wall::Back: break;
        }
        return FrontQuad(cam_, D(), a0, a1, y0, y1);
    }
    // Uses the same mapping as onWall for a single point, which serves as a gradient end or the
    // knob's position.
    QPointF wallPoint(Wall wall, double a, double y) const
    {
        switch (wall) {
        case Wall::Left: return cam_(0, y, a);
        case Wall::Right: return cam_(W(), y, a);
        case Wall::Back: break;
        }
        return cam_(a, y, D());
    }

    // The window is not passed through X, so its position does not change with mirror. The frame
    // spans 1.56 m by 1.4 m. The glass inside gets a sky gradient and is then crossed by a
    // vertical bar and by a bar at 1.62 m.
    void window()
    {
        const double c = s_.windowAt;
        const QColor frame(246, 245, 240);
        canvas_.fill(onWall(s_.window, c - 0.78, c + 0.78, 0.86, 2.26), frame);
        QLinearGradient sky(wallPoint(s_.window, c, 2.16), wallPoint(s_.window, c, 0.95));
        sky.setColorAt(0, QColor(150, 190, 230));
        sky.setColorAt(0.7, QColor(214, 232, 246));
        sky.setColorAt(1, QColor(170, 200, 160));
        canvas_.fill(onWall(s_.window, c - 0.68, c + 0.68, 0.95, 2.16), sky);
        canvas_.fill(onWall(s_.window, c - 0.03, c + 0.03, 0.95, 2.16), frame);
        canvas_.fill(onWall(s_.window, c - 0.68, c + 0.68, 1.62, 1.67), frame);
        // Curtains either side.
        canvas_.fill(onWall(s_.window, c - 1.05, c - 0.72, 0.6, 2.4), textile());
        canvas_.fill(onWall(s_.window, c + 0.72, c + 1.05, 0.6, 2.4), textile().darker(110));
        // The rail over both curtains, 2.3 m long.
        canvas_.fill(onWall(s_.window, c - 1.15, c + 1.15, 2.4, 2.45), QColor(90, 90, 96));
    }

    // The frame is 1.08 m wide and 2.17 m high; the leaf inside it is the only Door surface.
    void door()
    {
        const double c = s_.doorAt;
        canvas_.fill(onWall(s_.door, c - 0.54, c + 0.54, 0, 2.17), QColor(238, 236, 230));
        const QPainterPath leaf = onWall(s_.door, c - 0.46, c + 0.46, 0, 2.08);
        canvas_.fill(leaf, Neutral(wallPoint(s_.door, c, 2.08), wallPoint(s_.door, c, 0), 236, 212), Door);
        // Two panels per leaf, each a faint dark rectangle with a lighter one 0.03 m inside it.
        for (auto [y0, y1] : {std::pair{1.15, 1.92}, std::pair{0.18, 0.95}}) {
            canvas_.shade(onWall(s_.door, c - 0.34, c + 0.34, y0, y1), QColor(0, 0, 0, 16));
            canvas_.shade(onWall(s_.door, c - 0.31, c + 0.31, y0 + 0.03, y1 - 0.03), QColor(255, 255, 255, 22));
        }
        // On a side wall the along-the-wall coordinate is z, so c − 0.36 puts the knob on the side
        // nearer the camera. On the back wall it goes to the right of the centre.
        const QPointF knob = wallPoint(s_.door, s_.door == Wall::Back ? c + 0.36 : c - 0.36, 1.0);
        // Converts a knob radius of 0.035 m to pixels as focal over the depth from the eye. Style
        // 1's door on the right wall at 3.0 gives 470 × 0.035 / 4 ≈ 4.1 px. On side walls the
        // depth used is the door centre's, which is 0.36 m beyond the knob.
        const double r = cam_.focal * 0.035 / (s_.door == Wall::Back ? D() - kEyeZ : c - kEyeZ);
        QPainterPath handle;
        handle.addEllipse(knob, r, r);
        canvas_.fill(handle, QColor(120, 110, 96));
    }

    // A white disc 0.22 m in radius just under the ceiling, 55% of the way back, with a warmer
    // 0.18 m disc 0.04 m below it.
    void ceilingLamp()
    {
        const double x = W() / 2, z = D() * 0.55;
        canvas_.fill(FlatEllipse(cam_, kHeight - 0.01, x, z, 0.22, 0.22), QColor(250, 250, 246));
        canvas_.fill(FlatEllipse(cam_, kHeight - 0.05, x, z, 0.18, 0.18), QColor(255, 248, 225));
    }

    // Tiles cover all three walls up to 1.25 m, drawn over the paintable walls, with joints every
    // 0.25 m both ways and a cap strip on the back wall only. The left side is darkened more than
    // the right, as in the shell.
    void bathroomTiles()
    {
        const QColor tile(214, 226, 228), joint(188, 200, 204);
        const double top = 1.25, w = W(), d = D();
        canvas_.fill(SideQuad(cam_, 0, 0, top, kNear, d), tile.darker(108));
        canvas_.fill(SideQuad(cam_, w, 0, top, kNear, d), tile.darker(104));
        canvas_.fill(FrontQuad(cam_, d, 0, w, 0, top), tile);
        for (double y = 0.25; y < top; y += 0.25) {
            Line(canvas_, cam_(0, y, kNear), cam_(0, y, d), joint);
            Line(canvas_, cam_(w, y, kNear), cam_(w, y, d), joint);
            Line(canvas_, cam_(0, y, d), cam_(w, y, d), joint);
        }
        for (double z = d - 0.25; z > kNear; z -= 0.25) {
            Line(canvas_, cam_(0, 0, z), cam_(0, top, z), joint);
            Line(canvas_, cam_(w, 0, z), cam_(w, top, z), joint);
        }
        for (double x = 0.25; x < w; x += 0.25)
            Line(canvas_, cam_(x, 0, d), cam_(x, top, d), joint);
        canvas_.fill(FrontQuad(cam_, d, 0, w, top, top + 0.04), QColor(170, 176, 180));
    }

    // A splashback on the back wall from 0.88 m to 1.48 m high, inside 0.3 m margins, in tiles
    // 0.15 m high and 0.3 m wide.
    void kitchenWall()
    {
        const double w = W(), d = D();
        canvas_.fill(FrontQuad(cam_, d, 0.3, w - 0.3, 0.88, 1.48), QColor(226, 222, 212));
        for (double y = 1.03; y < 1.48; y += 0.15)
            Line(canvas_, cam_(0.3, y, d), cam_(w - 0.3, y, d), QColor(200, 196, 186));
        for (double x = 0.45; x < w - 0.3; x += 0.3)
            Line(canvas_, cam_(x, 0.88, d), cam_(x, 1.48, d), QColor(200, 196, 186));
    }

    // Room type 9, or any other number, falls to default and adds no furniture.
    void furnish()
    {
        switch (roomType_) {
        case 3: bathroom(); break;
        case 4: kitchen(); break;
        case 5: office(); break;
        case 6: kids(); break;
        case 7: livingRoom(); break;
        case 8: bedroom(); break;
        default: break;
        }
    }

    void bathroom()
    {
        const double d = D(), w = W();
        const QColor porcelain(246, 246, 244);
        // A bath 1.7 m long along the back wall. Its inner surface is a flat quad at rim height
        // whose bounds are mirrored and sorted by hand.
        box(0.05, 1.75, 0, 0.56, d - 0.78, d, porcelain);
        canvas_.fill(FlatQuad(cam_, 0.56, std::min(X(0.17), X(1.63)), std::max(X(0.17), X(1.63)), d - 0.68, d - 0.1),
                     QColor(206, 214, 218));
        // A cabinet 0.55 m deep against the right wall, or the left when mirrored, with a
        // porcelain top over it.
        box(w - 0.55, w, 0, 0.82, d - 2.7, d - 1.9, QColor(150, 112, 80));
        box(w - 0.5, w, 0.82, 0.88, d - 2.65, d - 1.95, porcelain);
        // X would send w to 0 when mirrored. The glass goes on that same wall and is chosen
        // directly, because SideQuad takes a wall x that is not passed through X.
        const double mirrorX = s_.mirror ? 0.0 : w;
        QLinearGradient glass(cam_(mirrorX, 1.9, d - 2.6), cam_(mirrorX, 1.1, d - 2.0));
        glass.setColorAt(0, QColor(214, 226, 236));
        glass.setColorAt(1, QColor(160, 176, 190));
        canvas_.fill(SideQuad(cam_, mirrorX, 1.15, 1.95, d - 2.6, d - 2.0), glass);
        // A narrow textile box hanging 0.04 m off the same wall.
        box(w - 0.12, w - 0.04, 1.3, 1.75, d - 3.5, d - 3.0, textile());
        box(0.8, 1.2, 0, 0.42, d - 1.5, d - 1.1, porcelain.darker(104));
    }

    void kitchen()
    {
        const double d = D(), w = W();
        const QColor cabinet(120, 136, 150), counter(70, 72, 76);
        // A tall 1.95 m unit at the right end of the back-wall run, then the base cabinets and a
        // counter that stands 0.04 m out from them.
        box(w - 1.05, w - 0.3, 0, 1.95, d - 0.72, d - 0.02, QColor(222, 224, 226));
        box(0.3, w - 1.1, 0, 0.86, d - 0.62, d, cabinet);
        box(0.26, w - 1.06, 0.86, 0.91, d - 0.66, d, counter);
        // Door divisions every 0.6 m on the cabinet fronts. These are lines, so X is applied here.
        for (double x = 0.3 + 0.6; x < w - 1.1; x += 0.6)
            Line(canvas_, cam_(X(x), 0.1, d - 0.62), cam_(X(x), 0.82, d - 0.62), cabinet.darker(130));
        // Wall cupboards over the left half of the run.
        box(0.3, 0.3 + (w - 1.4) / 2, 1.55, 2.2, d - 0.36, d, cabinet.lighter(115));
        // A table in the middle of the room, with four legs at its corners.
        box(w / 2 - 0.45, w / 2 + 0.45, 0.72, 0.76, d - 2.7, d - 1.9, QColor(186, 150, 110));
        for (double x : {w / 2 - 0.4, w / 2 + 0.36})
            for (double z : {d - 2.65, d - 1.99})
                box(x, x + 0.04, 0, 0.72, z, z + 0.04, QColor(150, 118, 84));
    }

    void office()
    {
        const double d = D(), w = W();
        const QColor wood(160, 122, 86), dark(52, 54, 60);
        // A bookcase 0.42 m deep against the left wall, or the right when mirrored.
        box(0, 0.42, 0, 2.05, d - 2.2, d - 0.5, wood.darker(115));
        const std::array<QColor, 5> spines{QColor(166, 60, 52), QColor(60, 92, 140), QColor(214, 170, 70),
                                           QColor(70, 120, 84), QColor(228, 224, 214)};
        int n = 0;
        // Four shelves, at 0.1, 0.58, 1.06 and 1.54 m, each holding books 0.1 m apart. n keeps
        // counting across shelves, so heights cycle through three sizes and colours through the
        // five spines.
        for (double y = 0.1; y < 1.9; y += 0.48)
            for (double z = d - 2.15; z < d - 0.62; z += 0.1, ++n)
                box(0.05, 0.36, y, y + 0.3 + 0.06 * (n % 3), z, z + 0.07, spines[size_t(n % int(spines.size()))]);
        // A desk just right of the room's centre: two pedestals and a top, then a monitor stand
        // and screen, and a chair seat, back and post in front.
        const double cx = w / 2 + 0.3;
        box(cx - 0.85, cx - 0.45, 0, 0.72, d - 1.5, d - 0.8, wood);
        box(cx + 0.45, cx + 0.85, 0, 0.72, d - 1.5, d - 0.8, wood);
        box(cx - 0.9, cx + 0.9, 0.72, 0.77, d - 1.55, d - 0.75, wood.lighter(110));
        box(cx - 0.04, cx + 0.04, 0.77, 0.9, d - 1.05, d - 1.0, dark);
        box(cx - 0.34, cx + 0.34, 0.9, 1.28, d - 1.06, d - 1.02, dark);
        box(cx - 0.25, cx + 0.25, 0.44, 0.5, d - 2.25, d - 1.8, dark.lighter(140));
        box(cx - 0.25, cx + 0.25, 0.5, 1.0, d - 2.3, d - 2.24, dark.lighter(140));
        box(cx - 0.03, cx + 0.03, 0, 0.44, d - 2.06, d - 2.0, dark);
    }

    void kids()
    {
        const double d = D(), w = W();
        // A rug made of two ellipses, 5 mm and 6 mm above the floor, outer then inner.
        canvas_.fill(FlatEllipse(cam_, 0.005, w / 2 + 0.3, d - 2.0, 1.0, 0.7), QColor(226, 190, 96));
        canvas_.fill(FlatEllipse(cam_, 0.006, w / 2 + 0.3, d - 2.0, 0.7, 0.45), QColor(238, 214, 140));
        // A bed along the wall: base, mattress, textile cover, pillow, then a 0.7 m headboard at
        // the back wall.
        box(0, 1.0, 0, 0.3, d - 2.2, d - 0.05, QColor(230, 228, 222));
        box(0.02, 0.98, 0.3, 0.45, d - 2.15, d - 0.1, QColor(250, 250, 248));
        box(0.0, 1.02, 0.38, 0.52, d - 1.6, d - 0.1, textile().lighter(125));
        box(0.2, 0.8, 0.45, 0.58, d - 2.08, d - 1.7, QColor(250, 250, 250));
        box(0, 1.0, 0, 0.7, d - 0.08, d - 0.02, QColor(230, 228, 222));
        const double cx = w / 2 + 0.4;
        // A shelf on the back wall holding six toys. Heights alternate with i % 2 and colours
        // cycle through the four toys.
        box(cx - 0.8, cx + 0.8, 1.45, 1.5, d - 0.26, d - 0.02, QColor(236, 234, 228));
        const std::array<QColor, 4> toys{QColor(212, 70, 60), QColor(64, 120, 200), QColor(240, 190, 50),
                                         QColor(80, 170, 100)};
        for (int i = 0; i < 6; ++i)
            box(cx - 0.7 + i * 0.24, cx - 0.55 + i * 0.24, 1.5, 1.68 + 0.04 * (i % 2), d - 0.2, d - 0.06,
                toys[size_t(i % 4)]);
        // Three blocks on the floor toward the far side.
        box(w - 1.3, w - 0.85, 0, 0.42, d - 1.3, d - 0.85, toys[1]);
        box(w - 0.8, w - 0.35, 0, 0.42, d - 1.2, d - 0.75, toys[0]);
        box(w - 1.05, w - 0.65, 0, 0.36, d - 2.2, d - 1.8, toys[2]);
    }

    void livingRoom()
    {
        const double d = D(), w = W(), cx = w / 2 - 0.2;
        // The rug, the picture and its frame are direct fills, so their x bounds are mirrored and
        // sorted by hand.
        canvas_.fill(FlatQuad(cam_, 0.005, std::min(X(cx - 1.3), X(cx + 1.3)), std::max(X(cx - 1.3), X(cx + 1.3)),
                              d - 3.0, d - 0.9),
                     textile().lighter(140));
        QLinearGradient art(cam_(X(cx - 0.55), 1.95, d), cam_(X(cx + 0.55), 1.4, d));
        art.setColorAt(0, textile());
        art.setColorAt(1, QColor(236, 214, 170));
        canvas_.fill(
            FrontQuad(cam_, d, std::min(X(cx - 0.62), X(cx + 0.62)), std::max(X(cx - 0.62), X(cx + 0.62)), 1.35, 2.0),
            QColor(60, 50, 44));
        canvas_.fill(
            FrontQuad(cam_, d, std::min(X(cx - 0.56), X(cx + 0.56)), std::max(X(cx - 0.56), X(cx + 0.56)), 1.41, 1.94),
            art);
        // A sofa against the back wall, centred on cx: backrest, seat, two arms, two cushions and
        // a dark base.
        const QColor fabric(112, 116, 124);
        box(cx - 1.1, cx + 1.1, 0.42, 0.92, d - 0.32, d - 0.06, fabric.darker(108));
        box(cx - 1.1, cx + 1.1, 0.1, 0.42, d - 0.96, d - 0.06, fabric);
        box(cx - 1.2, cx - 1.0, 0.1, 0.64, d - 0.96, d - 0.06, fabric.darker(104));
        box(cx + 1.0, cx + 1.2, 0.1, 0.64, d - 0.96, d - 0.06, fabric.darker(104));
        box(cx - 0.9, cx - 0.5, 0.42, 0.78, d - 0.42, d - 0.3, textile());
        box(cx + 0.5, cx + 0.9, 0.42, 0.78, d - 0.42, d - 0.3, textile().lighter(115));
        box(cx - 1.2, cx + 1.2, 0, 0.1, d - 0.96, d - 0.06, fabric.darker(150));
        // A coffee table 1.2 m by 0.6 m and 0.41 m high, on four legs.
        box(cx - 0.6, cx + 0.6, 0.36, 0.41, d - 2.3, d - 1.7, QColor(150, 108, 72));
        for (double x : {cx - 0.55, cx + 0.51})
            for (double z : {d - 2.26, d - 1.78})
                box(x, x + 0.04, 0, 0.36, z, z + 0.04, QColor(110, 80, 54));
        // A plant pot in the far corner, with its foliage as an ellipse 0.9 m up.
        box(w - 0.6, w - 0.3, 0, 0.32, d - 0.6, d - 0.3, QColor(180, 110, 80));
        canvas_.fill(FlatEllipse(cam_, 0.9, X(w - 0.45), d - 0.45, 0.4, 0.4), QColor(74, 126, 70));
        // A floor lamp near the left wall, or the right when mirrored: a pole and a shade.
        box(0.35, 0.39, 0, 1.5, d - 1.1, d - 1.06, QColor(60, 60, 64));
        box(0.2, 0.54, 1.5, 1.78, d - 1.25, d - 0.91, QColor(244, 236, 214));
    }

    void bedroom()
    {
        // All centred on cx against the back wall: a headboard, a nightstand with a lamp on each
        // side, the frame, mattress and two pillows, then a duvet and its turned-down edge.
        const double d = D(), w = W(), cx = w / 2 - 0.1;
        box(cx - 1.0, cx + 1.0, 0, 1.25, d - 0.1, d - 0.02, QColor(140, 104, 76));
        // Each nightstand starts 0.05 m beyond the end of the 2 m headboard.
        for (double x : {cx - 1.55, cx + 1.05}) {
            box(x, x + 0.5, 0, 0.55, d - 0.5, d - 0.05, QColor(160, 122, 88));
            box(x + 0.17, x + 0.33, 0.55, 0.95, d - 0.35, d - 0.2, QColor(244, 236, 214));
        }
        box(cx - 0.95, cx + 0.95, 0, 0.34, d - 2.15, d - 0.1, QColor(140, 104, 76));
        box(cx - 0.92, cx + 0.92, 0.34, 0.55, d - 2.12, d - 0.12, QColor(248, 248, 246));
        box(cx - 0.8, cx - 0.1, 0.55, 0.72, d - 0.55, d - 0.15, QColor(252, 252, 250));
        box(cx + 0.1, cx + 0.8, 0.55, 0.72, d - 0.55, d - 0.15, QColor(252, 252, 250));
        box(cx - 0.97, cx + 0.97, 0.44, 0.62, d - 2.17, d - 0.7, textile());
        box(cx - 0.97, cx + 0.97, 0.62, 0.64, d - 2.17, d - 1.8, textile().lighter(125));
    }

    // Chooses the wall finish and the furniture set.
    int roomType_;
    // Refers to a row of kStyles, which outlives every Interior.
    const Style& s_;
    LayeredCanvas canvas_;
    Camera cam_;
};

} // namespace

RoomPicture DrawInterior(int roomType, int style)
{
    // style counts from 1 and is not range-checked here, and neither is roomType. Only types 3 to
    // 8 get furniture.
    return Interior(roomType, kStyles[size_t(style - 1)]).draw();
}

} // namespace zv::demo
