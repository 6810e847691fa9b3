/*
 * Checks ViewGeometry against hand-worked numbers: fitting and zooming place the picture; client
 * and bitmap points convert both ways; a zoom keeps the view's middle; panning is clamped at the
 * edges or held centred. It also checks that zooming to a rectangle is capped and ignores empty
 * ones, and that origins stay on whole client pixels so clicks map to the pixel under them.
 */
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/view/ViewGeometry.h"
#include "platform/imaging/view/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace zv::imaging {
namespace {

// A zoom of 0 or less leaves the geometry fitted.
ViewGeometry Made(QSize picture, QSize client, double zoom = 0.0)
{
    ViewGeometry g;
    g.setPictureSize(picture);
    g.setClientSize(client);
    if (zoom > 0.0)
        g.setZoom(zoom);
    return g;
}

TEST(ViewGeometry, FitAndZoomPlaceThePicture)
{
    struct Case {
        QSize picture, client;
        double zoom; // 0: fitted
        double expectZoom;
        QPointF expectOrigin;
    };
    // 6000 x 4000 in 1920 x 1080 fits at min(0.32, 0.27) = 27 %, 1620 wide, leaving 150 on each
    // side. At 200 %, the fit (30 %, origin (50, 0)) keeps picture (500, 500) in the middle, so
    // the origin is (200 - 1000, 150 - 1000). An empty picture keeps scale 1 and is centred as a
    // point.
    const Case cases[] = {
        {{6000, 4000}, {1920, 1080}, 0, 27.0, {150, 0}},      // fitted, centred across
        {{100, 50}, {400, 400}, 0, 400.0, {0, 100}},          // fitting enlarges
        {{100, 50}, {400, 400}, 100, 100.0, {150, 175}},      // smaller than the view: centred
        {{1000, 1000}, {400, 300}, 200, 200.0, {-800, -850}}, // the middle stays the middle
        {{1000, 1000}, {400, 300}, 10, 10.0, {150, 100}},     {{}, {400, 300}, 0, 100.0, {200, 150}},
    };
    for (const Case& c : cases) {
        const ViewGeometry g = Made(c.picture, c.client, c.zoom);
        EXPECT_NEAR(g.zoom(), c.expectZoom, 1e-9) << c.picture.width() << " at " << c.zoom;
        EXPECT_EQ(g.origin(), c.expectOrigin) << c.picture.width() << " at " << c.zoom;
        EXPECT_EQ(g.mode(), c.zoom > 0 ? PAINTSIZEMODE_ZOOM : PAINTSIZEMODE_FIT);
    }
}

TEST(ViewGeometry, ClientAndBitmapPointsRoundTrip)
{
    for (const double zoom : {3.7, 27.0, 50.0, 100.0, 133.3, 1600.0})
        for (const QSize client : {QSize(1920, 1080), QSize(333, 517)}) {
            const ViewGeometry g = Made({6000, 4000}, client, zoom);
            for (const QPointF p : {QPointF(0, 0), QPointF(5999.5, 3999.5), QPointF(1234.25, 17)}) {
                const QPointF back = g.clientToBitmap(g.bitmapToClient(p));
                EXPECT_NEAR(back.x(), p.x(), 1e-6) << zoom;
                EXPECT_NEAR(back.y(), p.y(), 1e-6) << zoom;
            }
            const QPointF corner = g.clientToBitmap(g.origin());
            EXPECT_NEAR(corner.x(), 0.0, 1e-9);
            const QPointF far = g.clientToBitmap(g.origin() + QPointF(zoom, zoom));
            EXPECT_NEAR(far.x(), 100.0, 1e-9) << "zoom client pixels show a hundred picture pixels";
        }
}

TEST(ViewGeometry, ZoomKeepsTheMiddleAndSwitchingModeKeepsTheFit)
{
    // 4000 x 3000 in 800 x 600 fits at 20 %. At 100 %, the middle (400, 300) keeps picture (2000,
    // 1500), giving origin (400 - 2000, 300 - 1500).
    ViewGeometry g = Made({4000, 3000}, {800, 600});
    const double fitted = g.zoom();
    g.setMode(PAINTSIZEMODE_ZOOM);
    EXPECT_EQ(g.zoom(), fitted);
    g.setZoom(100);
    EXPECT_EQ(g.origin(), QPointF(-1600, -1200));
    g.setZoom(200);
    EXPECT_EQ(g.clientToBitmap({400, 300}), QPointF(2000, 1500));
    // A click 100 pixels right of the middle moves the picture 100 pixels left.
    g.setOrigin(g.origin() - QPointF(100, 0));
    // At 200 % the origin is (-3600, -2700). The move to -3700 stays inside the clamp range
    // [-7200, 0].
    EXPECT_EQ(g.origin(), QPointF(-3700, -2700));
    g.setMode(PAINTSIZEMODE_FIT);
    EXPECT_EQ(g.zoom(), fitted);
    g.setClientSize({400, 600});
    // min(400 / 4000, 600 / 3000) = 0.1.
    EXPECT_EQ(g.zoom(), 10.0) << "a fitted picture follows the view's size";

    EXPECT_THROW(g.setMode(0), ImagingError);
    // 1e9 is above the largest zoom setZoom accepts.
    for (const double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e9})
        EXPECT_THROW(g.setZoom(bad), ImagingError);
}

TEST(ViewGeometry, PanningStopsAtTheEdgesAndCentresWhatIsSmaller)
{
    struct Case {
        QSize picture;
        QPointF pan;
        QPointF expect;
    };
    // At 100 % in a 400 x 300 view.
    const Case cases[] = {
        {{1000, 1000}, {0, 0}, {-300, -350}},         {{1000, 1000}, {1000, 0}, {0, -350}},
        {{1000, 1000}, {-5000, -5000}, {-600, -700}}, {{1000, 1000}, {50, -20}, {-250, -370}},
        {{200, 1000}, {-70, 5000}, {100, 0}}, // narrower than the view: stays centred
        {{1000, 100}, {7, 7}, {-293, 100}},
    };
    // At 100 %, a 1000 x 1000 picture starts at (-300, -350) and may move within [-600, 0] x
    // [-700, 0], so a pan of 1000 stops at 0. The 200-wide picture keeps x = (400 - 200) / 2 = 100
    // whatever the pan.
    for (const Case& c : cases) {
        ViewGeometry g = Made(c.picture, {400, 300}, 100);
        g.panBy(c.pan);
        EXPECT_EQ(g.origin(), c.expect) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ViewGeometry, ZoomToRectFillsTheViewWithTheRectangle)
{
    ViewGeometry g = Made({1000, 1000}, {400, 400}, 100);
    // aim is picture (450, 425). A 100 x 50 rectangle in 400 x 400 enlarges by min(4, 8) = 4, from
    // 100 % to 400 %.
    const QPointF aim = g.clientToBitmap({150, 125});
    g.zoomToRect(QRectF(100, 100, 100, 50));
    EXPECT_EQ(g.zoom(), 400.0);
    EXPECT_EQ(g.bitmapToClient(aim), QPointF(200, 200));

    g.zoomToRect(QRectF(10, 10, 1, 1));
    // A 1 x 1 rectangle would enlarge 400 times, but the cap stops the zoom at MaxZoomToRect. A
    // zero-width rectangle is ignored.
    EXPECT_EQ(g.zoom(), MaxZoomToRect);
    const QPointF before = g.origin();
    g.zoomToRect(QRectF(10, 10, 0, 30));
    EXPECT_EQ(g.origin(), before);
    EXPECT_EQ(g.zoom(), MaxZoomToRect);

    ViewGeometry fitted = Made({1000, 500}, {400, 400});
    fitted.zoomToRect(QRectF(0, 0, 400, 400));
    EXPECT_EQ(fitted.mode(), PAINTSIZEMODE_ZOOM);
    // Enlarging by 1 keeps the fitted 40 % but switches to zoom mode.
    EXPECT_EQ(fitted.zoom(), 40.0);
}

} // namespace
} // namespace zv::imaging

namespace zv::imaging {
namespace {

// The picture is painted at whole client pixels; a click must land on the pixel painted
// under it, also when centring leaves an odd margin (at 100 % and more, where a picture
// pixel covers whole client pixels).
TEST(ViewGeometry, ClicksMapToThePixelPaintedUnderThem)
{
    // In a client 301 wide, the centring margin is 100.5, which rounds to 101. The corner pixel's
    // centre 101.5 then maps to picture x 0.5, inside pixel 0.
    for (const double zoom : {100.0, 250.0, 1600.0})
        for (const QSize client : {QSize(301, 201), QSize(300, 200), QSize(1001, 777)}) {
            const ViewGeometry g = Made({100, 60}, client, zoom);
            EXPECT_EQ(g.origin(), g.paintOrigin());
            EXPECT_EQ(g.origin().x(), std::round(g.origin().x())) << zoom;
            const QPointF first = g.paintOrigin() + QPointF(0.5, 0.5); // centre of the corner's client pixel
            const QPointF p = g.clientToBitmap(first);
            EXPECT_EQ(int(std::floor(p.x())), 0) << zoom << " " << client.width();
            EXPECT_EQ(int(std::floor(p.y())), 0) << zoom << " " << client.width();
        }
}

} // namespace
} // namespace zv::imaging
