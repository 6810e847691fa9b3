// The whole program, offscreen, from start to exit inside its own message loop, the way a
// customer walks through it: the menu, a Nuvo room painted in two layers, its picture
// saved, its report previewed, back to the menu, an Altus project made from a photo,
// painted, saved and opened again, e-mailed, and the exit with its discard question. Every
// step checks what the user sees.

#include "FormsTestSupport.h"

#include "app/forms/ColorListBox.h"
#include "app/forms/ColorLists.h"
#include "app/forms/ZepraProgram.h"
#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/tests/WalkSupport.h"
#include "app/i18n/uResStrings.h"
#include "app/reports/qrQBTprev.h"
#include "components/mirelImageButton.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include "tests/support/TestPaths.h"

namespace {

using namespace zv::app;
namespace mouse = zv::ui::test_support;

// The program's data beside a test program folder of its own: the catalogue, the sample
// rooms, the video lists, the resources and the help documents.
void LinkProgramData(const test::ProgramFolder& folder)
{
    for (const char* name : {"CT.qdb", "Nuvo.qdb", "NV.qdb", "AV.qdb", "resources", "docs"}) {
        QFile::remove(folder.path(QLatin1String(name)));
        ASSERT_TRUE(QFile::link(zv::test::ProgramPath(QLatin1String(name)), folder.path(QLatin1String(name)))) << name;
    }
}

void Process()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

class ProgramWalk : public ::testing::Test {
protected:
    TForm1& main() { return *program->MainWindow(); }
    TfrmImage& work() { return *frmImage; }
    zv::imaging::View& view() { return *work().View; }

    void clickButton(const char* name)
    {
        QWidget* w = main().findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name;
        if (auto* image = qobject_cast<TmirelImageButton*>(w)) {
            mouse::press(*image, Qt::LeftButton);
            mouse::release(*image, Qt::LeftButton);
        } else {
            ASSERT_TRUE(QMetaObject::invokeMethod(w, "click")) << name;
        }
        Process();
    }
    // A swatch of the catalogue list, as the user clicks it.
    void pickColour(int item)
    {
        TColorListBox& list = *work().frameToolBox1->ColorLists->ListBox1;
        const QPoint at = list.visualItemRect(list.item(item)).center();
        mouse::move(*list.viewport(), at);
        mouse::press(*list.viewport(), Qt::LeftButton, at);
        mouse::release(*list.viewport(), Qt::LeftButton, at);
        Process();
    }
    QPoint client(QPoint picture) { return view().bitmapToClient(QPointF(picture) + QPointF(0.5, 0.5)).toPoint(); }
    void viewMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), view().mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }
    void hoverAndClick(QPoint picture)
    {
        viewMouse(QEvent::MouseMove, client(picture), Qt::NoButton, Qt::NoButton);
        viewMouse(QEvent::MouseButtonPress, client(picture), Qt::LeftButton, Qt::LeftButton);
        viewMouse(QEvent::MouseButtonRelease, client(picture), Qt::LeftButton, Qt::NoButton);
        Process();
    }
    QRgb shown(QPoint picture) { return view().grab().toImage().pixel(client(picture)); }
    void clickPixel(QPoint picture)
    {
        viewMouse(QEvent::MouseButtonPress, client(picture), Qt::LeftButton, Qt::LeftButton);
        viewMouse(QEvent::MouseButtonRelease, client(picture), Qt::LeftButton, Qt::NoButton);
        Process();
    }
    void walk(const QString& photoPath);

    // Runs a toolbox action and, for a preview, closes the modal window once its page is
    // built, noting what it showed.
    QStringList previewTexts(QAction* action)
    {
        QStringList texts;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<TQRQbtPreview*>(QApplication::activeModalWidget());
            if (!window)
                return;
            // Closing is refused while the page is still being built: the next tick tries again.
            texts = {window->windowTitle()};
            for (QWidget* w : window->findChildren<QWidget*>())
                if (auto* label = qobject_cast<QLabel*>(w))
                    texts << label->text();
            window->close();
        });
        poll.start();
        action->trigger();
        Process();
        return texts;
    }

    test::ProgramFolder folder;
    std::unique_ptr<ZepraProgram> program;
};

TEST_F(ProgramWalk, FromStartToExit)
{
    LinkProgramData(folder);
    const QString photoPath = folder.path("room.jpg");
    zv::imaging::saveJpeg(test::RoomPhoto(), photoPath, {90, zv::imaging::ChromaSubsampling::Yuv420});
    program = std::make_unique<ZepraProgram>(ProgramWindows({}));
    ASSERT_TRUE(program->Start());
    bool walked = false;
    // The walk runs inside the program's own message loop; the exit button ends it.
    QTimer::singleShot(0, qApp, [&] {
        walk(photoPath);
        walked = !HasFatalFailure();
        if (!walked)
            QCoreApplication::exit(2);
    });
    // A walk that hangs ends the loop; the watch ends with the test, so that it cannot end the
    // loops of the tests after it.
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watch.start(120000);
    EXPECT_EQ(program->Run(), 0) << "the exit button ends the program";
    EXPECT_TRUE(walked);
    program.reset();
}

void ProgramWalk::walk(const QString& photoPath)
{
    TframeToolBox& toolbox = *work().frameToolBox1;
    main().Timer1Timer();
    Process();
    ASSERT_EQ(main().ActivePageIndex(), piMenu);

    // Nuvo: a living room in its first style.
    clickButton("btnNuvo");
    EXPECT_EQ(main().ActivePageIndex(), piRoomType);
    clickButton("btnSaloni");
    EXPECT_EQ(main().ActivePageIndex(), piLivingRoom);
    clickButton("mirelImageButton44");
    ASSERT_EQ(main().ActivePageIndex(), piNuvo);
    ASSERT_EQ(work().Mode, WorkMode::Nuvo);
    ASSERT_EQ(view().ShownImage().Bitmap().size(), QSize(800, 600));
    ASSERT_GE(work().LayerList.BitmapListCount(), 3);
    EXPECT_TRUE(toolbox.FileSaveAs->isEnabled());
    EXPECT_FALSE(toolbox.FileSave->isEnabled());

    // Two layers painted, each from a point well inside what no lower layer holds.
    const auto ownPoint = [&](int g) {
        const zv::imaging::BitmapList& layers = work().LayerList.BitmapList();
        const zv::imaging::Region& part = *layers.at(g).region();
        const QPoint centre = part.bounds().center();
        const auto own = [&](QPoint p) {
            for (int dy = -4; dy <= 4; dy += 4)
                for (int dx = -4; dx <= 4; dx += 4)
                    if (SampleRoom::LayerAt(layers, p + QPoint(dx, dy)) != g)
                        return false;
            return true;
        };
        for (int r = 0; r < 400; r += 3)
            for (const QPoint p :
                 {centre + QPoint(r, 0), centre - QPoint(r, 0), centre + QPoint(0, r), centre - QPoint(0, r)})
                if (own(p))
                    return p;
        return QPoint(-1, -1);
    };
    const QPoint first = ownPoint(1), second = ownPoint(2);
    ASSERT_NE(first, QPoint(-1, -1));
    ASSERT_NE(second, QPoint(-1, -1));
    const QRgb before = shown(first);
    pickColour(3);
    const TColorValue firstColour = toolbox.CurrentColor;
    hoverAndClick(first);
    EXPECT_NE(shown(first), before) << "the first layer takes the colour";
    pickColour(9);
    hoverAndClick(second);
    EXPECT_EQ(work().LayerColors[1].Color, firstColour);
    EXPECT_EQ(work().LayerColors[2].Color, toolbox.CurrentColor);
    EXPECT_EQ(toolbox.pnlColor2->Color(), firstColour) << "the recent colours";
    EXPECT_FALSE(work().Modified);

    // Its picture saved as a JPEG through the save-as command.
    {
        const ScopedFileDialogAnswers answers(
            [&](const TFileDialog&) { return std::optional(folder.path("nuvo.jpg")); });
        toolbox.FileSaveAs->trigger();
    }
    EXPECT_EQ(QImage(folder.path("nuvo.jpg"), "JPG").size(), QSize(800, 1100));

    // Its report previewed; the preview closes back onto the room.
    const QStringList preview = previewTexts(toolbox.Preview);
    EXPECT_TRUE(preview.contains(QStringLiteral("Σελίδα 1 από 1"))) << preview.join('|').toStdString();
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    EXPECT_EQ(main().ActivePageIndex(), piNuvo);

    // Back to the style page, then to the menu.
    work().btnNuvoBack->click();
    Process();
    EXPECT_EQ(main().ActivePageIndex(), piLivingRoom);
    clickButton("btnBackLivingRoom");
    EXPECT_EQ(main().ActivePageIndex(), piRoomType);
    clickButton("btnBackScr2");
    ASSERT_EQ(main().ActivePageIndex(), piMenu);

    // Altus: a new project from the photo; nothing of the room comes along.
    clickButton("btnAltus");
    ASSERT_EQ(main().ActivePageIndex(), piAltus);
    EXPECT_EQ(work().Mode, WorkMode::Altus);
    EXPECT_EQ(work().LayerList.BitmapListCount(), 0);
    mouse::press(*work().btnSelectNewProject, Qt::LeftButton);
    mouse::release(*work().btnSelectNewProject, Qt::LeftButton);
    work().Edit2->setText(photoPath);
    work().btnNewProject->click();
    Process();
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    ASSERT_EQ(view().ShownImage().Bitmap().size(), QSize(480, 320));
    EXPECT_TRUE(work().Modified);

    // The wall marked with the wand, saved as a surface, painted in a catalogue colour.
    const QPoint wall(250, 170);
    toolbox.MagicWand->trigger();
    Process();
    clickPixel(wall);
    ASSERT_TRUE(view().ShownImage().HasRgn());
    test::WhenOpen([] {
        frmSaveSurface->Edit1->setText(QString::fromUtf8("Τοίχος"));
        frmSaveSurface->btnSave->click();
    });
    toolbox.SaveSurface->trigger();
    Process();
    ASSERT_EQ(toolbox.GetSurfaceList().size(), 1);
    const QRgb unpainted = shown(wall);
    pickColour(5);
    clickPixel(wall);
    EXPECT_NE(shown(wall), unpainted) << "the wall takes the colour";
    EXPECT_TRUE(toolbox.GetSurfaceList()[0]->Applied);
    const QImage painted = view().ShownImage().Bitmap().toImage();

    // Saved with Ctrl+S, then opened again from the projects page.
    const QString project = folder.path("room.zprj");
    {
        const ScopedFileDialogAnswers answers([&](const TFileDialog&) { return std::optional(project); });
        QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(&main(), &ctrlS);
        Process();
    }
    ASSERT_TRUE(QFile::exists(project));
    EXPECT_FALSE(work().Modified);
    EXPECT_EQ(work().ProjectTitle, project);
    mouse::press(*work().btnSelectOpenMyProjects, Qt::LeftButton);
    mouse::release(*work().btnSelectOpenMyProjects, Qt::LeftButton);
    work().Edit4->setText(project);
    work().btnOpenProject->click();
    Process();
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    ASSERT_EQ(toolbox.GetSurfaceList().size(), 1);
    EXPECT_EQ(toolbox.GetSurfaceList()[0]->Name, QString::fromUtf8("Τοίχος"));
    EXPECT_EQ(view().ShownImage().Bitmap().toImage().pixel(wall), painted.pixel(wall));
    EXPECT_TRUE(folder.recorder.questions.isEmpty()) << "nothing was unsaved on the way";

    // E-mailed: the mail program gets the painted photo with the logo.
    toolbox.Mail->trigger();
    for (int i = 0; i < 20 && folder.recorder.mails.empty(); ++i)
        Process();
    ASSERT_EQ(folder.recorder.mails.size(), 1u);
    EXPECT_EQ(QImage(folder.recorder.mails[0].attachments.value(0), "JPG").size(), QSize(480, 320));

    // The surface chosen in the list and painted once more, then the exit button: No keeps
    // the work, Yes ends the program.
    toolbox.listbox5->SetItemIndex(1);
    toolbox.listbox5Click();
    Process();
    pickColour(7);
    clickPixel(wall);
    ASSERT_TRUE(work().Modified);
    folder.recorder.answers = {QMessageBox::No, QMessageBox::Yes};
    for (int attempt = 0; attempt < 2; ++attempt) {
        mouse::press(*work().ibExit, Qt::LeftButton);
        mouse::release(*work().ibExit, Qt::LeftButton);
    }
    EXPECT_EQ(folder.recorder.questions.size(), 2);
    EXPECT_EQ(folder.recorder.questions.value(0), fImage::StrMsgProjectNotSavedWarning.text());
}

} // namespace
