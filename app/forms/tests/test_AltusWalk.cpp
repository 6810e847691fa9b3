// A user's walk through the Altus work area, offscreen through the real work-area form and
// toolbox: a new project from a photo, the wand, Shift-add, a rectangle cut with Ctrl, a
// refused paint, a surface saved (the way the save-surface step does it), painting it,
// deleting it and undoing a selection step, with the view's pixels checked at each step.

#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/tests/FormsTestSupport.h"
#include "app/forms/tests/WalkSupport.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoRules.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/MagicWand.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using namespace zv::app;
using namespace zv::imaging;

namespace {

class AltusWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        photo = test::RoomPhoto();
        photoPath = folder.path(QStringLiteral("room.bmp"));
        QFile file(photoPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeBmp(photo));
        file.close();
        form.FormCreate();
        form.resize(1100, 760);
        form.show();
        Process();
    }

    static void Process()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    zv::imaging::View& View() { return *form.View; }
    TframeToolBox& Toolbox() { return *form.frameToolBox1; }

    // The client pixel that shows a picture pixel (at 100 % one each).
    QPoint ClientOf(QPoint pixel) { return View().bitmapToClient(QPointF(pixel)).toPoint(); }

    void Mouse(QEvent::Type type, QPoint client, Qt::KeyboardModifiers keys, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(client), View().mapToGlobal(QPointF(client)), Qt::LeftButton, held, keys);
        QCoreApplication::sendEvent(&View(), &e);
    }
    void ClickPixel(QPoint pixel, Qt::KeyboardModifiers keys = {})
    {
        const QPoint c = ClientOf(pixel);
        Mouse(QEvent::MouseButtonPress, c, keys, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, c, keys, Qt::NoButton);
        Process();
    }
    void DragPixels(QPoint from, QPoint to, Qt::KeyboardModifiers keys)
    {
        Mouse(QEvent::MouseButtonPress, ClientOf(from), keys, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(ClientOf(to)), View().mapToGlobal(QPointF(ClientOf(to))),
                         Qt::NoButton, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(&View(), &move);
        Mouse(QEvent::MouseButtonRelease, ClientOf(to), keys, Qt::NoButton);
        Process();
    }
    void Trigger(QAction* action)
    {
        action->trigger();
        Process();
    }

    // What the view shows at a picture pixel (at 100 % a picture pixel is a screen pixel).
    QRgb Shown(QPoint pixel) { return View().grab().toImage().pixel(ClientOf(pixel)); }
    Region Selection() const { return *form.View->ShownImage().Bitmap().region(); }
    Region Wand(QPoint seed) const { return MagicWand(Picture(photo), seed, 25); }

    // The save-surface step as it runs after its dialog was accepted with a new name.
    TSurfaceInfo* SaveSurface(const QString& name)
    {
        auto surface = form.Document().NewSurface(name);
        TSurfaceInfo* saved = surface.get();
        SendAddSurface(form.ToolBoxHandle, std::move(surface), AddSurfaceMode::AddAndSelect);
        SendSelectSurface(form.WindowHandle(), saved);
        form.SelectionNotSaved = false;
        Send(form.ToolBoxHandle, WM_SETSAVESURFACESTATE, StateParam(false));
        Send(form.ToolBoxHandle, WM_SETGRAYSCALESTATE, StateParam(true));
        Send(form.ToolBoxHandle, WM_REDRAWSURFACES);
        form.View->ShownImage().DeleteRgnHandle(form.PreviousRegion);
        form.View->ShownImage().DeleteRgnHandle(form.CurrentRegion);
        Post(form.ToolBoxHandle, WM_SETUNDOSTATE, StateParam(false));
        form.Modified = true;
        form.UpdateStatusTitle();
        Process();
        return saved;
    }

    void PickColour(TColor colour, const QString& name)
    {
        test::PickColour(form, colour, name);
        Process();
    }

    static QRgb Grey(QRgb p)
    {
        const int g = (qRed(p) + qGreen(p) + qBlue(p) + 1) / 3;
        return qRgb(g, g, g);
    }
    static QRgb Painted(TColor c, QRgb p)
    {
        const std::uint32_t g = std::uint32_t(qRed(Grey(p)));
        return qRgb(int(kernels::Mul255(TColorRed(c), g)), int(kernels::Mul255(TColorGreen(c), g)),
                    int(kernels::Mul255(TColorBlue(c), g)));
    }

    test::ProgramFolder folder;
    QImage photo;
    QString photoPath;
    TfrmImage form;
};

TEST_F(AltusWalk, NewProjectWandPaintDeleteAndUndo)
{
    const QPoint wall(250, 170), window(100, 90), floor(240, 260), door(390, 150);
    const QStringList& messages = folder.recorder.messages;

    // A new project from a photo smaller than the view: shown at 100 %, centred.
    form.StartAltus();
    form.btnSelectNewProjectClick();
    form.Edit2->setText(QStringLiteral("  ") + photoPath + QStringLiteral(" "));
    form.btnNewProjectClick();
    Process();
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(View().PaintZoomFactor(), 100.0);
    EXPECT_EQ(form.StatusPanel(1)->text(), ZoomStatusText(100.0));
    EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("*") + fImage::StrNewProjectFileName.text());
    EXPECT_EQ(form.PhotoList.BitmapListCount(), 2);
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault) << "the hourglass is gone";
    EXPECT_EQ(Shown(wall), photo.pixel(wall));
    EXPECT_TRUE(Toolbox().MagicWand->isEnabled());

    // The wand at tolerance 25 marks the wall around the window and the door.
    Trigger(Toolbox().MagicWand);
    EXPECT_EQ(form.Tolerance, 25);
    ClickPixel(wall);
    EXPECT_TRUE(Selection() == Wand(wall));
    EXPECT_FALSE(Selection().contains(window.x(), window.y()));
    EXPECT_TRUE(Toolbox().SaveSurface->isEnabled());
    EXPECT_FALSE(Toolbox().Undo->isEnabled());
    {
        // The marching ants run along the window's edge.
        const QImage screen = View().grab().toImage();
        int outlined = 0;
        for (int x = 62; x < 158; ++x)
            outlined += screen.pixel(ClientOf({x, 39})) != photo.pixel(x, 39);
        EXPECT_GT(outlined, 20);
        EXPECT_EQ(screen.pixel(ClientOf(wall)), photo.pixel(wall)) << "inside, the photo as it is";
    }

    // Shift adds the window; a rectangle drawn with Ctrl cuts a corner out.
    ClickPixel(window, Qt::ShiftModifier);
    EXPECT_TRUE(Selection() == (Wand(wall) | Wand(window)));
    EXPECT_TRUE(Toolbox().Undo->isEnabled());
    Trigger(Toolbox().Rectangle);
    DragPixels({10, 10}, {49, 29}, Qt::ControlModifier);
    const Region marked = (Wand(wall) | Wand(window)) - Region::fromRect(QRect(10, 10, 40, 20));
    EXPECT_TRUE(Selection() == marked);

    // Painting is refused until the marking is saved as a surface.
    const TColor sky = MakeTColor(40, 110, 180);
    PickColour(sky, QStringLiteral("Ουρανός"));
    EXPECT_EQ(View().Cursor(), CursorPaint);
    ClickPixel(wall);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), fImage::StrMsgSaveBeforePaint.text());
    EXPECT_EQ(Shown(wall), photo.pixel(wall));

    // Saved, the surface shows its grey picture and can be painted.
    const TSurfaceInfo* surface = SaveSurface(QStringLiteral("Τοίχος"));
    EXPECT_TRUE(Selection() == marked);
    EXPECT_FALSE(Toolbox().SaveSurface->isEnabled());
    EXPECT_TRUE(Toolbox().GrayScale->isEnabled());
    EXPECT_EQ(Shown(wall), Grey(photo.pixel(wall)));
    EXPECT_EQ(Shown(floor), photo.pixel(floor));
    PickColour(sky, QStringLiteral("Ουρανός"));
    ClickPixel(floor);
    EXPECT_EQ(messages.last(), fImage::StrMsgPaintInsideSurface.text());
    ClickPixel(wall);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(surface->Applied);
    EXPECT_EQ(surface->ColorName, QStringLiteral("Ουρανός"));
    EXPECT_EQ(Shown(wall), Painted(sky, photo.pixel(wall)));
    EXPECT_EQ(Shown(window), Painted(sky, photo.pixel(window)));
    EXPECT_EQ(Shown({20, 15}), photo.pixel(20, 15)) << "the cut corner stays the photo";
    EXPECT_EQ(Shown(door), photo.pixel(door));
    EXPECT_FALSE(Toolbox().Undo->isEnabled()) << "painting cannot be undone";
    EXPECT_TRUE(Selection() == marked) << "the painted surface is selected again";

    // Deleting it gives the photo back.
    Toolbox().N2Click();
    Process();
    EXPECT_EQ(Shown(wall), photo.pixel(wall));
    EXPECT_EQ(Shown(window), photo.pixel(window));
    EXPECT_TRUE(Toolbox().GetSurfaceList().isEmpty());
    EXPECT_FALSE(form.View->ShownImage().HasRgn());
    PickColour(sky, QStringLiteral("Ουρανός"));
    ClickPixel(wall);
    EXPECT_EQ(messages.last(), fImage::StrMsgSelectSurfaceBeforePaint.text());

    // Two selections, then Ctrl+Z: the first is back, unsaved, and cannot be undone again.
    Trigger(Toolbox().MagicWand);
    ClickPixel(floor);
    ClickPixel(door);
    EXPECT_TRUE(Selection() == Wand(door));
    ASSERT_TRUE(Toolbox().Undo->isEnabled());
    QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.IsShortCut(ctrlZ));
    Process();
    EXPECT_TRUE(Selection() == Wand(floor));
    EXPECT_TRUE(form.SelectionNotSaved);
    EXPECT_FALSE(Toolbox().Undo->isEnabled());
    EXPECT_TRUE(Toolbox().SaveSurface->isEnabled());
    EXPECT_EQ(Shown(floor + QPoint(0, 30)), photo.pixel(floor + QPoint(0, 30)));
    EXPECT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
}

} // namespace
