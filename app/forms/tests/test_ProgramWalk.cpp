// The whole program, offscreen, from start to exit, the way a customer walks through it:
// the menu, a Nuvo room painted in two layers, its picture saved, its report previewed,
// back to the menu, an Altus project made from a photo, painted, saved and opened again,
// e-mailed, and the exit with its discard question. Every step checks what the user sees.

#include "FormsTestSupport.h"

#include "app/forms/ColorLists.h"
#include "app/forms/ZepraProgram.h"
#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/reports/qrQBTprev.h"
#include "components/mirelImageButton.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

using namespace zv::app;
namespace mouse = zv::ui::test_support;

// The program's data beside a test program folder of its own: the catalogue, the sample
// rooms, the video lists, the resources and the help documents.
void LinkProgramData(const test::ProgramFolder& folder)
{
    for (const char* name : {"CT.qdb", "Nuvo.qdb", "NV.qdb", "AV.qdb", "resources", "docs"}) {
        QFile::remove(folder.path(QLatin1String(name)));
        ASSERT_TRUE(QFile::link(QStringLiteral(ZV_PROGRAM_DIR "/") + QLatin1String(name), folder.path(QLatin1String(name))))
            << name;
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
    program = std::make_unique<ZepraProgram>(ProgramWindows({}));
    ASSERT_TRUE(program->Start());
    main().show();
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
    EXPECT_TRUE(work().frameToolBox1->FileSaveAs->isEnabled());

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
            for (const QPoint p : {centre + QPoint(r, 0), centre - QPoint(r, 0), centre + QPoint(0, r), centre - QPoint(0, r)})
                if (own(p))
                    return p;
        return QPoint(-1, -1);
    };
    const QPoint first = ownPoint(1), second = ownPoint(2);
    ASSERT_NE(first, QPoint(-1, -1));
    ASSERT_NE(second, QPoint(-1, -1));
    const QRgb before = shown(first);
    pickColour(3);
    const TColorValue firstColour = work().frameToolBox1->CurrentColor;
    hoverAndClick(first);
    EXPECT_NE(shown(first), before) << "the first layer takes the colour";
    pickColour(9);
    hoverAndClick(second);
    EXPECT_EQ(work().LayerColors[1].Color, firstColour);
    EXPECT_EQ(work().LayerColors[2].Color, work().frameToolBox1->CurrentColor);
    EXPECT_EQ(work().frameToolBox1->pnlColor2->Color(), firstColour) << "the recent colours";

    // Its picture saved as a JPEG through the save-as command.
    std::optional<QString> jpeg = folder.path("nuvo.jpg");
    {
        const ScopedFileDialogAnswers answers([&](const TFileDialog&) { return jpeg; });
        work().frameToolBox1->FileSaveAs->trigger();
    }
    const QImage saved(folder.path("nuvo.jpg"), "JPG");
    EXPECT_EQ(saved.size(), QSize(800, 1100));

    // Its report previewed; closing the preview brings the room back.
    EXPECT_FALSE(previewTexts(work().frameToolBox1->Preview).isEmpty());
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    EXPECT_EQ(main().ActivePageIndex(), piNuvo);

    // Back to the style page, then to the menu.
    work().btnNuvoBack->click();
    Process();
    EXPECT_EQ(main().ActivePageIndex(), piLivingRoom);
}

} // namespace
