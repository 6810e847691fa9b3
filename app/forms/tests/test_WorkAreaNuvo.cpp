/*
 * Tests the work area in its Nuvo state. A sample room is loaded from Nuvo.qdb, a layer is painted
 * with the toolbox's current colour, and the painted room is saved as a picture, mailed, previewed
 * in a report, and accompanied by help and videos. SetUp stores the fixture room under two names
 * and a damaged file under a third, writes the catalogue's logo and a resource picture, and shows
 * a real TfrmImage. The mouse helpers map picture points to the view's client points and send
 * events straight to the view. Settle runs the event loop for 30 ms so posted messages and timers
 * take effect.
 */
#include "FormsTestSupport.h"
#include "RecordingPreview.h"

#include "app/forms/fImage.h"
#include "app/forms/fVideoHelp.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/rViewerNuvo.h"
#include "app/forms/SampleRoomView.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/tests/SampleRoomFixture.h"
#include "platform/imaging/view/View.h"
#include "platform/reports/PreviewInterface.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Exception.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include "tests/support/TestPaths.h"

namespace {

using namespace zv::app;
using zv::app::test::ProgramFolder;

// Painted pixels are expected to be the room's pixel multiplied by this colour.
const zv::imaging::TColor Red = zv::imaging::MakeTColor(230, 20, 20);

// A program folder with the fixture room as "living room3" and "BATHROOM1", a damaged room
// as "kitchen2", and the catalogue's logo and slogan.
class WorkAreaNuvo : public ::testing::Test {
protected:
    void SetUp() override
    {
        zv::imaging::savePsd(folder.path("room.psd"), test::RoomPicture(), test::FixtureLayers());
        QFile junk(folder.path("junk.psd"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // A truncated file, stored as "kitchen2", so a room read from it fails.
        junk.write("8BPS and then nothing");
        junk.close();
        // The same fixture room under two names: (7, 3) opens the first and (3, 1) the second.
        WriteArchive(folder.path("Nuvo.qdb"), {{folder.path("room.psd"), "living room3"},
                                               {folder.path("room.psd"), "BATHROOM1"},
                                               {folder.path("junk.psd"), "kitchen2"}});
        QImage logo(200, 80, QImage::Format_ARGB32);
        logo.fill(QColor(200, 0, 200));
        ASSERT_TRUE(logo.save(folder.path("logo.png")));
        WriteArchive(folder.path("CT.qdb"),
                     {{folder.path("logo.png"), "logo-zepra"}, {folder.path("logo.png"), "brushfree.Color"}});
        ASSERT_TRUE(QDir().mkpath(folder.path("resources")));
        ASSERT_TRUE(logo.save(folder.path("resources/LivingroomAd.png")));
        form = std::make_unique<TfrmImage>();
        form->FormCreate();
        form->resize(1000, 700);
        form->show();
        // Lets the shown form finish its layout and posted work before a test starts.
        Settle();
    }
    void TearDown() override
    {
        form.reset();
        DeleteTempFile();
    }

    static void Settle()
    {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }
    zv::imaging::View& view() { return *form->View; }
    // Half a pixel is added so the point maps from the pixel's centre: picture point (6, 6) is
    // mapped from (6.5, 6.5), which rounds back inside that pixel.
    QPoint client(QPoint picture) { return view().bitmapToClient(QPointF(picture) + QPointF(0.5, 0.5)).toPoint(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The global position is taken from the view so the event carries both positions
        // consistently.
        QMouseEvent event(type, QPointF(at), view().mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }
    // A buttonless move is what makes the view outline the layer under the pointer.
    void moveTo(QPoint picture) { mouse(QEvent::MouseMove, client(picture), Qt::NoButton, Qt::NoButton); }
    void click(QPoint picture)
    {
        mouse(QEvent::MouseButtonPress, client(picture), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, client(picture), Qt::LeftButton, Qt::NoButton);
    }
    void chooseColour(zv::imaging::TColor colour, const QString& name)
    {
        // Sets the toolbox's fields directly instead of picking a swatch; without ColorSelected
        // the outline test shows that nothing is painted.
        form->frameToolBox1->ColorSelected = true;
        form->frameToolBox1->CurrentColor = TColorValue(colour);
        form->frameToolBox1->CurrentColorName = name;
    }
    // Painting lands in the view's shown picture, so pixels are read from there.
    QRgb shownPixel(QPoint at) { return view().ShownImage().Bitmap().toImage().pixel(at); }

    ProgramFolder folder;
    std::unique_ptr<TfrmImage> form;
};

TEST_F(WorkAreaNuvo, ARoomOpensInTheNuvoState)
{
    form->LoadSampleRoom(7, 3);
    Settle();
    EXPECT_EQ(form->Mode, WorkMode::Nuvo);
    EXPECT_EQ(form->RoomType, 7);
    EXPECT_FALSE(form->Modified);
    // Nuvo hides the status bar, turns off auto-pan and fits the picture to the view.
    EXPECT_FALSE(form->sb->isVisible());
    EXPECT_FALSE(view().AutoPan());
    EXPECT_EQ(view().PaintSizeMode(), zv::imaging::PAINTSIZEMODE_FIT);
    EXPECT_EQ(view().ShownImage().Bitmap().size(), test::RoomSize);
    EXPECT_EQ(form->PhotoList.BitmapListCount(), 1);
    EXPECT_EQ(form->PhotoList.Bitmap().toImage().pixel(5, 5), test::RoomPicture().pixel(5, 5));
    // The fixture's four layers each start with clUnpainted.
    EXPECT_EQ(form->LayerList.BitmapListCount(), 4);
    ASSERT_EQ(form->LayerColors.size(), 4);
    for (const TqbtColorEntry& e : form->LayerColors)
        EXPECT_EQ(e.Color, clUnpainted);
    EXPECT_EQ(form->frameToolBox1->Layout(), ToolBoxLayout::Nuvo);
    // Nuvo's toolbox allows printing and save-as, but not save or the magic wand.
    EXPECT_TRUE(form->frameToolBox1->Print->isEnabled());
    EXPECT_TRUE(form->frameToolBox1->FileSaveAs->isEnabled());
    EXPECT_FALSE(form->frameToolBox1->FileSave->isEnabled());
    EXPECT_FALSE(form->frameToolBox1->MagicWand->isEnabled());

    form->LoadSampleRoom(3, 1); // stored as "BATHROOM1"
    EXPECT_EQ(form->RoomType, 3);
}

TEST_F(WorkAreaNuvo, ARoomThatCannotBeHadChangesNothing)
{
    form->StartAltus();
    // Each pair fails with the same could-not-read message, and the work area stays in Altus.
    for (const auto& [type, style] : {std::pair{4, 2}, std::pair{5, 1}, std::pair{2, 1}}) {
        try {
            form->LoadSampleRoom(type, style);
            // Reached only if loading did not throw.
            ADD_FAILURE() << "loaded " << type << "/" << style;
        } catch (const zv::ui::Exception& e) {
            EXPECT_EQ(e.message(), fImage::StrMsgFileCouldNotBeRead.text());
        }
        EXPECT_EQ(form->Mode, WorkMode::Altus) << type << "/" << style;
    }

    form->LoadSampleRoom(7, 3);
    chooseColour(Red, "Κόκκινο");
    moveTo({6, 6});
    click({6, 6});
    const QImage before = view().ShownImage().Bitmap().toImage();
    // A failed load after a good one keeps the painted Nuvo room, its colour names and its click
    // handler.
    EXPECT_THROW(form->LoadSampleRoom(4, 2), zv::ui::Exception);
    EXPECT_EQ(form->Mode, WorkMode::Nuvo);
    EXPECT_EQ(view().ShownImage().Bitmap().toImage(), before) << "the painted room stays";
    EXPECT_EQ(form->LayerColors[1].Name, "Κόκκινο");
    EXPECT_TRUE(view().OnClick) << "and it still paints";
}

TEST_F(WorkAreaNuvo, TheMouseOutlinesTheLowerLayerAndAClickPaintsIt)
{
    form->LoadSampleRoom(7, 3);
    Settle();
    // A click before any colour is chosen; the checks below show it neither outlined nor painted.
    click({6, 6});
    moveTo({16, 10});
    EXPECT_FALSE(view().ShownImage().HasRgn()) << "no colour yet: no outline";
    EXPECT_EQ(view().Cursor(), zv::ui::crDefault);
    click({16, 10});
    EXPECT_EQ(shownPixel({16, 10}), test::RoomPicture().pixel(16, 10)) << "nothing painted without a colour";

    chooseColour(Red, "Κόκκινο");
    // At (16, 10) layers 1 and 2 overlap; the outline is the lower one, with bounds (4, 4, 16,
    // 12).
    moveTo({16, 10}); // layers 1 and 2 overlap here
    ASSERT_TRUE(view().ShownImage().HasRgn());
    EXPECT_EQ(view().ShownImage().Bitmap().region()->bounds(), QRect(4, 4, 16, 12)) << "the lower layer";
    EXPECT_EQ(view().Cursor(), PaintCursor);
    EXPECT_EQ(view().RgnFrameType(), zv::imaging::RGNFRAME_ANIMATED);
    click({16, 10});
    // Only the lower layer is painted; (25, 12) lies in layer 2 alone and keeps the room's pixel.
    EXPECT_EQ(shownPixel({16, 10}), test::Multiplied(test::RoomPicture().pixel(16, 10), Red));
    EXPECT_EQ(shownPixel({25, 12}), test::RoomPicture().pixel(25, 12)) << "layer 2 alone stays";
    EXPECT_EQ(form->LayerColors[1].Name, "Κόκκινο");
    EXPECT_FALSE(form->Modified) << "painting a room is not a change to save";
    // The toolbox files the applied colour in pnlColor1 only once the event loop runs.
    Settle();
    EXPECT_EQ(form->frameToolBox1->pnlColor1->Color(), TColorValue(Red)) << "the toolbox files the applied colour";
    EXPECT_EQ(form->frameToolBox1->pnlColor1->Hint(), "Κόκκινο");

    // At (2, 2) nothing is outlined and the cursor returns to the default.
    moveTo({2, 2});
    EXPECT_FALSE(view().ShownImage().HasRgn());
    EXPECT_EQ(view().Cursor(), zv::ui::crDefault);

    // The toolbox's deselect puts the colour away: the next click paints nothing.
    form->frameToolBox1->DeselectAll->trigger();
    Settle();
    EXPECT_FALSE(form->frameToolBox1->ColorSelected);
    moveTo({25, 12});
    EXPECT_FALSE(view().ShownImage().HasRgn()) << "no outline without a colour";
    click({25, 12});
    EXPECT_EQ(shownPixel({25, 12}), test::RoomPicture().pixel(25, 12));
    EXPECT_TRUE(form->LayerColors[2].Name.isEmpty());
    EXPECT_EQ(form->LayerColors[2].Color, clUnpainted);
}

TEST_F(WorkAreaNuvo, EnteringNuvoLeavesNothingOfAltusThatCouldActOnTheRoom)
{
    form->StartAltus();
    // Altus state that could act on the room: a project file and title, a last operation, a marked
    // region held in both region handles, and an unsaved selection.
    form->HasFile = true;
    form->ProjectTitle = "/home/user/kitchen.zprj";
    form->LastOperation = loSelection;
    form->PhotoList.SetBitmap(zv::imaging::Picture(QImage(50, 50, QImage::Format_RGB32)));
    view().ShownImage().SetBitmap(zv::imaging::Picture(QImage(50, 50, QImage::Format_RGB32)));
    view().ShownImage().SetRgnRect(0, 0, 10, 10, zv::imaging::L_RGN_SET);
    form->PreviousRegion = view().ShownImage().GetRgnHandle();
    form->CurrentRegion = view().ShownImage().GetRgnHandle();
    form->SelectionNotSaved = true;

    // Loading the room must clear every one of them.
    form->LoadSampleRoom(7, 3);
    Settle();
    EXPECT_FALSE(form->HasFile);
    EXPECT_TRUE(form->ProjectTitle.isEmpty());
    EXPECT_EQ(form->LastOperation, loNothing);
    EXPECT_FALSE(form->PreviousRegion);
    EXPECT_FALSE(form->CurrentRegion);
    EXPECT_FALSE(form->SelectionNotSaved);
    EXPECT_FALSE(view().ShownImage().HasRgn());
    EXPECT_FALSE(form->frameToolBox1->Undo->isEnabled());
    EXPECT_TRUE(form->frameToolBox1->GetSurfaceList().isEmpty());

    // Ctrl+S, undo, save-surface and decolour never act on the room.
    QStringList asked;
    // Any file dialog is recorded and answered with a path, so an empty list shows that none was
    // opened.
    const ScopedFileDialogAnswers answers([&](const TFileDialog& d) {
        asked << d.Title();
        return std::optional<QString>(folder.path("kitchen.zprj"));
    });
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S goes through the form's shortcut handler; the four messages are then sent directly.
    form->IsShortCut(ctrlS);
    for (unsigned msg : {WM_SAVEPROJECT, WM_UNDOLASTOP, WM_SAVESURFACE, WM_DECOLORSURFACE})
        zv::ui::SendMessage(form->WindowHandle(), msg);
    Settle();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path("kitchen.zprj")));
    EXPECT_EQ(view().ShownImage().Bitmap().toImage().pixel(5, 5), test::RoomPicture().pixel(5, 5));
}

TEST(WorkAreaDialogs, DescriptionsThatNameTheirPatternsShowThemOnce)
{
    // The commas between the description's patterns become spaces, and the patterns after | are
    // not appended again.
    EXPECT_EQ(QtNameFilters("Images (*.jpg,*.jpeg)|*.jpg;*.jpeg"), QStringList{"Images (*.jpg *.jpeg)"});
    // A description already in that form is kept as it is.
    EXPECT_EQ(QtNameFilters("ZEPRA Viewer project (*.zprj)|*.zprj"), QStringList{"ZEPRA Viewer project (*.zprj)"});
}

TEST_F(WorkAreaNuvo, SaveAsWritesThePictureAndKeepsTheOutline)
{
    form->LoadSampleRoom(7, 3);
    chooseColour(Red, "Κόκκινο");
    moveTo({6, 6});
    click({6, 6});
    QStringList asked;
    std::optional<QString> answer;
    const ScopedFileDialogAnswers answers([&](const TFileDialog& d) {
        asked << d.Title() + "|" + d.Filter + "|" + d.DefaultExt;
        return answer;
    });
    // In Nuvo, save-as asks for a JPEG picture under the Nuvo title; the empty answer cancels, so
    // nothing is written.
    zv::ui::SendMessage(form->WindowHandle(), WM_FILESAVEAS);
    EXPECT_EQ(asked, QStringList{"Αποθήκευση φωτογραφίας ZEPRA Viewer Nuvo|Images (*.jpg,*.jpeg)|*.jpg;*.jpeg|jpg"});
    EXPECT_FALSE(QFile::exists(folder.path("room.jpg")));

    answer = folder.path("room.jpg");
    // With an answer given, WM_SAVEPHOTOJPEG writes the file.
    zv::ui::SendMessage(form->WindowHandle(), WM_SAVEPHOTOJPEG);
    const QImage saved(folder.path("room.jpg"), "JPG");
    // 40 by 530, the same size as the mailed attachment below.
    EXPECT_EQ(saved.size(), QSize(40, 530));
    EXPECT_TRUE(view().ShownImage().HasRgn()) << "the view's marking stays";
    EXPECT_EQ(view().Cursor(), PaintCursor);
    EXPECT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('|').toStdString();
}

TEST_F(WorkAreaNuvo, MailHelpAndPreviewOfTheRoom)
{
    form->LoadSampleRoom(7, 3);
    chooseColour(Red, "Κόκκινο");
    moveTo({6, 6});
    click({6, 6});

    zv::ui::SendMessage(form->WindowHandle(), WM_MAILPHOTO);
    // The hourglass stays until the mail program answers, which Settle lets happen.
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crHourGlass) << "until the mail program answers";
    Settle();
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    ASSERT_EQ(folder.recorder.mails.size(), 1u);
    EXPECT_EQ(QImage(folder.recorder.mails[0].attachments.value(0), "JPG").size(), QSize(40, 530));

    zv::ui::SendMessage(form->WindowHandle(), WM_SHOWHELP);
    // The help request is recorded for the Nuvo PDF, followed by the could-not-open message.
    EXPECT_EQ(folder.recorder.documents, QStringList{folder.path("docs/ZEPRA_nuvo_gr.pdf")});
    EXPECT_EQ(folder.recorder.messages, QStringList{"Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας."});

    // The program's NV.qdb is copied in so the video window has a list to show.
    ASSERT_TRUE(QFile::copy(zv::test::ProgramPath(QStringLiteral("NV.qdb")), folder.path("NV.qdb")));
    TfrmVideoHelp videos;
    videos.FormCreate();
    QStringList listed;
    // ShowModal only records the rows, so nothing blocks.
    videos.ShowModal = [&](TfrmVideoHelp& w) {
        for (int i = 0; i < w.HTMListBox1->count(); ++i)
            listed << w.HTMListBox1->item(i)->text();
    };
    // From Nuvo the video window opens in mode 1, whose first row is the Nuvo heading.
    zv::ui::SendMessage(form->WindowHandle(), WM_SHOWVIDEOS);
    EXPECT_EQ(videos.Mode, 1);
    ASSERT_GT(listed.size(), 1) << "the Nuvo videos' list";
    EXPECT_TRUE(listed[0].contains(uResStrings::StrNuvoVideosTitle.text())) << listed[0].toStdString();

    TrepViewerNuvo report;
    QStringList shown;
    zv::ui::TCursor during = zv::ui::crDefault;
    // Records the screen cursor at the moment the preview is shown modally.
    struct Preview : test::RecordingPreview {
        Preview(QStringList& texts, zv::ui::TCursor& cursor) : RecordingPreview(texts), cursor_(cursor) {}
        void showPreviewModal(std::shared_ptr<zv::reports::PageHolder> pages) override
        {
            cursor_ = zv::ui::ScreenCursor();
            RecordingPreview::showPreviewModal(std::move(pages));
        }
        zv::ui::TCursor& cursor_;
    };
    // The factory serves this one report and is reset afterwards, so later code gets the default
    // preview.
    zv::reports::setPreviewInterfaceFactory([&] { return std::make_unique<Preview>(shown, during); });
    zv::ui::SendMessage(form->WindowHandle(), WM_PRINTREPORT, 1);
    zv::reports::setPreviewInterfaceFactory({});
    // The hourglass was up during the preview and is back to default after it.
    EXPECT_EQ(during, zv::ui::crHourGlass);
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    EXPECT_TRUE(shown.contains("Κόκκινο"));
    // The report lists the applied colour's name and the room's proposal text.
    EXPECT_TRUE(shown.contains("Για το Σαλόνι η ZEPRA σας προτείνει :"));
}

} // namespace
