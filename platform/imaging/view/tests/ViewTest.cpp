/*
 * Drives the View widget with synthetic mouse events and renders it off screen to check what it
 * paints. The cases cover the order of mouse callbacks and of the region-change notice, and
 * handler exceptions going to the error handler. They also cover how shift keys pick the region
 * combine mode, dragging that marks or pans, and fit and zoom following the widget and picture
 * sizes. The rest check suspended painting, partial refresh of the reduced copy, the animated
 * outline, the rubber line and the cursor table.
 */
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/view/RegionOutline.h"
#include "platform/imaging/view/View.h"
#include "platform/imaging/view/tests/ViewTestSupport.h"
#include "platform/ui/tests/MouseEvents.h"
#include "platform/ui/tests/TestApplication.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <string>
#include <vector>

ZV_TEST_APPLICATION;

namespace zv::imaging {
namespace {

using namespace zv::ui::test_support;
using zv::ui::ShiftFlag;
using zv::ui::TMouseButton;
using zv::ui::TShiftState;

// Every pixel has the one colour, so any rendered pixel inside the picture should show it.
Picture Plain(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return Picture(img);
}

// What the view paints, over a blue background where it paints nothing.
QImage Rendered(View& view)
{
    QImage out(view.size(), QImage::Format_RGB32);
    out.fill(Qt::blue);
    // An empty QRegion renders the whole widget.
    view.render(&out, QPoint(), QRegion(), QWidget::RenderFlags());
    return out;
}

std::string Describe(TMouseButton b, TShiftState s)
{
    // Button letter, then the flags in a fixed order; a right button with shift gives
    // "R+shift+right".
    std::string text = b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "M";
    for (const auto& [flag, name] : {std::pair{ShiftFlag::ssShift, "+shift"},
                                     {ShiftFlag::ssCtrl, "+ctrl"},
                                     {ShiftFlag::ssLeft, "+left"},
                                     {ShiftFlag::ssRight, "+right"}})
        if (s & flag)
            text += name;
    return text;
}

// Logs each callback by name in arrival order. The lambdas capture this, so the recorder must stay
// alive while the view can still fire them.
struct Recorder {
    std::vector<std::string> log;
    void attach(View& v)
    {
        v.OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int, int) {
            log.push_back("down " + Describe(b, s));
        };
        v.OnMouseUp = [this](QObject*, TMouseButton b, TShiftState s, int, int) {
            log.push_back("up " + Describe(b, s));
        };
        v.OnClick = [this](QObject*) { log.push_back("click"); };
        v.OnDblClick = [this](QObject*) { log.push_back("dbl"); };
        v.ShownImage().OnRgnChange = [this] { log.push_back("rgn"); };
    }
};

TEST(View, MouseEventsComeInTheControlsOrder)
{
    struct Case {
        const char* name;
        std::function<void(View&)> act;
        std::vector<std::string> expect;
    };
    // In the double-click case, the doubleClick event logs "dbl" with no "down", and the release
    // after it logs "up" but no "click". The next press and release then click normally.
    const Case cases[] = {
        {"click",
         [](View& v) {
             press(v, Qt::LeftButton);
             release(v, Qt::LeftButton);
         },
         {"down L+left", "up L+left", "click"}},
        {"shift right click",
         [](View& v) {
             press(v, Qt::RightButton, {5, 5}, Qt::ShiftModifier);
             release(v, Qt::RightButton, {5, 5}, Qt::ShiftModifier);
         },
         {"down R+shift+right", "up R+shift+right", "click"}},
        {"double click",
         [](View& v) {
             press(v, Qt::LeftButton);
             release(v, Qt::LeftButton);
             doubleClick(v, Qt::LeftButton);
             release(v, Qt::LeftButton);
             press(v, Qt::LeftButton);
             release(v, Qt::LeftButton);
         },
         {"down L+left", "up L+left", "click", "dbl", "up L+left", "down L+left", "up L+left", "click"}},
    };
    for (const Case& c : cases) {
        View view;
        view.resize(100, 100);
        Recorder r;
        r.attach(view);
        c.act(view);
        EXPECT_EQ(r.log, c.expect) << c.name;
    }
}

TEST(View, HandlersFailuresGoToTheErrorHandler)
{
    std::vector<QString> errors;
    zv::ui::ScopedErrorHandler handler([&](const QString& m) { errors.push_back(m); });
    View view;
    view.resize(100, 100);
    int clicks = 0;
    // The exception from the mouse-up handler is caught and reported, and the click handler still
    // runs after it.
    view.OnMouseUp = [](QObject*, TMouseButton, TShiftState, int, int) { throw ImagingError("broken"); };
    view.OnClick = [&](QObject*) { ++clicks; };
    press(view, Qt::LeftButton);
    release(view, Qt::LeftButton);
    EXPECT_EQ(errors, std::vector<QString>{"broken"});
    EXPECT_EQ(clicks, 1);
}

TEST(View, MarkingCombineModeFollowsTheShiftState)
{
    // Only the left button combines: shift adds and ctrl takes away. Ctrl with shift, alt, or the
    // right button all set the region anew.
    const std::pair<TShiftState, int> cases[] = {
        {ShiftFlag::ssLeft, L_RGN_SET},
        {ShiftFlag::ssLeft | ShiftFlag::ssShift, L_RGN_OR},
        {ShiftFlag::ssLeft | ShiftFlag::ssCtrl, L_RGN_ANDNOTRGN},
        {ShiftFlag::ssLeft | ShiftFlag::ssCtrl | ShiftFlag::ssShift, L_RGN_SET},
        {ShiftFlag::ssLeft | ShiftFlag::ssAlt, L_RGN_SET},
        {ShiftFlag::ssRight | ShiftFlag::ssShift, L_RGN_SET},
    };
    for (const auto& [shift, mode] : cases)
        EXPECT_EQ(MarkingCombineMode(shift), mode) << shift.toInt();
}

TEST(View, DragMarksTheRegionMarkRgnComputes)
{
    struct Case {
        int mode;
        Qt::KeyboardModifiers keys;
        int expectCombine;
    };
    const Case cases[] = {
        {RGNMARK_RECT, {}, L_RGN_SET},
        {RGNMARK_ROUNDRECT, {}, L_RGN_SET},
        {RGNMARK_ELLIPSE, Qt::ShiftModifier, L_RGN_OR},
        {RGNMARK_FREEHAND, {}, L_RGN_SET},
        {RGNMARK_FREEHAND, Qt::ControlModifier, L_RGN_ANDNOTRGN},
    };
    const std::vector<QPoint> drag = {{20, 10}, {60, 30}, {90, 70}, {30, 60}};
    for (const Case& c : cases) {
        View view;
        view.resize(200, 100);
        // 400 x 200 in 200 x 100 fits at 50 %, so client pixel p has its centre at picture 2p + 1,
        // as the reference points below use.
        view.ShownImage().SetBitmap(Plain(400, 200, qRgb(90, 90, 90))); // fitted at 50 %
        view.ShownImage().SetRgnRect(100, 40, 60, 60, L_RGN_SET);
        view.ShownImage().SetRgnMarkingMode(c.mode);
        // Auto-pan is on, yet a drag with a marking tool marks rather than pans.
        view.SetAutoPan(true);
        Recorder r;
        r.attach(view);

        // The reference control replays the same picture points through MarkRgn, with the combine
        // mode the keys should select.
        ImagingControl expected;
        expected.SetBitmap(view.ShownImage().Bitmap());
        expected.SetRgnMarkingMode(c.mode);
        std::vector<QPoint> points; // the picture pixels under the client pixels' centres
        for (const QPoint& p : drag)
            points.push_back(2 * p + QPoint(1, 1));
        expected.MarkRgn(points, c.expectCombine);

        press(view, Qt::LeftButton, drag.front(), c.keys);
        for (std::size_t i = 1; i < drag.size(); ++i)
            move(view, drag[i], Qt::LeftButton);
        release(view, Qt::LeftButton, drag.back(), c.keys);

        ASSERT_TRUE(view.ShownImage().HasRgn()) << c.mode;
        EXPECT_TRUE(*view.ShownImage().Bitmap().region() == *expected.Bitmap().region()) << c.mode;
        // down, rgn, up, click: the drag adds no other callback.
        ASSERT_EQ(r.log.size(), 4u) << c.mode;
        EXPECT_EQ(r.log[1], "rgn") << "the region is marked before the mouse-up";
        EXPECT_EQ(r.log[2].substr(0, 3), "up ");
        EXPECT_EQ(r.log[3], "click");
        EXPECT_EQ(view.DstLeft(), 0.0) << "marking does not pan";
    }
}

TEST(View, ClickWithAMarkingToolMarksNothing)
{
    View view;
    view.resize(200, 100);
    view.ShownImage().SetBitmap(Plain(200, 100, qRgb(90, 90, 90)));
    view.ShownImage().SetRgnMarkingMode(RGNMARK_RECT);
    Recorder r;
    r.attach(view);
    // Press and release at the same point, with no move in between.
    press(view, Qt::LeftButton, {50, 50});
    release(view, Qt::LeftButton, {50, 50});
    EXPECT_FALSE(view.ShownImage().HasRgn());
    EXPECT_EQ(r.log, (std::vector<std::string>{"down L+left", "up L+left", "click"}));
}

TEST(View, DragPansOnlyWithAutoPanAndNoMarking)
{
    struct Case {
        bool autoPan;
        int marking;
        QPointF expect;
    };
    // At 100 %, the 1000 x 1000 picture starts at (-400, -450). When panning, the drag from (100,
    // 50) to (60, 30) moves it by (-40, -20).
    const Case cases[] = {
        {true, RGNMARK_NONE, {-440, -470}},
        {false, RGNMARK_NONE, {-400, -450}},
        {true, RGNMARK_RECT, {-400, -450}},
    };
    for (const Case& c : cases) {
        View view;
        view.resize(200, 100);
        view.ShownImage().SetBitmap(Plain(1000, 1000, qRgb(1, 2, 3)));
        view.SetPaintZoomFactor(100);
        ASSERT_EQ(QPointF(view.DstLeft(), view.DstTop()), QPointF(-400, -450));
        view.SetAutoPan(c.autoPan);
        view.ShownImage().SetRgnMarkingMode(c.marking);
        press(view, Qt::LeftButton, {100, 50});
        move(view, {80, 40}, Qt::LeftButton);
        release(view, Qt::LeftButton, {60, 30});
        EXPECT_EQ(QPointF(view.DstLeft(), view.DstTop()), c.expect) << c.autoPan << c.marking;
    }
}

TEST(View, FollowsItsPictureAndSize)
{
    View view;
    view.resize(400, 300);
    view.ShownImage().SetBitmap(Plain(800, 300, qRgb(1, 2, 3)));
    EXPECT_EQ(view.PaintSizeMode(), PAINTSIZEMODE_FIT);
    // 800 x 300 in 400 x 300 fits at min(0.5, 1), leaving (300 - 150) / 2 = 75 above.
    EXPECT_EQ(view.PaintZoomFactor(), 50.0);
    EXPECT_EQ(view.DstTop(), 75.0);
    view.SetPaintSizeMode(PAINTSIZEMODE_ZOOM);
    EXPECT_EQ(view.PaintZoomFactor(), 50.0);
    view.resize(200, 300);
    EXPECT_EQ(view.PaintZoomFactor(), 50.0) << "a zoomed picture keeps its zoom";
    view.ClientToBitmap(100, 150);
    // Narrowing clamps the origin's x to 0 while y stays 75, so client (100, 150) maps to (100 /
    // 0.5, (150 - 75) / 0.5).
    EXPECT_EQ(QPointF(view.ConvertX(), view.ConvertY()), QPointF(200, 150));
    // A 100 x 150 rectangle in the 200 x 300 view doubles the zoom from 50 % to 100 %.
    view.ZoomToRect(0, 0, 100, 150);
    EXPECT_EQ(view.PaintZoomFactor(), 100.0);
    EXPECT_EQ(view.ScaleWidth(), 200);
    EXPECT_EQ(view.ScaleHeight(), 300);
    EXPECT_THROW(view.SetPaintZoomFactor(0), ImagingError);
}

TEST(View, NoPaintingWhilePaintIsDisabled)
{
    View view;
    view.resize(200, 100);
    view.ShownImage().SetBitmap(Plain(200, 100, qRgb(250, 0, 0)));
    // With painting off, the blue background stays, even after ForceRepaint.
    view.SetEnablePaint(false);
    EXPECT_EQ(Rendered(view).pixel(100, 50), qRgb(0, 0, 255));
    view.ForceRepaint();
    EXPECT_EQ(Rendered(view).pixel(100, 50), qRgb(0, 0, 255));
    view.SetEnablePaint(true);
    EXPECT_EQ(Rendered(view).pixel(100, 50), qRgb(250, 0, 0));
}

TEST(View, DirtyRectangleIsReducedAgainAtFitZoom)
{
    View view;
    view.resize(200, 100);
    ImagingControl& shown = view.ShownImage();
    shown.SetBitmap(Plain(2000, 1000, qRgb(128, 128, 128))); // fitted at 10 %: a reduced copy
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
               && std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    EXPECT_TRUE(near(Rendered(view).pixel(60, 30), qRgb(128, 128, 128)));

    const QRect a(400, 200, 400, 200), b(1200, 600, 400, 200); // client centres (60, 30), (140, 70)
    for (const auto& [r, colour] : {std::pair{a, MakeTColor(255, 0, 0)}, {b, MakeTColor(0, 0, 255)}}) {
        // Each colour goes into the rectangle set as the region just before it.
        shown.SetRgnRect(r.x(), r.y(), r.width(), r.height(), L_RGN_SET);
        shown.Fill(colour);
    }
    shown.FreeRgn();
    // Only a is marked dirty, so b's blue fill stays out of the reduced copy until b is
    // invalidated too.
    view.invalidateBitmapRect(a);
    QImage shot = Rendered(view);
    EXPECT_TRUE(near(shot.pixel(60, 30), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(shot.pixel(140, 70), qRgb(128, 128, 128))) << "only the dirty rectangle is reduced again";
    view.invalidateBitmapRect(b);
    shot = Rendered(view);
    EXPECT_TRUE(near(shot.pixel(140, 70), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(shot.pixel(60, 30), qRgb(255, 0, 0)));

    shown.SetBitmap(Plain(2000, 1000, qRgb(0, 200, 0)));
    EXPECT_TRUE(near(Rendered(view).pixel(60, 30), qRgb(0, 200, 0))) << "another picture is reduced as a whole";
    view.SetPaintZoomFactor(100);
    // At 100 % the view shows picture pixels directly, still green.
    EXPECT_TRUE(near(Rendered(view).pixel(0, 0), qRgb(0, 200, 0)));
}

TEST(View, AnimatedOutlineShowsAntsOnTheRegionsEdge)
{
    View view;
    view.resize(200, 100);
    const QRgb grey = qRgb(128, 128, 128);
    view.ShownImage().SetBitmap(Plain(200, 100, grey)); // at 100 %, at the view's corner
    view.ShownImage().SetRgnRect(50, 20, 40, 30, L_RGN_SET);
    QImage shot = Rendered(view);
    EXPECT_EQ(shot.pixel(50, 30), grey) << "no outline without a frame type";

    view.SetRgnFrameType(RGNFRAME_ANIMATED);
    shot = Rendered(view);
    // The left and right columns and the top and bottom rows of the 40 x 30 region show ants at
    // phase 0. One pixel inside or outside the edge stays grey.
    for (const QPoint p : {QPoint(50, 30), QPoint(89, 30), QPoint(60, 20), QPoint(60, 49), QPoint(61, 49)})
        EXPECT_EQ(shot.pixel(p), AntsBlack(p.x(), p.y(), 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
            << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(49, 30), QPoint(51, 30), QPoint(90, 30), QPoint(60, 50)})
        EXPECT_EQ(shot.pixel(p), grey) << p.x() << "," << p.y();

    view.ShownImage().FreeRgn();
    EXPECT_EQ(Rendered(view).pixel(50, 30), grey);
    // 1 is not accepted as a frame type.
    EXPECT_THROW(view.SetRgnFrameType(1), ImagingError);
}

// A region that a mouse-up handler makes (the wand) is painted with its outline at once,
// not when the ants next move.
TEST(View, ARegionMadeOnTheReleaseIsOutlinedAtOnce)
{
    struct PaintCounter : QObject {
        int paints = 0;
        // Counts paint events and returns false so that they still reach the view.
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    View view;
    view.resize(200, 100);
    view.ShownImage().SetBitmap(Plain(200, 100, qRgb(128, 128, 128)));
    view.SetRgnFrameType(RGNFRAME_ANIMATED);
    view.SetAutoPan(false);
    view.show();
    // The paint from showing finishes before counting starts, so only later paints count.
    QCoreApplication::processEvents();
    view.installEventFilter(&counter);
    view.OnMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int) {
        view.ShownImage().SetRgnRect(50, 20, 40, 30, L_RGN_SET);
    };
    press(view, Qt::LeftButton, {60, 30});
    release(view, Qt::LeftButton, {60, 30});
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

TEST(View, RubberLineInvertsUntilTheRepaint)
{
    View view;
    view.resize(200, 100);
    view.ShownImage().SetBitmap(Plain(200, 100, qRgb(100, 100, 100)));
    view.SetRubberLine(QLine(10, 50, 150, 50));
    // 255 - 100 = 155 in each channel on the line's row; the row below keeps the picture.
    EXPECT_EQ(Rendered(view).pixel(10, 50), qRgb(155, 155, 155));
    EXPECT_EQ(Rendered(view).pixel(10, 51), qRgb(100, 100, 100));
    view.ForceRepaint();
    // ForceRepaint paints the picture again without the rubber line.
    EXPECT_EQ(Rendered(view).pixel(10, 50), qRgb(100, 100, 100));
}

TEST(View, CursorNumbersComeFromTheCursorTable)
{
    // Cursor number 3 is looked up in this table.
    zv::ui::RegisterCursor(3, QCursor(Qt::PointingHandCursor));
    struct Case {
        zv::ui::TCursor cursor, pointer;
        Qt::CursorShape expect;
    };
    // A mouse pointer other than crDefault wins over the cursor, while Cursor() still returns the
    // cursor that was set.
    const Case cases[] = {
        {zv::ui::crDefault, zv::ui::crDefault, Qt::ArrowCursor},
        {zv::ui::crCross, zv::ui::crDefault, Qt::CrossCursor},
        {3, zv::ui::crDefault, Qt::PointingHandCursor},
        {3, zv::ui::crIBeam, Qt::IBeamCursor},
    };
    for (const Case& c : cases) {
        View view;
        view.SetCursor(c.cursor);
        view.SetMousePointer(c.pointer);
        EXPECT_EQ(view.cursor().shape(), c.expect) << c.cursor << " " << c.pointer;
        EXPECT_EQ(view.Cursor(), c.cursor);
    }
}

} // namespace
} // namespace zv::imaging
