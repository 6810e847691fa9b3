// The Altus handlers of the work-area form: the photo load with its refusals and its
// messages, the mends around it, the mouse-down, the render sequence and deleting a surface.

#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/tests/FormsTestSupport.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoRules.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/tests/Fixtures.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace zv::app;
using namespace zv::imaging;

namespace {

// Receives the work area's messages in the toolbox's place.
class RecordingToolbox : public zv::ui::MessageTarget {
public:
    // Stores each message's Msg and WParam in arrival order, so a test can compare the whole
    // sequence, or check that none came.
    void WndProc(zv::ui::TMessage& m) override { got.push_back({m.Msg, m.WParam}); }
    struct Got {
        unsigned msg;
        zv::ui::WPARAM w;
        // The defaulted equality lets EXPECT_EQ compare a whole vector of Got against an expected
        // list.
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;
};

QImage Gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    return img;
}

class AltusWorkArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form is created, sized and shown before StartAltus, and the events this queues are
        // processed before any test body runs.
        form.FormCreate();
        form.resize(1100, 760);
        form.show();
        form.StartAltus();
        Process();
    }
    static void Process()
    {
        // Several passes, so that events posted while earlier ones are being handled also get
        // their turn.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.path(QString::fromLatin1(name));
        QFile file(path);
        // Opening with WriteOnly truncates any file of the same name, so a case can reuse a name
        // with new bytes.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The bytes are always BMP, whatever extension the name carries.
    QString WritePhoto(const char* name, const QImage& image) { return Write(name, encodeBmp(image)); }
    // The new-project page's OK with a photo.
    void NewProject(const QString& path)
    {
        form.btnSelectNewProjectClick();
        form.Edit2->setText(path);
        zv::ui::guarded([&] { form.btnNewProjectClick(); });
        Process();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // The button is always the left one, and `held` is the button state after the event, as in
        // Qt: a press passes LeftButton and a release passes NoButton.
        QMouseEvent e(type, QPointF(at), form.View->mapToGlobal(QPointF(at)), Qt::LeftButton, held, {});
        // sendEvent delivers at once and does not go through the event queue, which the pan test
        // relies on.
        QCoreApplication::sendEvent(form.View, &e);
    }

    zv::app::test::ProgramFolder folder;
    TfrmImage form;
};

TEST_F(AltusWorkArea, RefusedPhotosChangeNothingAndTheHourglassGoes)
{
    NewProject(WritePhoto("first.bmp", Gradient(300, 200)));
    // The cache key of the shown pixels stays the same only while that image is neither replaced
    // nor modified, so later equality shows that no refused load touched it.
    const qint64 shown = form.View->ShownImage().Bitmap().pixels().cacheKey();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The buffer writes straight into `png`; the inner scope ends it before the bytes are
        // used.
        Gradient(10, 10).save(&buffer, "PNG");
    }
    QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF", 19);
    const QByteArray frame("\x2C\0\0\0\0\x01\0\x01\0\x00\x02\x02\x44\x01\x00", 15);
    // The same frame block goes in twice, so the file has more than one page, and that case
    // expects the multiple-page message.
    gif += frame + frame + ';';
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"noise.jpg", QByteArray("no picture here"), fImage::StrMsgFileCouldNotBeRead.text()},
        {"frames.gif", gif, fImage::StrMsgMultiplePageFilesNotSupported.text()},
        {"photo.png", png, fImage::StrMsgSupportedFileFormats.text()},
    };
    RecordingToolbox toolbox;
    // Messages meant for the toolbox go to the recorder, so a refused load is shown to send none.
    form.ToolBoxHandle = toolbox.WindowHandle();
    for (const auto& c : cases) {
        // Errors are cleared per case, so each case checks exactly its own single message.
        folder.recorder.errors.clear();
        EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), Write(c.name, c.bytes)), PhotoRefused) << c.name;
        EXPECT_EQ(folder.recorder.errors, QStringList{c.message}) << c.name;
        EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault) << c.name;
        EXPECT_EQ(form.View->ShownImage().Bitmap().pixels().cacheKey(), shown) << c.name;
        EXPECT_TRUE(toolbox.got.empty()) << c.name;
    }
}

TEST_F(AltusWorkArea, ALoadSendsItsMessagesInOrderAndStartsANewProject)
{
    NewProject(WritePhoto("first.bmp", Gradient(300, 200)));
    // A saved project with a selection, a polygon begun and a tool: all of it goes.
    form.HasFile = true;
    form.ProjectTitle = QStringLiteral("/home/user/Τα έργα μου/σπίτι.zprj");
    form.Modified = false;
    // The posted tool message only takes effect once Process runs it; the release and click that
    // follow then begin a polygon, which the assert confirms.
    Post(form.WindowHandle(), WM_POLYLASSOTOOL);
    Process();
    form.View->ShownImage().SetRgnRect(5, 5, 50, 50, L_RGN_SET);
    form.ViewRgnChange();
    form.ViewMouseUp(form.View, zv::ui::TMouseButton::mbLeft, zv::ui::ShiftFlag::ssLeft, 400, 300);
    form.ViewClick(form.View);
    ASSERT_FALSE(form.PolygonClosed);
    // With this extra item in the list, the count of 2 after the load shows the list was rebuilt;
    // after the reset below, an empty list also ends at 2.
    form.PhotoList.InsertBitmapListItem(-1, Picture(Gradient(3, 3)));

    RecordingToolbox toolbox;
    form.ToolBoxHandle = toolbox.WindowHandle();
    const QString big = WritePhoto("big.bmp", Gradient(2400, 1600));
    EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), big), PhotoLoaded);
    // Order and WParam both count: the five messages must arrive exactly in this sequence, each
    // with 0.
    const std::vector<RecordingToolbox::Got> sent = {{WM_SETUNDOSTATE, 0},
                                                     {WM_CLEARSURFACES, 0},
                                                     {WM_SETSAVESURFACESTATE, 0},
                                                     {WM_SETGRAYSCALESTATE, 0},
                                                     {WM_ENABLETOOLS, 0}};
    EXPECT_EQ(toolbox.got, sent);
    EXPECT_EQ(form.PhotoList.BitmapListCount(), 2);
    EXPECT_EQ(form.PhotoList.BitmapListIndex(), 1);
    EXPECT_TRUE(form.PolygonClosed);
    EXPECT_FALSE(form.PreviousRegion);
    EXPECT_FALSE(form.CurrentRegion);
    EXPECT_FALSE(form.View->ShownImage().HasRgn());
    EXPECT_EQ(form.LastOperation, loNothing);
    EXPECT_FALSE(form.HasFile) << "a later save must not overwrite the project it was opened over";
    EXPECT_EQ(form.ProjectTitle, fImage::StrNewProjectFileName.text());
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    // Fit-to-view zoom as a percentage: a view 880 by 620 would give min(0.3667, 0.3875) * 100,
    // about 36.67, and the status panel must show that same value.
    const double fitted = std::min(form.View->width() / 2400.0, form.View->height() / 1600.0) * 100.0;
    EXPECT_NEAR(form.View->PaintZoomFactor(), fitted, 1e-9);
    EXPECT_EQ(form.StatusPanel(1)->text(), ZoomStatusText(fitted));
    EXPECT_EQ(form.View->PaintSizeMode(), PAINTSIZEMODE_ZOOM);

    // After a reset every list is empty; the next project loads all the same.
    form.ToolBoxHandle = form.frameToolBox1->WindowHandle();
    form.ResetWorkArea();
    EXPECT_EQ(form.PhotoList.BitmapListCount(), 0);
    EXPECT_EQ(form.View->Cursor(), 0) << "the reset leaves no tool";
    EXPECT_EQ(form.View->ShownImage().RgnMarkingMode(), RGNMARK_NONE);
    EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), big), PhotoLoaded);
    EXPECT_EQ(form.PhotoList.BitmapListCount(), 2);
}

TEST_F(AltusWorkArea, ALoadThatFailsAfterTheProbeDropsTheSelection)
{
    NewProject(WritePhoto("first.bmp", Gradient(300, 200)));
    form.View->ShownImage().SetRgnRect(5, 5, 50, 50, L_RGN_SET);
    form.ViewRgnChange();
    folder.recorder.errors.clear();
    // Only the first 80 bytes of a valid BMP are kept, enough to pass the probe while the decode
    // fails.
    const QString cut = Write("cut.bmp", encodeBmp(Gradient(300, 200)).left(80));
    EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), cut), PhotoRefused);
    ASSERT_EQ(folder.recorder.errors.size(), 1);
    EXPECT_NE(folder.recorder.errors[0], fImage::StrMsgFileCouldNotBeRead.text())
        << "the probe passed, the decode failed";
    // Unlike the refusals that fail at the probe, this one has already cleared the selection and
    // its flags when the decode fails.
    EXPECT_FALSE(form.View->ShownImage().HasRgn());
    EXPECT_FALSE(form.CurrentRegion);
    EXPECT_FALSE(form.SelectionNotSaved);
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
}

// A JPEG 2000 photo is told by its content, whatever its name; one cut after its headers
// passes the probe and fails in the decode.
TEST_F(AltusWorkArea, AJpeg2000PhotoLoadsAsItsPixels)
{
    NewProject(WritePhoto("first.bmp", Gradient(300, 200)));
    const QImage photo = Gradient(320, 240);
    const QByteArray jp2 = zv::imaging::test::encodeJ2k(320, 240, zv::imaging::test::j2kComponentsOf(photo, 3), {});
    // The file is named .jpg yet holds JPEG 2000 data, and it loads because its content decides
    // the format.
    EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), Write("photo.jpg", jp2)), PhotoLoaded);
    EXPECT_EQ(form.PhotoList.BitmapListCount(), 2);
    // Exact equality: after conversion to RGB32 the decoded pixels must match the gradient bit for
    // bit.
    EXPECT_EQ(form.View->ShownImage().Bitmap().pixels().convertToFormat(QImage::Format_RGB32), photo);

    folder.recorder.errors.clear();
    // The file keeps the bytes up to and including the first occurrence of this two-byte sequence
    // and drops the rest.
    const QString cut = Write("cut.jpg", jp2.left(jp2.indexOf("\xFF\x90") + 2));
    EXPECT_EQ(SendLoadPhoto(form.WindowHandle(), cut), PhotoRefused);
    ASSERT_EQ(folder.recorder.errors.size(), 1);
    EXPECT_NE(folder.recorder.errors[0], fImage::StrMsgFileCouldNotBeRead.text());
}

// The press shows the hand at once without running the events queued before it, so the
// release can never be handled before the press.
TEST_F(AltusWorkArea, APressToPanRunsNoPendingEvent)
{
    NewProject(WritePhoto("first.bmp", Gradient(300, 200)));
    RecordingToolbox queue;
    // A repaint message is already pending in the queue when the press arrives; had the press run
    // pending events, the recorder would hold it by the next check.
    Post(queue.WindowHandle(), WM_REPAINTIMAGE);
    Mouse(QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton);
    EXPECT_EQ(zv::ui::ScreenCursor(), CursorHandMove);
    EXPECT_TRUE(queue.got.empty());
    Mouse(QEvent::MouseButtonRelease, {420, 300}, Qt::NoButton);
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    // Only now does the queued message arrive, showing that it was still pending through the press
    // and the release.
    Process();
    EXPECT_EQ(queue.got.size(), 1u);
}

// Deleting a surface draws the remaining ones again, so an overlap keeps the colour of the
// surface left over it.
TEST_F(AltusWorkArea, DeletingASurfaceKeepsTheOverlapPainted)
{
    const QImage photo = Gradient(300, 200);
    NewProject(WritePhoto("first.bmp", photo));
    const TColor red = MakeTColor(220, 30, 30), blue = MakeTColor(30, 30, 220);
    const auto surface = [&](QRect area, TColor colour) {
        form.View->ShownImage().SetRgnRect(area.x(), area.y(), area.width(), area.height(), L_RGN_SET);
        auto s = form.Document().NewSurface(QStringLiteral("S"));
        s->Applied = true;
        s->Color = colour;
        // The raw pointer is taken before ownership moves into the add-surface message, so the
        // test can later find this surface among the toolbox's items.
        TSurfaceInfo* kept = s.get();
        SendAddSurface(form.ToolBoxHandle, std::move(s), AddSurfaceMode::AddOnly);
        return kept;
    };
    surface(QRect(0, 0, 200, 200), red);
    // The two rectangles overlap on x from 100 to 199; blue, added second, lies over red there.
    const TSurfaceInfo* upper = surface(QRect(100, 0, 200, 200), blue);
    Send(form.ToolBoxHandle, WM_REDRAWSURFACES);
    Process();
    EXPECT_TRUE(form.View->EnablePaint());
    const auto shown = [&](int x, int y) { return form.View->ShownImage().Bitmap().toImage().pixel(x, y); };
    const auto painted = [&](TColor c, int x, int y) {
        const QRgb p = photo.pixel(x, y);
        // The photo pixel's grey level is rounded: at (150, 50), (127 + 63 + 128 + 1) / 3 = 106,
        // and each channel of the surface colour is combined with it by kernels::Mul255.
        const std::uint32_t g = std::uint32_t((qRed(p) + qGreen(p) + qBlue(p) + 1) / 3);
        return qRgb(int(kernels::Mul255(TColorRed(c), g)), int(kernels::Mul255(TColorGreen(c), g)),
                    int(kernels::Mul255(TColorBlue(c), g)));
    };
    EXPECT_EQ(shown(150, 50), painted(blue, 150, 50)) << "the later surface lies over the overlap";

    // Item 2 must be the upper, blue surface, which the assert checks before it is deleted.
    form.frameToolBox1->listbox5->SetItemIndex(2);
    ASSERT_EQ(form.frameToolBox1->SurfaceOfItem(2), upper);
    form.Modified = false;
    form.frameToolBox1->N2Click();
    Process();
    EXPECT_EQ(shown(150, 50), painted(red, 150, 50)) << "the overlap keeps the surface under it";
    // At x = 250 only the deleted surface lay, so the photo's own pixel shows again.
    EXPECT_EQ(shown(250, 50), photo.pixel(250, 50)) << "the photo where the deleted one lay alone";
    EXPECT_EQ(shown(50, 50), painted(red, 50, 50));
    EXPECT_TRUE(form.Modified);
}

// The toolbox's buttons down follow the tools: one selection tool at a time, the deselect
// button once a deselect (also a deleted surface) has left the view without one, none of
// them while painting; a click zoom flips on each click beside them, and one zoom down lifts
// the other.
TEST_F(AltusWorkArea, TheButtonsDownFollowTheViewsTools)
{
    NewProject(WritePhoto("photo.bmp", Gradient(300, 200)));
    TframeToolBox& box = *form.frameToolBox1;
    // The region is set first, so the surface added next has an area.
    form.View->ShownImage().SetRgnRect(10, 10, 50, 50, L_RGN_SET);
    auto kept = form.Document().NewSurface(QStringLiteral("S"));
    SendAddSurface(form.ToolBoxHandle, std::move(kept), AddSurfaceMode::AddOnly);
    Process();
    const auto trigger = [](QAction* action) { return [action] { action->trigger(); }; };
    // Deletes the item at index 1, the surface just added.
    const std::function<void()> deleteSurface = [&] {
        box.listbox5->SetItemIndex(1);
        box.N2Click();
    };
    const std::function<void()> pickColour = [&] { box.ListBoxClick({QStringLiteral("A"), MakeTColor(9, 99, 199)}); };
    const std::function<void()> pickCurrentColour = [&] {
        box.pnlCurrentSelectedColorClick(box.pnlCurrentSelectedColor);
    };
    // Each step runs an action and then states which buttons are down and which cursor is shown;
    // for example, after "zoom in" the buttons btnZoomIn and AdvGlowButton11 are down, "zoom out"
    // swaps btnZoomIn for btnZoomOut, and a second "zoom out" leaves only AdvGlowButton11, while
    // the cursor stays CursorZoomOut.
    struct Step {
        const char* what;
        std::function<void()> run;
        QStringList down; // the buttons down, in the order of toolButtons
        zv::ui::TCursor cursor;
    } steps[] = {
        {"rectangle", trigger(box.Rectangle), {"AdvGlowButton11"}, CursorShape},
        {"zoom in", trigger(box.ZoomPlusByClick), {"btnZoomIn", "AdvGlowButton11"}, CursorZoomIn},
        {"zoom out", trigger(box.ZoomMinusByClick), {"btnZoomOut", "AdvGlowButton11"}, CursorZoomOut},
        {"zoom out again", trigger(box.ZoomMinusByClick), {"AdvGlowButton11"}, CursorZoomOut},
        {"deselect", trigger(box.DeselectAll), {"AdvGlowButton5"}, zv::ui::crDefault},
        {"rectangle", trigger(box.Rectangle), {"AdvGlowButton11"}, CursorShape},
        {"zoom in", trigger(box.ZoomPlusByClick), {"btnZoomIn", "AdvGlowButton11"}, CursorZoomIn},
        {"surface deleted", deleteSurface, {"AdvGlowButton5", "btnZoomIn"}, zv::ui::crDefault},
        {"wand", trigger(box.MagicWand), {"btnZoomIn", "btnMagicWand"}, CursorMagicWand},
        {"zoom in again", trigger(box.ZoomPlusByClick), {"btnMagicWand"}, CursorZoomIn},
        {"colour picked", pickColour, {}, CursorPaint},
        {"polygon", trigger(box.PolyLasso), {"btnPolyLasso"}, CursorPolyLasso},
        {"colour picked", pickColour, {}, CursorPaint},
        // A zoom button stays down through a picked colour and a deselect.
        {"zoom out", trigger(box.ZoomMinusByClick), {"btnZoomOut"}, CursorZoomOut},
        {"colour picked, zoom out down", pickColour, {"btnZoomOut"}, CursorPaint},
        {"deselect, zoom out down", trigger(box.DeselectAll), {"AdvGlowButton5", "btnZoomOut"}, zv::ui::crDefault},
        {"zoom in", trigger(box.ZoomPlusByClick), {"AdvGlowButton5", "btnZoomIn"}, CursorZoomIn},
        {"current colour clicked, zoom in down", pickCurrentColour, {"AdvGlowButton5", "btnZoomIn"}, CursorPaint},
    };
    // The names are checked in this order, so each step's `down` list must keep it: btnZoomIn
    // comes before AdvGlowButton11, and btnZoomIn before btnMagicWand.
    const char* const toolButtons[] = {"AdvGlowButton5", "btnZoomIn",       "btnZoomOut",
                                       "btnMagicWand",   "AdvGlowButton8",  "btnFreeHandLasso",
                                       "btnPolyLasso",   "AdvGlowButton11", "AdvGlowButton12"};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        Process();
        QStringList down;
        for (const char* name : toolButtons)
            if (box.findChild<QToolButton*>(QLatin1String(name))->isChecked())
                down << QLatin1String(name);
        EXPECT_EQ(down, step.down);
        // The view's cursor is compared as well, because a step can change the cursor without
        // changing the buttons, as "zoom out again" shows.
        EXPECT_EQ(form.View->Cursor(), step.cursor);
    }
}

} // namespace
