/*
 * Tests the selection, zoom and paint tools by driving them through a fake view and a fake work
 * area that record cursors, zoom, the rubber line, region handle counts and every message sent to
 * the toolbox. The fixture hands the tools its own field struct, and the tests read those fields
 * afterwards to see the previous and current region handles, the last operation, the polygon state
 * and the unsaved flag. Helper methods turn clicks, double-clicks, wand clicks, polygons and drags
 * into the mouse-up, click and double-click order the view reports. The table test runs each
 * scenario on a freshly loaded picture, checks the result, then checks that Reset frees every
 * handle.
 */
#include "app/workspace/AltusTools.h"

#include "app/data/PrivateMessages.h"
#include "platform/imaging/MagicWand.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace zv::app;
using namespace zv::imaging;
using zv::ui::ShiftFlag;
using zv::ui::TMouseButton;
using zv::ui::TShiftState;

namespace {

// Shift states as a left-button release reports them; MarkingMode compares against these exact
// values, so a combination such as Shift+Ctrl+Left matches none of them.
constexpr TShiftState Left = ShiftFlag::ssLeft;
constexpr TShiftState ShiftLeft = ShiftFlag::ssShift | ShiftFlag::ssLeft;
constexpr TShiftState CtrlLeft = ShiftFlag::ssCtrl | ShiftFlag::ssLeft;
constexpr TShiftState AltLeft = ShiftFlag::ssAlt | ShiftFlag::ssLeft;
constexpr TShiftState Right = ShiftFlag::ssRight;

// How the view combines a marked drag, from the shift state at the release.
int MarkingMode(TShiftState shift)
{
    // Equality, not a bit test: Shift+Left gives L_RGN_OR, Ctrl+Left gives L_RGN_ANDNOTRGN, and
    // anything else, Alt+Left or Shift+Ctrl+Left included, gives L_RGN_SET.
    return shift == ShiftLeft ? L_RGN_OR : shift == CtrlLeft ? L_RGN_ANDNOTRGN : L_RGN_SET;
}

// 40 x 30: a red left half, a blue right half holding a green square, with a little grain.
QImage Picture40x30()
{
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The grain is always in -2..2 because the sum is never negative; at x=1, y=0 it is 7
            // % 5 - 2 = 0, so each coloured area spans at most five levels.
            const int grain = (x * 7 + y * 13) % 5 - 2;
            QRgb c = x < 20 ? qRgb(200 + grain, 30, 30) : qRgb(30, 30, 200 + grain);
            // The green square covers x 25..34 and y 5..14 inside the blue half, so (28,8) is
            // green, (22,20) is blue outside it and (5,5) is red.
            if (x >= 25 && x < 35 && y >= 5 && y < 15)
                c = qRgb(30, 190 + grain, 40);
            img.setPixel(x, y, c);
        }
    return img;
}

// The view: client points are picture points moved by Dst and scaled by the zoom.
class FakeView : public ToolView {
public:
    ImagingControl& Image() override { return image; }
    // Example: at zoom 200 with Dst (10,10), client (50,30) becomes ((50-10)/2, (30-10)/2) =
    // (20,10).
    QPointF ClientToBitmap(QPointF c) const override { return (c - dst) / (zoom / 100.0); }
    zv::ui::TCursor Cursor() const override { return cursor; }
    void SetCursor(zv::ui::TCursor c) override { cursor = c; }
    zv::ui::TCursor MousePointer() const override { return pointer; }
    bool AutoPan() const override { return autoPan; }
    void SetAutoPan(bool on) override { autoPan = on; }
    // A repaint also drops the rubber line, so a test can tell that closing a polygon repainted by
    // finding no line left.
    void ForceRepaint() override
    {
        ++repaints;
        rubber.reset();
    }
    void SetRubberLine(const QLine& line) override { rubber = line; }
    void ClearRubberLine() override { rubber.reset(); }
    double PaintZoomFactor() const override { return zoom; }
    void SetPaintZoomFactor(double z) override { zoom = z; }
    QPointF Dst() const override { return dst; }
    void SetDst(QPointF d) override { dst = d; }
    // A fixed 200 x 100 client area puts the middle at (100,50), which the click-zoom test
    // measures from.
    QSize ClientSize() const override { return {200, 100}; }
    void ZoomToRect(const QRectF& r) override { zoomedTo = r; }
    // Each handle taken through the view is counted here and each one given back is counted in
    // DeleteRgnHandle, so taken minus deleted is the number still alive.
    RgnHandle GetRgnHandle() override
    {
        ++taken;
        return image.GetRgnHandle();
    }
    void DeleteRgnHandle(RgnHandle& h) override
    {
        ++deleted;
        image.DeleteRgnHandle(h);
    }

    ImagingControl image;
    // A non-zero pointer stands for a pointer the view shows of its own; the drag test sets one to
    // check that the hand cursor is held back.
    zv::ui::TCursor cursor = 0, pointer = 0;
    bool autoPan = true;
    int repaints = 0;
    std::optional<QLine> rubber;
    double zoom = 100.0;
    QPointF dst;
    QRectF zoomedTo;
    int taken = 0, deleted = 0;
};

struct Message {
    unsigned msg;
    zv::ui::WPARAM w;
    char how; // 'P' posted to the toolbox, 'S' sent to it, 'M' posted to the work area itself
    // The defaulted comparison lets whole logs be compared as vectors of messages.
    bool operator==(const Message&) const = default;
};

// The work area around the tools, with the toolbox's three enabled actions kept as the
// toolbox keeps them (the later message decides).
class FakeHost : public ToolHost {
public:
    WorkMode Mode() const override { return mode; }
    void PostToolbox(unsigned msg, zv::ui::WPARAM w) override { deliver({msg, w, 'P'}); }
    void SendToolbox(unsigned msg, zv::ui::WPARAM w) override { deliver({msg, w, 'S'}); }
    // Messages to the work area itself are only logged and never pass through deliver, so they
    // cannot change the three states.
    void PostSelf(unsigned msg) override { log.push_back({msg, 0, 'M'}); }
    zv::ui::TCursor ScreenCursor() const override { return screen; }
    void SetScreenCursor(zv::ui::TCursor c) override { screen = c; }
    void ShowZoom(double z) override { zoomText.push_back(z); }
    TColor CurrentColor() const override { return colour; }
    QString CurrentColorName() const override { return colourName; }
    void PaintRefused(PaintRefusal r) override { refusals.push_back(r); }
    void Painted() override { ++painted; }

    // Every toolbox message is logged; for the three state messages a w of exactly 1 means enabled
    // and any other value disabled.
    void deliver(const Message& m)
    {
        log.push_back(m);
        if (m.msg == WM_SETUNDOSTATE)
            undo = m.w == 1;
        else if (m.msg == WM_SETSAVESURFACESTATE)
            save = m.w == 1;
        else if (m.msg == WM_SETGRAYSCALESTATE)
            grey = m.w == 1;
    }

    WorkMode mode = WorkMode::Altus;
    std::vector<Message> log;
    bool undo = false, save = false, grey = false;
    zv::ui::TCursor screen = 0;
    std::vector<double> zoomText;
    // The paint test expects this colour and its name to be copied onto the painted surface
    // unchanged.
    TColor colour = MakeTColor(10, 120, 200);
    QString colourName = QStringLiteral("Θάλασσα");
    std::vector<PaintRefusal> refusals;
    int painted = 0;
};

class AltusToolsTest : public ::testing::Test {
protected:
    // The bitmap is set before OnRgnChange is hooked, and PhotoLoading runs before the log is
    // cleared, so each test starts with a loaded picture and sees only its own messages. The wall
    // surface gets its region from a separate control on the same picture, with a rectangle that
    // covers (3,3) but not (30,25).
    AltusToolsTest()
    {
        view.image.SetBitmap(Picture(Picture40x30()));
        view.image.OnRgnChange = [this] { tools.RgnChange(); };
        tools.PhotoLoading();
        host.log.clear();
        wall.Name = QStringLiteral("Wall");
        ImagingControl marker;
        marker.SetBitmap(view.image.Bitmap());
        marker.SetRgnRect(2, 2, 10, 10, L_RGN_SET);
        wall.Region = marker.GetRgnHandle();
        wall.ImageControl.SetBitmap(marker.Bitmap());
    }

    // The view's mouse events for one click at a picture point: mouse-up, then click.
    void Up(int x, int y, TShiftState shift) { tools.MouseUp(TMouseButton::mbLeft, shift, x, y); }
    // A single click reaches the tools as a mouse-up followed by a click.
    void Click(int x, int y, TShiftState shift = Left)
    {
        Up(x, y, shift);
        tools.Click();
    }
    // A double-click arrives as click, double-click, then a second mouse-up; the polygon tests
    // expect this sequence to close the polygon.
    void DoubleClick(int x, int y)
    {
        Click(x, y);
        tools.DblClick();
        Up(x, y, Left);
    }
    // The wand message is sent before every click, always with tolerance 25, the same value
    // WandArea uses by default for the expected regions.
    void Wand(int x, int y, TShiftState shift = Left)
    {
        tools.MagicWandTool(25);
        Click(x, y, shift);
    }
    // Only the first click carries the given shift state, which decides how the polygon combines
    // with the selection; every later point is a plain click. The last point is double-clicked to
    // close the polygon, so points must not be empty. For the triangle: clicks at (0,0) and
    // (39,0), then a double-click at (0,29).
    void Polygon(std::vector<QPoint> points, TShiftState first = Left)
    {
        tools.PolyLassoTool();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            Click(points[i].x(), points[i].y(), i == 0 ? first : Left);
        DoubleClick(points.back().x(), points.back().y());
    }
    // A drag marked on the view: the marking, then the release's mouse-up and click.
    void Drag(void (AltusTools::*tool)(), QPoint from, QPoint to, TShiftState shift = Left)
    {
        (tools.*tool)();
        // The marking is made straight on the image control with the combining mode the shift
        // state gives, as the view does while dragging; the release then reports the same shift
        // state.
        const QPoint drag[] = {from, to};
        view.image.MarkRgn(drag, MarkingMode(shift));
        Click(to.x(), to.y(), shift);
    }
    // The marked region saved as a surface, as the work area's save step does it: the new
    // surface selected, then the selection steps before it forgotten.
    void SaveAsSurface(TSurfaceInfo& surface)
    {
        // The handle is taken straight from the image control, so the view's counters do not see
        // it, and the held-handle checks keep counting only the tools' own two.
        surface.Region = view.image.GetRgnHandle();
        tools.SelectSurface(&surface);
        tools.ForgetRegions();
    }
    // The toolbox's DeselectAll: the deselect pair, then item 0 clicked, which sends it again.
    void ToolboxDeselect()
    {
        // Run twice: once for the deselect pair, and once more for item 0 being clicked, which
        // sends it again.
        for (int i = 0; i < 2; ++i) {
            tools.DeselectAll();
            tools.SelectSurface(nullptr);
        }
    }

    // The expected region is computed independently on whatever bitmap the view holds at the time.
    Region WandArea(int x, int y, int tolerance = 25) const
    {
        return MagicWand(view.image.Bitmap(), QPoint(x, y), tolerance);
    }
    // Counts the handles the tools hold, 0 to 2; the table test compares it with the view's taken
    // minus deleted.
    int Held() const { return (f.PreviousRegion ? 1 : 0) + (f.CurrentRegion ? 1 : 0); }

    FakeView view;
    FakeHost host;
    ImagingControl photoList, undoImage;
    // The document shares the view's image control; undoImage is where the decolour-undo test puts
    // the earlier picture.
    AltusDocument document{view.image, photoList, undoImage};
    // The work area's fields.
    struct Fields {
        qint32 Tolerance = 0;
        RgnHandle PreviousRegion, CurrentRegion;
        TLastOperation LastOperation = loNothing;
        bool PolygonClosed = false;
        qint32 PolyStartX = 0, PolyStartY = 0, PolyEndX = 0, PolyEndY = 0;
        TShiftState PolyUpShift, PolyShift;
        bool SelectionNotSaved = false;
        SurfaceRef CurrentSurface;
    } f;
    // Members are built in declaration order, so view, host, document and f all exist before the
    // tools are constructed around them.
    AltusTools tools{view,
                     host,
                     document,
                     {f.Tolerance, f.PreviousRegion, f.CurrentRegion, f.LastOperation, f.PolygonClosed, f.PolyStartX,
                      f.PolyStartY, f.PolyEndX, f.PolyEndY, f.PolyUpShift, f.PolyShift, f.SelectionNotSaved,
                      f.CurrentSurface}};
    TSurfaceInfo wall;
};

// A readable summary makes failures easy to read, but two different regions can share the same
// area and bounds, so the table test also compares the regions exactly when both exist.
std::string Describe(const std::optional<Region>& r)
{
    if (!r)
        return "none";
    const QRect b = r->bounds();
    return "area " + std::to_string(r->area()) + " in " + std::to_string(b.x()) + "," + std::to_string(b.y()) + " "
           + std::to_string(b.width()) + "x" + std::to_string(b.height());
}

// A null pointer or an empty handle both give nullopt, which Describe prints as "none".
std::optional<Region> Of(const Region* r)
{
    return r ? std::optional<Region>(*r) : std::nullopt;
}
std::optional<Region> Of(const RgnHandle& h)
{
    return h ? std::optional<Region>(*h.region()) : std::nullopt;
}

TEST_F(AltusToolsTest, ScenariosEndInTheirRegionsFlagsAndToolboxStates)
{
    // The expected areas are computed before any steps; each row reloads the same picture, so they
    // stay valid for every row.
    const Region red = WandArea(5, 5), blue = WandArea(22, 20), green = WandArea(28, 8);
    const Region wallArea = *wall.Region.region();
    const std::vector<QPoint> triangle = {{0, 0}, {39, 0}, {0, 29}};
    // The triangle is closed and clipped to the 40 x 30 picture.
    const Region tri = Region::polygon(triangle, true, QRect(0, 0, 40, 30));
    // QRect from two corner points includes both corners, so this rectangle is 21 x 11 pixels.
    const Region rect = Region::fromRect(QRect(QPoint(10, 10), QPoint(30, 20)));
    TSurfaceInfo door;
    door.Name = QStringLiteral("Door");

    // One scenario: the region expected on the bitmap, the previous and current handles, the
    // unsaved flag, the last operation as a number, and the undo, save and grey toolbox states.
    struct Row {
        const char* name;
        std::function<void()> steps;
        std::optional<Region> region, previous, current;
        bool notSaved;
        int lastOperation;
        bool undo, save, grey;
    };
    using R = std::optional<Region>;
    const R none;
    const Row rows[] = {
        {"wand replaces", [&] { Wand(5, 5); }, red, none, red, true, 1, false, true, false},
        {"Shift-wand adds",
         [&] {
             Wand(5, 5);
             Wand(22, 20, ShiftLeft);
         },
         red | blue, red, red | blue, true, 1, true, true, false},
        {"Ctrl-wand subtracts",
         [&] {
             Wand(5, 5);
             Wand(22, 20, ShiftLeft);
             Wand(5, 5, CtrlLeft);
         },
         blue, red | blue, blue, true, 1, true, true, false},
        {"Alt-wand and a right click change nothing",
         [&] {
             Wand(5, 5);
             Wand(22, 20, AltLeft);
             // A right-button release with the right-button state must leave the selection alone,
             // and so must the Shift+Ctrl wand click that follows.
             tools.MouseUp(TMouseButton::mbRight, Right, 22, 20);
             Wand(22, 20, ShiftLeft | ShiftFlag::ssCtrl);
         },
         red, none, red, true, 1, false, true, false},
        {"a plain wand click beside the picture drops nothing",
         [&] {
             Wand(5, 5);
             // (-3,40) lies outside the 40 x 30 picture; the row expects red to stay with no
             // previous region.
             Wand(-3, 40);
         },
         red, none, red, true, 1, false, true, false},
        {"three selections: the first handle is freed",
         [&] {
             Wand(5, 5);
             Wand(22, 20);
             // After the third wand only blue and green are held, so the red handle must have been
             // given back for taken minus deleted to match Held.
             Wand(28, 8);
         },
         green, blue, green, true, 1, true, true, false},
        {"Ctrl-polygon cuts",
         [&] {
             Wand(5, 5);
             Wand(22, 20, ShiftLeft);
             // The first polygon point carries Ctrl, so the closed triangle is cut out of red plus
             // blue.
             Polygon(triangle, CtrlLeft);
         },
         (red | blue) - tri, red | blue, (red | blue) - tri, true, 1, true, true, false},
        {"Shift-polygon adds",
         [&] {
             Wand(28, 8);
             Polygon(triangle, ShiftLeft);
         },
         green | tri, green, green | tri, true, 1, true, true, false},
        {"a plain polygon replaces",
         [&] {
             Wand(28, 8);
             Polygon(triangle);
         },
         tri, green, tri, true, 1, true, true, false},
        {"a double-click while the polygon is idle does nothing",
         [&] {
             Wand(5, 5);
             tools.PolyLassoTool();
             // No clicks came first, so the double-click finds no open polygon.
             tools.DblClick();
         },
         red, none, red, true, 1, false, true, false},
        {"rectangle cut with Ctrl",
         [&] {
             Wand(5, 5);
             Drag(&AltusTools::RectangleTool, {10, 10}, {30, 20}, CtrlLeft);
         },
         red - rect, red, red - rect, true, 1, true, true, false},
        {"ellipse added with Shift",
         [&] {
             Wand(28, 8);
             Drag(&AltusTools::EllipseTool, {0, 0}, {9, 9}, ShiftLeft);
         },
         green | Region::ellipse(QRect(0, 0, 10, 10), QRect(0, 0, 40, 30)), green,
         green | Region::ellipse(QRect(0, 0, 10, 10), QRect(0, 0, 40, 30)), true, 1, true, true, false},
        {"deselect: the dropped region becomes the previous one, then the pair ends it",
         [&] {
             Wand(5, 5);
             // The deselect pair runs twice, which the row expects to clear the selection, both
             // handles and all three toolbox states.
             ToolboxDeselect();
         },
         none, none, none, false, 1, false, false, false},
        {"deselect once",
         [&] {
             Wand(5, 5);
             tools.DeselectAll();
         },
         none, red, none, true, 1, true, true, false},
        {"select surface: its region is the one undo returns to, the replaced ones are gone",
         [&] {
             Wand(5, 5);
             Wand(22, 20);
             // Selecting a surface after two wands: the row expects no previous handle, the saved
             // state cleared and grey enabled.
             tools.SelectSurface(&wall);
         },
         wallArea, none, wallArea, false, 1, false, false, true},
        {"select item 0 drops nothing but the surface",
         [&] {
             tools.SelectSurface(&wall);
             // Item 0 after a surface: the region stays on the bitmap while the grey state and the
             // last operation go back to off.
             tools.SelectSurface(nullptr);
         },
         wallArea, none, wallArea, false, 0, false, false, false},
        {"wand, save it, wand, select the saved surface, wand, undo: the saved surface's region is back",
         [&] {
             Wand(5, 5);
             SaveAsSurface(door);
             Wand(22, 20);
             tools.SelectSurface(&door);
             Wand(28, 8);
             // Undo must return to the region of the door surface selected before the last wand,
             // not to the blue wand area it replaced.
             tools.UndoLastOp();
         },
         red, none, red, true, 1, false, true, false},
        {"undo brings the previous selection back, unsaved, once",
         [&] {
             Wand(5, 5);
             Wand(22, 20);
             tools.UndoLastOp();
         },
         red, none, red, true, 1, false, true, false},
        {"undo after Shift-wand, then undo is not offered again",
         [&] {
             Wand(5, 5);
             Wand(22, 20, ShiftLeft);
             tools.UndoLastOp();
             // Undo turns the undo state off; the Shift-wand after it turns it back on, with red
             // as the previous region.
             Wand(28, 8, ShiftLeft);
         },
         red | green, red, red | green, true, 1, true, true, false},
        {"wand, Shift-wand, Ctrl-polygon, deselect, select surface, undo",
         [&] {
             Wand(5, 5);
             Wand(22, 20, ShiftLeft);
             Polygon(triangle, CtrlLeft);
             ToolboxDeselect();
             tools.SelectSurface(&wall);
             tools.UndoLastOp();
         },
         none, none, none, false, 1, false, false, true},
        {"painting drops the handles and the undo",
         [&] {
             Wand(5, 5);
             tools.SelectSurface(&wall);
             tools.PaintTool();
             // (5,5) is inside the wall region, so this click paints; the row expects both handles
             // dropped while the wall area stays marked.
             Click(5, 5);
         },
         wallArea, none, none, false, 1, false, false, true},
    };
    // Each row reloads the picture, resets the tools, clears the unsaved flag, replaces the host
    // so its log and states start empty, and zeroes the handle counters.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.image.SetBitmap(Picture(Picture40x30()));
        tools.PhotoLoading();
        f.SelectionNotSaved = false;
        host = FakeHost();
        view.taken = view.deleted = 0;
        // Checked at every region change, not only at the end, so a handle held too long between
        // steps is caught too.
        view.image.OnRgnChange = [this] {
            tools.RgnChange();
            EXPECT_EQ(view.taken - view.deleted, Held());
        };
        row.steps();
        EXPECT_EQ(Describe(Of(view.image.Bitmap().region())), Describe(row.region));
        EXPECT_EQ(Describe(Of(f.PreviousRegion)), Describe(row.previous));
        EXPECT_EQ(Describe(Of(f.CurrentRegion)), Describe(row.current));
        // The exact comparison catches two regions whose area and bounds agree but whose pixels
        // differ.
        if (row.region && view.image.HasRgn()) {
            EXPECT_TRUE(*view.image.Bitmap().region() == *row.region);
        }
        EXPECT_EQ(f.SelectionNotSaved, row.notSaved);
        EXPECT_EQ(f.LastOperation, row.lastOperation);
        EXPECT_EQ(host.undo, row.undo);
        EXPECT_EQ(host.save, row.save);
        EXPECT_EQ(host.grey, row.grey);
        EXPECT_EQ(view.taken - view.deleted, Held()) << "region handles alive beyond the two kept";
        // Reset must give back every handle, so after it taken and deleted are equal.
        tools.Reset();
        EXPECT_EQ(view.taken, view.deleted) << "a reset frees every handle";
    }
}

TEST_F(AltusToolsTest, ToolMessagesSetTheViewState)
{
    const struct {
        const char* name;
        std::function<void()> message;
        WorkMode mode;
        bool picture;
        zv::ui::TCursor cursor;
        int marking;
        bool autoPan;
    } rows[] = {
        {"wand", [&] { tools.MagicWandTool(40); }, WorkMode::Altus, true, 3, RGNMARK_NONE, false},
        {"ellipse", [&] { tools.EllipseTool(); }, WorkMode::Altus, true, -3, RGNMARK_ELLIPSE, false},
        {"lasso", [&] { tools.LassoTool(); }, WorkMode::Altus, true, 2, RGNMARK_FREEHAND, false},
        {"rectangle", [&] { tools.RectangleTool(); }, WorkMode::Altus, true, -3, RGNMARK_RECT, false},
        {"rounded rectangle", [&] { tools.RoundRectTool(); }, WorkMode::Altus, true, -3, RGNMARK_ROUNDRECT, false},
        {"polygon", [&] { tools.PolyLassoTool(); }, WorkMode::Altus, true, 4, RGNMARK_NONE, false},
        {"paint keeps panning", [&] { tools.PaintTool(); }, WorkMode::Altus, true, 1, RGNMARK_NONE, true},
        {"paint in Nuvo: nothing", [&] { tools.PaintTool(); }, WorkMode::Nuvo, true, 0, RGNMARK_RECT, true},
        {"paint without a picture: nothing", [&] { tools.PaintTool(); }, WorkMode::Altus, false, 0, RGNMARK_RECT, true},
        {"zoom in", [&] { tools.ZoomInTool(); }, WorkMode::Altus, true, 6, RGNMARK_NONE, true},
        {"zoom out", [&] { tools.ZoomOutTool(); }, WorkMode::Altus, true, 7, RGNMARK_NONE, true},
        {"zoom in Nuvo: nothing", [&] { tools.ZoomOutTool(); }, WorkMode::Nuvo, true, 0, RGNMARK_RECT, true},
        {"zoom without a picture: nothing", [&] { tools.ZoomInTool(); }, WorkMode::Altus, false, 0, RGNMARK_RECT, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.mode = row.mode;
        // Removing every bitmap list item leaves no picture; the next row that wants one reloads
        // it.
        if (!row.picture)
            view.image.DeleteBitmapListItems(0, view.image.BitmapListCount());
        else if (!view.image.HasBitmap())
            view.image.SetBitmap(Picture(Picture40x30()));
        // The cursor, auto-pan and marking mode are set before each message, so a row expecting 0,
        // RGNMARK_RECT and true shows that the message changed nothing.
        view.cursor = 0;
        view.autoPan = true;
        view.image.SetRgnMarkingMode(RGNMARK_RECT);
        row.message();
        EXPECT_EQ(view.cursor, row.cursor);
        EXPECT_EQ(view.image.RgnMarkingMode(), row.marking);
        EXPECT_EQ(view.autoPan, row.autoPan);
    }
    // The wand row is the only one that gives a tolerance, so 40 is what remains.
    EXPECT_EQ(f.Tolerance, 40);
}

TEST_F(AltusToolsTest, TheToleranceOfTheLastWandMessageIsUsedWithoutTouchingTheRegion)
{
    // A soft gradient: tolerance 25 reaches further than tolerance 3.
    QImage ramp(40, 30, QImage::Format_RGB32);
    // Each column is one grey level brighter than the one before, so the tolerance decides how
    // many columns the wand reaches from x = 0.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ramp.setPixel(x, y, qRgb(100 + x, 100 + x, 100 + x));
    view.image.SetBitmap(Picture(ramp));
    Wand(0, 0);
    const Region wide = *view.image.Bitmap().region();
    // Changing the tolerance alone must leave the tolerance-25 region as it is; only the next
    // click uses 3.
    tools.MagicWandTool(3);
    EXPECT_EQ(f.Tolerance, 3);
    EXPECT_TRUE(*view.image.Bitmap().region() == wide);
    Click(0, 0);
    EXPECT_TRUE(*view.image.Bitmap().region() == MagicWand(view.image.Bitmap(), {0, 0}, 3));
    EXPECT_LT(view.image.Bitmap().region()->area(), wide.area());
}

TEST_F(AltusToolsTest, PolygonPointsAreKeptInPicturePixelsAndTheRubberLineFollows)
{
    // At zoom 200 with Dst (10,10), the clicks (11,11), (50,30) and (20,60) become the picture
    // points (0,0), (20,10) and (5,25) checked below.
    view.zoom = 200;
    view.dst = QPointF(10, 10);
    tools.PolyLassoTool();
    Click(11, 11);
    EXPECT_FALSE(f.PolygonClosed);
    tools.MouseMove({}, 50, 30);
    ASSERT_TRUE(view.rubber);
    // The rubber line is drawn in client coordinates, from the last click to the mouse position.
    EXPECT_EQ(*view.rubber, QLine(11, 11, 50, 30));
    Click(50, 30);
    DoubleClick(20, 60);
    EXPECT_TRUE(f.PolygonClosed);
    ASSERT_EQ(view.image.PolygonSize(), 3);
    EXPECT_EQ(QPoint(view.image.PolygonX(0), view.image.PolygonY(0)), QPoint(0, 0));
    EXPECT_EQ(QPoint(view.image.PolygonX(1), view.image.PolygonY(1)), QPoint(20, 10));
    EXPECT_EQ(QPoint(view.image.PolygonX(2), view.image.PolygonY(2)), QPoint(5, 25));
    EXPECT_FALSE(view.rubber) << "closing repaints without the rubber line";
    EXPECT_TRUE(view.image.HasRgn());
    // Once the polygon is closed, mouse moves must not draw a rubber line.
    tools.MouseMove({}, 60, 60);
    EXPECT_FALSE(view.rubber) << "no rubber line while the polygon is idle";
}

TEST_F(AltusToolsTest, ZoomStepsAreIgnoredWhileAPolygonIsOpenAndOutsideAltus)
{
    tools.PolyLassoTool();
    Click(5, 5);
    // One click has opened the polygon, so this step must leave the zoom at 100.
    tools.ZoomInStep();
    EXPECT_DOUBLE_EQ(view.zoom, 100);
    DoubleClick(30, 20);
    tools.ZoomInStep();
    EXPECT_DOUBLE_EQ(view.zoom, 200);
    tools.ZoomOutStep();
    // Zooming in goes from 100 to 200; the two steps out go from 200 to 100 and then from 100 to
    // 90, and each new zoom is shown.
    tools.ZoomOutStep();
    EXPECT_DOUBLE_EQ(view.zoom, 90);
    EXPECT_EQ(host.zoomText, (std::vector<double>{200, 100, 90}));
    host.mode = WorkMode::Nuvo;
    tools.ZoomInStep();
    EXPECT_DOUBLE_EQ(view.zoom, 90);
}

TEST_F(AltusToolsTest, ClickZoomMovesThePictureByTheClicksDistanceFromTheMiddle)
{
    tools.ZoomInTool();
    // The click is 100 to the right of the middle (100,50), so at zoom 200 the picture is moved to
    // Dst (-100,0).
    Up(100 + 100, 50, Left); // the view is 200 x 100
    EXPECT_DOUBLE_EQ(view.zoom, 200);
    EXPECT_EQ(view.dst, QPointF(-100, 0));
    EXPECT_EQ(view.repaints, 1);
    tools.ZoomOutTool();
    Up(0, 0, Left);
    EXPECT_DOUBLE_EQ(view.zoom, 100);
    EXPECT_EQ(view.dst, QPointF(-100, 0)) << "zooming out does not move the picture";
    EXPECT_EQ(host.zoomText, (std::vector<double>{200, 100}));
    // The rubber-band rectangle is passed to the view's ZoomToRect unchanged.
    tools.RubberBand(QRectF(1, 2, 30, 40));
    EXPECT_EQ(view.zoomedTo, QRectF(1, 2, 30, 40));
}

TEST_F(AltusToolsTest, DraggingWithoutAToolShowsTheHandUntilTheRelease)
{
    // A left mouse-down with no tool selected shows the hand cursor; the release click sets it
    // back to 0 and marks no region.
    tools.MouseDown(TMouseButton::mbLeft, Left, 5, 5);
    EXPECT_EQ(host.screen, CursorHandMove);
    Click(5, 5);
    EXPECT_EQ(host.screen, 0);
    EXPECT_FALSE(view.image.HasRgn());
    view.pointer = zv::ui::crHourGlass;
    tools.MouseDown(TMouseButton::mbLeft, Left, 5, 5);
    EXPECT_EQ(host.screen, 0) << "not while the view shows a pointer of its own";
    view.pointer = 0;
    tools.MagicWandTool(25);
    tools.MouseDown(TMouseButton::mbLeft, Left, 5, 5);
    EXPECT_EQ(host.screen, 0) << "not with a tool";
}

TEST_F(AltusToolsTest, PaintIsRefusedInOrderAndOtherwisePaintsTheCurrentSurface)
{
    // The refusals follow this order: no region gives SelectSurface; a surface with an unsaved
    // Shift-wand gives SaveFirst; after deselect SelectSurface again; a click outside the wall
    // region gives InsideOnly.
    tools.PaintTool();
    Click(5, 5);
    EXPECT_EQ(host.refusals.back(), PaintRefusal::SelectSurface) << "no region";
    tools.SelectSurface(&wall);
    Wand(28, 8, ShiftLeft);
    tools.PaintTool();
    Click(5, 5);
    EXPECT_EQ(host.refusals.back(), PaintRefusal::SaveFirst) << "an unsaved marking, although a surface is current";
    ToolboxDeselect();
    tools.PaintTool();
    Click(5, 5);
    EXPECT_EQ(host.refusals.back(), PaintRefusal::SelectSurface);
    tools.SelectSurface(&wall);
    tools.PaintTool();
    Click(30, 25);
    EXPECT_EQ(host.refusals.back(), PaintRefusal::InsideOnly);
    EXPECT_EQ(host.refusals.size(), 4u);
    EXPECT_FALSE(wall.Applied);
    EXPECT_EQ(host.painted, 0);

    host.log.clear();
    // (3,3) is inside the wall region: the wall gets the host's colour and name, four messages are
    // posted in this order, and both handles are dropped.
    Click(3, 3);
    EXPECT_EQ(host.refusals.size(), 4u);
    EXPECT_EQ(host.painted, 1);
    EXPECT_TRUE(wall.Applied);
    EXPECT_EQ(wall.Color, host.colour);
    EXPECT_EQ(wall.ColorName, host.colourName);
    const std::vector<Message> expected = {{WM_REFRESHSURFACES, 0, 'P'},
                                           {WM_REDRAWSURFACES, 0, 'P'},
                                           {WM_COLORAPPLIED, 0, 'P'},
                                           {WM_SETUNDOSTATE, 0, 'P'}};
    EXPECT_EQ(host.log, expected);
    EXPECT_FALSE(f.PreviousRegion);
    EXPECT_FALSE(f.CurrentRegion);
}

TEST_F(AltusToolsTest, PaintNeverTouchesAMissingCurrentSurface)
{
    // A region marked straight on the image, with no surface selected, is still refused with
    // SelectSurface and nothing is painted.
    view.image.SetRgnRect(0, 0, 10, 10, L_RGN_SET);
    tools.PaintTool();
    Click(3, 3);
    EXPECT_EQ(host.refusals, (std::vector<PaintRefusal>{PaintRefusal::SelectSurface}));
    EXPECT_EQ(host.painted, 0);
}

TEST_F(AltusToolsTest, UndoOfADecolourStepRestoresThePictureAndRedraws)
{
    const Picture before = wall.ImageControl.Bitmap();
    // The earlier picture is stored in the undo image list before the wall picture is changed.
    undoImage.InsertBitmapListItem(-1, before);
    wall.ImageControl.Intensity(300);
    tools.SelectSurface(&wall);
    // Set by hand, so undo takes the decolour path: the picture comes back, the surfaces are
    // redrawn with a sent message, and the undo state is posted off.
    f.LastOperation = loDecolour;
    host.log.clear();
    tools.UndoLastOp();
    EXPECT_EQ(wall.ImageControl.Bitmap().toImage(), before.toImage());
    EXPECT_EQ(host.log, (std::vector<Message>{{WM_REDRAWSURFACES, 0, 'S'}, {WM_SETUNDOSTATE, 0, 'P'}}));
    EXPECT_EQ(f.LastOperation, loDecolour) << "undo leaves the last operation";

    // With no current surface, undo only posts the undo state off.
    f.CurrentSurface.reset();
    host.log.clear();
    tools.UndoLastOp();
    EXPECT_EQ(host.log, (std::vector<Message>{{WM_SETUNDOSTATE, 0, 'P'}})) << "no surface, nothing restored";
}

TEST_F(AltusToolsTest, LoadingAndResetLeaveNoHandlesNoSurfaceAndNoPolygonBegun)
{
    Wand(5, 5);
    Wand(22, 20);
    tools.SelectSurface(&wall);
    tools.PolyLassoTool();
    Click(5, 5);
    host.log.clear();
    // Loading a picture must close the open polygon, free both handles, drop the current surface,
    // clear the last operation and send the undo state off once.
    tools.PhotoLoading();
    EXPECT_TRUE(f.PolygonClosed);
    EXPECT_FALSE(f.PreviousRegion);
    EXPECT_FALSE(f.CurrentRegion);
    EXPECT_FALSE(f.CurrentSurface);
    EXPECT_EQ(f.LastOperation, 0);
    EXPECT_EQ(host.log, (std::vector<Message>{{WM_SETUNDOSTATE, 0, 'S'}}));
    EXPECT_EQ(view.taken, view.deleted);

    // After a failed load no region is left on the view.
    tools.PhotoLoadFailed();
    EXPECT_FALSE(view.image.HasRgn());

    tools.RectangleTool();
    Wand(5, 5);
    // Reset after a tool and a wand puts the cursor back to 0, sets marking to RGNMARK_NONE and
    // frees every handle.
    tools.Reset();
    EXPECT_EQ(view.cursor, 0);
    EXPECT_EQ(view.image.RgnMarkingMode(), RGNMARK_NONE);
    EXPECT_EQ(view.taken, view.deleted);
}

} // namespace
