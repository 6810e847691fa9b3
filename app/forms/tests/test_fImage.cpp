/*
 * Tests the image work area form (TfrmImage), alone and embedded in the main window: resetting the
 * work, choosing a new project photo, tab pages, mode filtering, the status bar, language
 * switches, discard questions, keyboard shortcuts and the toolbox's open command. The WorkArea
 * fixture builds the form as the program does and can point its ToolBoxHandle at a
 * RecordingTarget, so the messages meant for the toolbox are captured and compared with
 * kResetSequence. Program adds a TForm1 and embeds the work area in it. Most tests first create a
 * ProgramFolder, whose recorder collects errors, questions and opened documents and hands out
 * queued message-box answers.
 */
#include "FormsTestSupport.h"
#include "RecordingTarget.h"

#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "components/mirelImageButton.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;
using zv::app::test::RecordingTarget;
using namespace zv::app;
namespace mouse = zv::ui::test_support;

// The messages ResetWorkArea sends to the toolbox, in order, as RecordingTarget::sequence()
// renders them. A reset alone must produce exactly this list; starting a new project must begin
// with it and may send more after it.
const QStringList kResetSequence = {"S WM_CLEARSURFACES 0", "S WM_SETSAVESURFACESTATE 0", "S WM_SETGRAYSCALESTATE 0",
                                    "S WM_SETUNDOSTATE 0",  "S WM_CLEARFAVORITES 0",      "S WM_SETTOOLBOXMODE 0",
                                    "S WM_DISABLETOOLS 0"};

// The work area as the program creates it; its messages to the toolbox can go to a recorder.
struct WorkArea {
    // With recordToolBox false, ToolBoxHandle stays as the form set it, so messages reach the real
    // frameToolBox1; tests that need the toolbox to act on them, such as freeing surfaces, use
    // that.
    explicit WorkArea(bool recordToolBox = true)
    {
        // FormCreate runs first, so the recorder's handle replaces whatever handle creation leaves
        // in ToolBoxHandle.
        work.FormCreate();
        if (recordToolBox)
            work.ToolBoxHandle = toolBox.WindowHandle();
        // An exit becomes a count that tests can check instead of a real end of the application.
        work.TerminateApplication = [this] { ++terminated; };
    }
    // Object names of the pages whose tabs are visible, in VisibleTabs order, for comparison with
    // lists such as {"opSelectOperation", "opNewProject"}.
    QStringList visibleTabs() const
    {
        QStringList names;
        for (const TAdvOfficePage* page : work.opWorkArea->VisibleTabs())
            names.append(page->objectName());
        return names;
    }
    // A solid RGB32 picture, 40x30 by default; tests save it as PNG or JPEG, and the sizes 40x30
    // and 60x50 tell which photo is shown.
    static QImage picture(QSize size = {40, 30})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(120, 90, 60));
        return image;
    }

    // Declared before work, so the recorder exists when the constructor copies its handle and is
    // destroyed only after the form that sends to it.
    RecordingTarget toolBox;
    TfrmImage work;
    int terminated = 0;
};

// Image buttons are driven by a left press and release pair rather than a click() call.
void clickImage(TmirelImageButton* button)
{
    mouse::press(*button, Qt::LeftButton);
    mouse::release(*button, Qt::LeftButton);
}

// After a reset, the toolbox has received exactly the reset sequence. ShownImage, PhotoList,
// UndoImage and ComposeImage are empty, but LayerList keeps its items. The view handlers are
// cleared, AutoPan and the animated region frame are back, LastOperation, SelectionNotSaved and
// both status panels are reset, and the status bar is shown. Modified, HasFile and ProjectTitle
// are left as they were.
TEST(WorkAreaReset, SendsItsSequenceAndEmptiesThePictures)
{
    ProgramFolder folder;
    WorkArea w;
    TfrmImage& f = w.work;
    const zv::imaging::Picture photo(WorkArea::picture());
    // Two items go into each of the five lists, so a count of 0 afterwards proves a list was
    // emptied and LayerList's 2 proves it was not.
    for (zv::imaging::ImagingControl* c :
         {&f.View->ShownImage(), &f.PhotoList, &f.UndoImage, &f.LayerList, &f.ComposeImage}) {
        c->InsertBitmapListItem(-1, photo);
        c->InsertBitmapListItem(-1, photo);
    }
    int clicks = 0;
    // Both handlers count into clicks; a count still 0 after the reset shows neither fired while
    // the pictures were being emptied.
    f.View->OnClick = [&](QObject*) { ++clicks; };
    f.View->ShownImage().OnRgnChange = [&] { ++clicks; };
    f.Modified = true;
    f.HasFile = true;
    f.ProjectTitle = QStringLiteral("/p/a.zprj");
    f.LastOperation = loDecolour;
    f.SelectionNotSaved = true;
    f.StatusPanel(1)->setText(QStringLiteral("@ 50,00%"));
    f.sb->hide();

    // record runs the lambda while capturing every message that reaches the recorder's handle.
    w.toolBox.record([&] { f.ResetWorkArea(); });
    EXPECT_EQ(w.toolBox.sequence(), kResetSequence);
    for (const zv::imaging::ImagingControl* c : {&f.View->ShownImage(), &f.PhotoList, &f.UndoImage, &f.ComposeImage})
        EXPECT_EQ(c->BitmapListCount(), 0);
    EXPECT_EQ(f.LayerList.BitmapListCount(), 2);
    EXPECT_FALSE(f.View->OnClick);
    EXPECT_FALSE(f.View->ShownImage().OnRgnChange);
    EXPECT_TRUE(f.View->AutoPan());
    EXPECT_EQ(f.View->RgnFrameType(), zv::imaging::RGNFRAME_ANIMATED);
    EXPECT_EQ(f.LastOperation, loNothing);
    EXPECT_FALSE(f.SelectionNotSaved);
    EXPECT_TRUE(f.StatusPanel(0)->text().isEmpty());
    EXPECT_TRUE(f.StatusPanel(1)->text().isEmpty());
    EXPECT_FALSE(f.sb->isHidden());
    EXPECT_TRUE(f.Modified);
    EXPECT_TRUE(f.HasFile);
    EXPECT_EQ(f.ProjectTitle, QStringLiteral("/p/a.zprj"));
    EXPECT_EQ(clicks, 0);
}

// The toolbox frees the current surface while handling WM_CLEARSURFACES. The test checks that
// CurrentSurface already reads as none at that moment, and that the surface count returns to its
// starting value.
TEST(WorkAreaReset, CurrentSurfaceIsNoneBeforeItsSurfaceIsFreed)
{
    ProgramFolder folder;
    // Taken before the form exists, so the final comparison covers every surface created during
    // the test.
    const qsizetype before = TSurfaceInfo::LiveCount();
    WorkArea w(false);
    TfrmImage& f = w.work;
    auto surface = std::make_unique<TSurfaceInfo>();
    f.CurrentSurface = surface.get();
    // SendAddSurface takes ownership of the surface, and AddAndSelect selects it; the assertion
    // confirms CurrentSurface now refers to it.
    SendAddSurface(f.frameToolBox1->WindowHandle(), std::move(surface), AddSurfaceMode::AddAndSelect);
    ASSERT_TRUE(f.CurrentSurface);
    // The toolbox frees the surface with the reset's first message.
    bool currentWhileFreed = true;
    RecordingTarget spy;
    // The spy first forwards each message to the real toolbox. Right after WM_CLEARSURFACES has
    // been handled, it records whether CurrentSurface is still set, either as a pointer or by a
    // nonzero id.
    spy.onMessage = [&](zv::ui::TMessage& m) {
        zv::ui::SendMessage(f.frameToolBox1->WindowHandle(), m.Msg, m.WParam, m.LParam);
        if (m.Msg == WM_CLEARSURFACES)
            currentWhileFreed = bool(f.CurrentSurface) || f.CurrentSurface.id() != 0;
    };
    f.ToolBoxHandle = spy.WindowHandle();
    f.ResetWorkArea();
    EXPECT_FALSE(currentWhileFreed);
    EXPECT_EQ(TSurfaceInfo::LiveCount(), before);
}

// Each refused path shows exactly one error and leaves the page, the shown image, Modified,
// HasFile and the title untouched, with no message to the toolbox. Empty and blank paths ask for a
// name, a missing file and a text file named .jpg cannot be read, a real PNG is an unsupported
// format, and a cut JPEG reports the loader's own error.
TEST(WorkAreaNewProject, RefusedPhotoLeavesTheWorkAlone)
{
    ProgramFolder folder;
    const QString png = folder.path(QStringLiteral("photo.png"));
    ASSERT_TRUE(WorkArea::picture().save(png, "PNG"));
    const QString text = folder.path(QStringLiteral("notes.jpg"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // Its header probes as a photo; the damage lies in the picture data after it.
    const QString cut = folder.path(QStringLiteral("cut.jpg"));
    QString cutError;
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(WorkArea::picture().save(&buffer, "JPEG"));
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 0xFF 0xDA is the JPEG start-of-scan marker. Writing everything before it plus half of
        // what follows keeps a valid header and cuts the picture data. For example, with the
        // marker at 600 in 1000 bytes, 600 + 200 = 800 bytes are written.
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        f.write(bytes.left(scan + (bytes.size() - scan) / 2));
        f.close();
        // The expected message comes from loadImage itself, so the case does not depend on the
        // loader's wording; the assertion after the block confirms the cut file really fails.
        try {
            zv::imaging::loadImage(cut);
        } catch (const std::exception& e) {
            cutError = QString::fromUtf8(e.what());
        }
        ASSERT_FALSE(cutError.isEmpty());
    }
    struct Case {
        QString path;
        QString error;
    } cases[] = {
        {QString(), fImage::StrMsgEnterPhotoName.text()},
        {QStringLiteral("   "), fImage::StrMsgEnterPhotoName.text()},
        {folder.path(QStringLiteral("missing.jpg")), fImage::StrMsgFileCouldNotBeRead.text()},
        {text, fImage::StrMsgFileCouldNotBeRead.text()},
        {png, fImage::StrMsgSupportedFileFormats.text()},
        {cut, cutError},
    };
    // A fresh WorkArea for each case, so one refusal cannot leave state for the next; only the
    // shared recorder's error list is cleared by hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        folder.recorder.errors.clear();
        WorkArea w;
        TfrmImage& f = w.work;
        // StartAltus and then the new-project button bring the form to opNewProject with its path
        // edit, as a user reaches it.
        f.StartAltus();
        f.btnSelectNewProjectClick();
        f.View->ShownImage().InsertBitmapListItem(-1, zv::imaging::Picture(WorkArea::picture()));
        f.Modified = true;
        f.HasFile = true;
        f.ProjectTitle = QStringLiteral("/p/old.zprj");
        f.Edit2->setText(c.path);
        w.toolBox.record([&] { f.btnNewProject->click(); });
        // Nothing recorded means the reset sequence was never sent: the photo is refused before
        // the work is touched.
        EXPECT_TRUE(w.toolBox.received.isEmpty());
        EXPECT_EQ(folder.recorder.errors, QStringList{c.error});
        EXPECT_EQ(f.opWorkArea->ActivePage(), f.opNewProject);
        EXPECT_EQ(f.View->ShownImage().BitmapListCount(), 1);
        EXPECT_TRUE(f.Modified);
        EXPECT_TRUE(f.HasFile);
        EXPECT_EQ(f.ProjectTitle, QStringLiteral("/p/old.zprj"));
    }
}

// An accepted photo whose path has spaces around it first sends the reset sequence and then shows
// the work page, with the work tab replacing the picker tab. It sets the new-project title, puts
// that title in the first status panel and clears HasFile.
TEST(WorkAreaNewProject, AcceptedPhotoResetsThenShowsTheWorkPage)
{
    ProgramFolder folder;
    const QString jpeg = folder.path(QStringLiteral("room.jpg"));
    ASSERT_TRUE(WorkArea::picture().save(jpeg, "JPEG"));
    WorkArea w;
    TfrmImage& f = w.work;
    f.StartAltus();
    f.btnSelectNewProjectClick();
    EXPECT_EQ(w.visibleTabs(), (QStringList{"opSelectOperation", "opNewProject"}));
    // The spaces around the path show that it is trimmed before the photo is loaded.
    f.Edit2->setText(QStringLiteral("  ") + jpeg + QStringLiteral(" "));
    w.toolBox.record([&] { f.btnNewProject->click(); });
    // Only the prefix is compared, because loading the photo sends further toolbox messages after
    // the reset.
    ASSERT_GE(w.toolBox.sequence().size(), kResetSequence.size());
    EXPECT_EQ(w.toolBox.sequence().mid(0, kResetSequence.size()), kResetSequence);
    EXPECT_TRUE(folder.recorder.errors.isEmpty());
    EXPECT_EQ(f.opWorkArea->ActivePage(), f.opProjectWorkArea);
    EXPECT_EQ(w.visibleTabs(), (QStringList{"opSelectOperation", "opProjectWorkArea"}));
    EXPECT_EQ(f.ProjectTitle, QString::fromUtf8("Νέο ZEPRA Viewer έργο"));
    EXPECT_TRUE(f.StatusPanel(0)->text().endsWith(f.ProjectTitle));
    EXPECT_FALSE(f.HasFile);
}

// Hiding every tab keeps the active page and hides the tab bar. Showing two tabs again still keeps
// pages[2] active, although its own tab is hidden, and the bar then holds 2 tabs.
TEST(WorkAreaPages, HidingTabsKeepsTheActivePage)
{
    TAdvOfficePager pager(TAdvOfficePager::TabPosition::Bottom);
    TAdvOfficePage* pages[] = {pager.AddPage("a", "A"), pager.AddPage("b", "B"), pager.AddPage("c", "C")};
    pager.SetActivePage(pages[2]);
    for (TAdvOfficePage* page : pages)
        page->SetTabVisible(false);
    EXPECT_EQ(pager.ActivePage(), pages[2]);
    EXPECT_FALSE(pager.TabBar()->isVisibleTo(&pager));
    pages[0]->SetTabVisible(true);
    pages[1]->SetTabVisible(true);
    EXPECT_EQ(pager.ActivePage(), pages[2]);
    EXPECT_EQ(pager.TabBar()->count(), 2);

    // A tab click asks first.
    bool allow = false;
    pager.OnChanging = [&](TAdvOfficePage*, bool& a) { a = allow; };
    // Bar index 0 is pages[0], the first visible tab; with allow false, OnChanging vetoes the
    // change. Index 1 then maps to pages[1].
    emit pager.TabBar()->tabBarClicked(0);
    EXPECT_EQ(pager.ActivePage(), pages[2]);
    allow = true;
    emit pager.TabBar()->tabBarClicked(1);
    EXPECT_EQ(pager.ActivePage(), pages[1]);
}

// StartAltus sets Altus mode and shows the operation choice with no tabs. Image7 and the
// basic-menu button are visible; Image1, the Nuvo back button and the change-area button are
// hidden.
TEST(WorkAreaPages, AltusStartsOnTheChoiceAndTheChoiceTabHidesThePickers)
{
    ProgramFolder folder;
    WorkArea w;
    TfrmImage& f = w.work;
    f.StartAltus();
    EXPECT_EQ(f.Mode, WorkMode::Altus);
    EXPECT_EQ(f.opWorkArea->ActivePage(), f.opSelectOperation);
    EXPECT_TRUE(w.visibleTabs().isEmpty());
    EXPECT_TRUE(f.Image7->isVisibleTo(&f));
    EXPECT_FALSE(f.Image1->isVisibleTo(&f));
    EXPECT_FALSE(f.btnNuvoBack->isVisibleTo(&f));
    EXPECT_FALSE(f.btnNuvoChangeArea->isVisibleTo(&f));
    EXPECT_TRUE(f.btnNuvoBasicMenu->isVisibleTo(&f));

    // Opening a picker adds its tab beside the choice tab. Clicking the choice tab returns there
    // and hides the picker's tab again.
    f.btnSelectOpenMyProjectsClick();
    EXPECT_EQ(f.opWorkArea->ActivePage(), f.opOpenProjects);
    EXPECT_EQ(w.visibleTabs(), (QStringList{"opSelectOperation", "opOpenProjects"}));
    emit f.opWorkArea->TabBar()->tabBarClicked(0);
    EXPECT_EQ(f.opWorkArea->ActivePage(), f.opSelectOperation);
    EXPECT_EQ(w.visibleTabs(), (QStringList{"opSelectOperation"}));
}

// With a Nuvo sample room loaded, StartAltus sends the reset sequence and clears the view
// handlers, all three image lists, LayerColors and Modified, so ConfirmDiscard passes without a
// question. A second StartAltus in Altus mode sends nothing and keeps the image that was put back.
TEST(WorkAreaPages, AltusAfterNuvoDropsTheRoom)
{
    ProgramFolder folder;
    ASSERT_TRUE(QFile::copy(zv::test::ProgramPath(QStringLiteral("Nuvo.qdb")), folder.path("Nuvo.qdb")));
    WorkArea w;
    TfrmImage& f = w.work;
    f.LoadSampleRoom(7, 2);
    // Lets the events queued by loading the room run before the mode and page are checked.
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(f.Mode, WorkMode::Nuvo);
    EXPECT_EQ(f.opWorkArea->ActivePage(), f.opProjectWorkArea);
    EXPECT_TRUE(f.sb->isHidden());
    const zv::imaging::Picture room(WorkArea::picture());
    f.View->ShownImage().InsertBitmapListItem(-1, room);
    f.PhotoList.InsertBitmapListItem(-1, room);
    f.LayerList.InsertBitmapListItem(-1, room);
    f.LayerColors = {{QString(), -1}, {QStringLiteral("Red"), 255}};
    f.View->OnClick = [](QObject*) {};
    f.View->OnMouseMove = [](QObject*, zv::ui::TShiftState, int, int) {};
    f.Modified = true;

    w.toolBox.record([&] { f.StartAltus(); });
    EXPECT_EQ(w.toolBox.sequence(), kResetSequence);
    EXPECT_EQ(f.Mode, WorkMode::Altus);
    EXPECT_FALSE(f.View->OnClick);
    EXPECT_FALSE(f.View->OnMouseMove);
    EXPECT_FALSE(f.View->ShownImage().HasBitmap());
    EXPECT_EQ(f.PhotoList.BitmapListCount(), 0);
    EXPECT_EQ(f.LayerList.BitmapListCount(), 0);
    EXPECT_TRUE(f.LayerColors.isEmpty());
    EXPECT_FALSE(f.Modified);
    // No recorded question shows that ConfirmDiscard passed because nothing was modified, not
    // because of a queued answer.
    EXPECT_TRUE(f.ConfirmDiscard());
    EXPECT_TRUE(folder.recorder.questions.isEmpty());

    // A second Altus start keeps the loaded work.
    f.View->ShownImage().InsertBitmapListItem(-1, room);
    // An empty recording shows the second start skipped the reset entirely.
    w.toolBox.record([&] { f.StartAltus(); });
    EXPECT_TRUE(w.toolBox.received.isEmpty());
    EXPECT_TRUE(f.View->ShownImage().HasBitmap());
}

// In Altus mode, every message from WM_REPAINTIMAGE to WM_SAVEPHOTOJPEG is allowed. In Nuvo and
// None, only those listed in everyMode are allowed. A photo sent to a Nuvo work area comes back as
// PhotoRefused.
TEST(WorkAreaModes, AltusCommandsAreNotHandledInOtherModes)
{
    const unsigned everyMode[] = {WM_REPAINTIMAGE,  WM_DESELECTALL,   WM_PAINTTOOL,      WM_FILESAVEAS,
                                  WM_PRINTREPORT,   WM_MAILPHOTO,     WM_SHOWVIDEOS,     WM_SHOWHELP,
                                  WM_SAVEPHOTOJPEG, WM_SELECTSURFACE, WM_LANGUAGECHANGED};
    // Walks every id in the range one by one, so everyMode must list each id in that range that
    // all modes accept.
    for (unsigned msg = WM_REPAINTIMAGE; msg <= WM_SAVEPHOTOJPEG; ++msg) {
        const bool always = std::find(std::begin(everyMode), std::end(everyMode), msg) != std::end(everyMode);
        EXPECT_TRUE(WorkAreaMessageAllowed(msg, WorkMode::Altus)) << msg;
        EXPECT_EQ(WorkAreaMessageAllowed(msg, WorkMode::Nuvo), always) << msg;
        EXPECT_EQ(WorkAreaMessageAllowed(msg, WorkMode::None), always) << msg;
    }
    ProgramFolder folder;
    WorkArea w;
    w.work.Mode = WorkMode::Nuvo;
    EXPECT_EQ(SendLoadPhoto(w.work.WindowHandle(), QStringLiteral("/x.jpg")), PhotoRefused);
}

TEST(WorkAreaStatus, PanelWidthsAndTheModifiedTitle)
{
    // The second panel keeps 100 pixels. A 1000-pixel bar gives (900, 100) and a 1005-pixel bar
    // gives (904, 100), which the resize below also applies to the panels.
    EXPECT_EQ(StatusPanelWidths(1000), std::make_pair(900, 100));
    EXPECT_EQ(StatusPanelWidths(1005), std::make_pair(904, 100));
    ProgramFolder folder;
    WorkArea w;
    TfrmImage& f = w.work;
    f.ProjectTitle = QStringLiteral("/p/a.zprj");
    f.Modified = true;
    // A modified work shows the title with a leading '*' in bold; UpdateStatusTitle is called by
    // hand after each change of Modified.
    f.UpdateStatusTitle();
    EXPECT_EQ(f.StatusPanel(0)->text(), QStringLiteral("*/p/a.zprj"));
    EXPECT_TRUE(f.StatusPanel(0)->font().bold());
    f.Modified = false;
    f.UpdateStatusTitle();
    EXPECT_EQ(f.StatusPanel(0)->text(), QStringLiteral("/p/a.zprj"));
    EXPECT_FALSE(f.StatusPanel(0)->font().bold());
    f.sb->resize(1005, 20);
    f.FormResize();
    EXPECT_EQ(f.StatusPanel(0)->width(), 904);
    EXPECT_EQ(f.StatusPanel(1)->width(), 100);

    // A favourite added from the popup marks the work.
    f.frameToolBox1->HoverColorName = QStringLiteral("Blue");
    // Triggering N1 with a hover colour name adds a favourite. It sets Modified and refreshes the
    // starred title without any call to UpdateStatusTitle.
    f.frameToolBox1->N1->trigger();
    EXPECT_TRUE(f.Modified);
    EXPECT_EQ(f.StatusPanel(0)->text(), QStringLiteral("*/p/a.zprj"));
}

TEST(WorkAreaLanguage, CodeFilledTextsFollowEverySwitch)
{
    // The start-up switch posts no language message; the texts the code fills follow anyway.
    ProgramFolder folder;
    WorkArea w(false);
    TframeToolBox& box = *w.work.frameToolBox1;
    // Switching the localizer alone relabels the toolbox's first surface item, the magic-wand
    // tooltip, the project filter and the page caption, with no WM_LANGUAGECHANGED sent.
    zv::i18n::TheLocalizer().SwitchTo(LcidEnglish);
    EXPECT_EQ(box.listbox5->topLevelItem(0)->text(0), QStringLiteral("No Surface"));
    EXPECT_EQ(box.MagicWand->toolTip(), QStringLiteral("Magic wand"));
    EXPECT_EQ(w.work.ProjectFilter(), QStringLiteral("ZEPRA Viewer project (*.zprj)|*.zprj"));
    EXPECT_EQ(w.work.opNewProject->Caption(), QStringLiteral("New project photograph selection"));
    zv::i18n::TheLocalizer().SwitchTo(LcidGreek);
    EXPECT_EQ(box.listbox5->topLevelItem(0)->text(0), QString::fromUtf8("Καμία επιφάνεια"));
    // The language message of a later switch relabels the item as well.
    box.listbox5->topLevelItem(0)->setText(0, QString());
    zv::ui::SendMessage(box.WindowHandle(), WM_LANGUAGECHANGED);
    EXPECT_EQ(box.listbox5->topLevelItem(0)->text(0), QString::fromUtf8("Καμία επιφάνεια"));
}

// The main window and the work area it embeds.
struct Program {
    // The main window is created and set up before the work area, which is then embedded with
    // SetWorkArea; exits are counted as in WorkArea.
    Program()
    {
        main = std::make_unique<TForm1>(QStringList{});
        main->FormCreate();
        work = std::make_unique<TfrmImage>();
        work->FormCreate();
        work->TerminateApplication = [this] { ++terminated; };
        main->SetWorkArea(work.get());
    }
    ~Program()
    {
        // The work area is destroyed before the main window that embeds it.
        work.reset();
        main.reset();
    }
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TfrmImage> work;
    int terminated = 0;
};

// Runs each guarded step (new project, my projects, basic menu, window close and exit) against
// three answers. Unmodified work acts without asking. Modified work asks once and acts on Yes but
// not on No. Modified stays as it was in every case.
TEST(WorkAreaDiscard, EveryGuardedStepAsksWhenModified)
{
    struct Step {
        const char* name;
        std::function<void(Program&)> run;
        std::function<bool(Program&)> acted;
    };
    const Step steps[] = {
        {"new project", [](Program& p) { clickImage(p.work->btnSelectNewProject); },
         [](Program& p) { return p.work->opWorkArea->ActivePage() == p.work->opNewProject; }},
        {"my projects", [](Program& p) { clickImage(p.work->btnSelectOpenMyProjects); },
         [](Program& p) { return p.work->opWorkArea->ActivePage() == p.work->opOpenProjects; }},
        {"basic menu", [](Program& p) { p.work->btnNuvoBasicMenu->click(); },
         [](Program& p) { return p.main->ActivePageIndex() == piMenu; }},
        {"close", [](Program& p) { p.main->close(); }, [](Program& p) { return !p.main->isVisible(); }},
        {"exit", [](Program& p) { clickImage(p.work->ibExit); }, [](Program& p) { return p.terminated == 1; }},
    };
    struct Answer {
        const char* name;
        bool modified;
        QMessageBox::StandardButton answer;
        int questions;
        bool acts;
    } answers[] = {{"not modified", false, QMessageBox::No, 0, true},
                   {"Yes", true, QMessageBox::Yes, 1, true},
                   {"No", true, QMessageBox::No, 1, false}};
    for (const Step& step : steps) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(step.name) + ", " + a.name);
            ProgramFolder folder;
            Program p;
            p.main->show();
            p.main->btnAltusClick();
            p.work->Modified = a.modified;
            // An answer is queued even when no question is expected; the question count shows
            // whether it was used.
            folder.recorder.answers.push_back(a.answer);
            step.run(p);
            EXPECT_EQ(folder.recorder.questions.size(), a.questions);
            if (a.questions) {
                EXPECT_EQ(folder.recorder.questions[0], fImage::StrMsgProjectNotSavedWarning.text());
            }
            EXPECT_EQ(step.acted(p), a.acts);
            EXPECT_EQ(p.work->Modified, a.modified);
        }
    }
}

// The main window shown, active and on its Altus page.
void ShowAltus(Program& p)
{
    // Waits until the window is exposed and active, because focus and shortcuts reach widgets only
    // in the active window.
    p.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main.get()));
    QApplication::setActiveWindow(p.main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.main.get()));
    p.main->btnAltusClick();
}

// A key as the user types it: to the main window's focus widget, else to the window.
void Press(Program& p, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Keys go to the focus widget when it lies in the main window, otherwise to the window;
    // processEvents lets shortcut handling finish before checks.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == p.main.get() ? focus : p.main.get(), key, modifiers);
    QCoreApplication::processEvents();
}

// On the work page, Ctrl+Z in the search edit runs the toolbox's Undo once and not the edit's own
// undo. Ctrl+P runs Print and not a competing window shortcut. A disabled Print leaves the key to
// that shortcut. Off the work page, the toolbox takes no key at all.
TEST(WorkAreaShortcuts, AKeyTheWorkAreaTakesRunsOnceAndNothingElse)
{
    ProgramFolder folder;
    Program p;
    ShowAltus(p);
    TframeToolBox& box = *p.work->frameToolBox1;
    p.work->opWorkArea->SetActivePage(p.work->opProjectWorkArea);
    QLineEdit* search = p.work->findChild<QLineEdit*>(QStringLiteral("editSearch"));
    ASSERT_NE(search, nullptr);
    search->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), search);

    // Enables Undo, so Ctrl+Z has a toolbox action to run.
    zv::ui::SendMessage(box.WindowHandle(), WM_SETUNDOSTATE, 1);
    int undos = 0;
    QObject::connect(box.Undo, &QAction::triggered, [&] { ++undos; });
    int prints = 0;
    QObject::connect(box.Print, &QAction::triggered, [&] { ++prints; });
    int windowShortcuts = 0;
    // A window-wide Ctrl+P whose count shows whether the key got past the work area into Qt's own
    // shortcut handling.
    QAction windowPrint(p.main.get());
    windowPrint.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    windowPrint.setShortcutContext(Qt::WindowShortcut);
    p.main->addAction(&windowPrint);
    QObject::connect(&windowPrint, &QAction::triggered, [&] { ++windowShortcuts; });

    QTest::keyClicks(search, QStringLiteral("abc"));
    QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
    // The text is still "abc", so the edit never ran its own undo for the typed characters.
    EXPECT_EQ(search->text(), QStringLiteral("abc")); // the edit's own undo never ran

    box.Print->setEnabled(true);
    QTest::keyClick(search, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(windowShortcuts, 0);

    // A key the work area does not take is left to Qt's shortcuts.
    box.Print->setEnabled(false);
    QTest::keyClick(search, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(windowShortcuts, 1);

    // Off the work page the toolbox takes no key: the picker's edit undoes its own typing.
    box.Print->setEnabled(true);
    // On the photo picker, the edit undoes its own typing (the text ends empty), and Ctrl+P
    // reaches the window shortcut for the second time.
    p.work->btnSelectNewProjectClick();
    p.work->Edit2->setFocus();
    QTest::keyClicks(p.work->Edit2, QStringLiteral("abc"));
    QTest::keyClick(p.work->Edit2, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(p.work->Edit2, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(windowShortcuts, 2);
    EXPECT_TRUE(p.work->Edit2->text().isEmpty()) << p.work->Edit2->text().toStdString();
}

// Help (F1) works on every page of the work area; the keys that load or change the work
// only while the work or the room is shown.
TEST(WorkAreaShortcuts, ToolboxKeysActOnlyWhileTheWorkOrTheRoomIsShown)
{
    // Presses Alt+O, Ctrl+Z and F1 on each page. Help runs everywhere and opens the Altus help, or
    // the Nuvo help in the room. FileOpen and Undo run only on the work page, and no photo is
    // loaded on any page.
    ProgramFolder folder;
    Program p;
    ShowAltus(p);
    TframeToolBox& box = *p.work->frameToolBox1;
    QStringList ran;
    // Each toolbox action appends its object name when it runs, so order and count are both
    // checked.
    for (QAction* a : box.Actions())
        QObject::connect(a, &QAction::triggered, [&ran, a] { ran.append(a->objectName()); });
    int dialogs = 0;
    // Every file dialog is counted and cancelled, so FileOpen opens one dialog and loads nothing.
    const ScopedFileDialogAnswers cancelled([&](const TFileDialog&) {
        ++dialogs;
        return std::optional<QString>();
    });
    zv::ui::SendMessage(box.WindowHandle(), WM_SETUNDOSTATE, 1);
    const char* const altusHelp = "docs/ZEPRA_altus_gr.pdf";
    const struct Page {
        const char* name;
        std::function<void()> show;
        QStringList ran;
        const char* help; // the help document asked for
    } pages[] = {
        {"the Altus choice", [] {}, {"Help"}, altusHelp},
        {"the photo picker", [&] { p.work->btnSelectNewProjectClick(); }, {"Help"}, altusHelp},
        {"my projects", [&] { p.work->btnSelectOpenMyProjectsClick(); }, {"Help"}, altusHelp},
        {"the choice again",
         [&] { p.work->opWorkArea->SetActivePage(p.work->opSelectOperation); },
         {"Help"},
         altusHelp},
        {"the work page",
         [&] { p.work->opWorkArea->SetActivePage(p.work->opProjectWorkArea); },
         {"FileOpen", "Undo", "Help"},
         altusHelp},
        {"the Nuvo room",
         [&] {
             // The room needs the main window's Nuvo page, the sample room page and the toolbox in
             // its Nuvo layout.
             p.main->ShowPage(piNuvo);
             p.work->ShowSampleRoomPage(7);
             Send(box.WindowHandle(), WM_SETTOOLBOXMODE, ToolBoxLayout::Nuvo);
         },
         {"Help"},
         "docs/ZEPRA_nuvo_gr.pdf"},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.show();
        ran.clear();
        dialogs = 0;
        folder.recorder.documents.clear();
        Press(p, Qt::Key_O, Qt::AltModifier);
        Press(p, Qt::Key_Z, Qt::ControlModifier);
        Press(p, Qt::Key_F1);
        // The expected list follows the press order, so on the work page it reads FileOpen, Undo,
        // Help.
        EXPECT_EQ(ran, page.ran);
        EXPECT_EQ(dialogs, page.ran.contains("FileOpen") ? 1 : 0) << "the photo dialog";
        EXPECT_EQ(p.work->View->ShownImage().BitmapListCount(), 0) << "no photo loaded";
        // The help document is looked up inside the program folder.
        EXPECT_EQ(folder.recorder.documents, QStringList{folder.path(QLatin1String(page.help))});
    }
}

// A first photo is loaded, and a selected surface "Door" and a selection region are added. Alt+O
// on modified work then asks before its dialog. No stops before the dialog. Yes followed by a
// cancelled dialog keeps everything. A chosen photo replaces the 40x30 picture with the 60x50 one
// and empties the surface list.
TEST(WorkAreaOpen, TheToolboxOpenAsksBeforeItReplacesModifiedWork)
{
    ProgramFolder folder;
    const QString first = folder.path(QStringLiteral("first.jpg"));
    const QString second = folder.path(QStringLiteral("second.jpg"));
    ASSERT_TRUE(WorkArea::picture({40, 30}).save(first, "JPEG"));
    ASSERT_TRUE(WorkArea::picture({60, 50}).save(second, "JPEG"));
    const struct Case {
        const char* name;
        bool modified;
        std::optional<QMessageBox::StandardButton> answer; // to the discard question, when it is asked
        bool chosen;                                       // the dialog chooses the second photo, else is cancelled
        int dialogs;
        bool replaced;
    } cases[] = {
        {"not modified", false, std::nullopt, true, 1, true},
        {"Yes", true, QMessageBox::Yes, true, 1, true},
        {"No", true, QMessageBox::No, true, 0, false},
        {"Yes, then the dialog cancelled", true, QMessageBox::Yes, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.recorder.questions.clear();
        Program p;
        ShowAltus(p);
        TfrmImage& f = *p.work;
        clickImage(f.btnSelectNewProject);
        f.Edit2->setText(first);
        f.btnNewProject->click();
        ASSERT_EQ(f.opWorkArea->ActivePage(), f.opProjectWorkArea);
        // A surface of the work, selected.
        f.View->ShownImage().SetRgnRect(2, 2, 10, 10, zv::imaging::L_RGN_SET);
        auto door = f.Document().NewSurface(QStringLiteral("Door"));
        TSurfaceInfo* surface = door.get();
        SendAddSurface(f.ToolBoxHandle, std::move(door), AddSurfaceMode::AddAndSelect);
        SendSelectSurface(f.WindowHandle(), surface);
        f.Modified = c.modified;
        f.UpdateStatusTitle();
        // The title is kept so a refused open can be shown to leave the status panel unchanged.
        const QString title = f.StatusPanel(0)->text();
        if (c.answer)
            folder.recorder.answers.push_back(*c.answer);
        int dialogs = 0;
        // The dialog returns the second photo or nothing, per case, and counts how often it was
        // opened.
        const ScopedFileDialogAnswers photo([&](const TFileDialog&) {
            ++dialogs;
            return c.chosen ? std::optional<QString>(second) : std::nullopt;
        });

        Press(p, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(folder.recorder.questions,
                  c.answer ? QStringList{fImage::StrMsgProjectNotSavedWarning.text()} : QStringList());
        EXPECT_EQ(dialogs, c.dialogs);
        // The picture's size shows which photo is on screen: 60x50 after a replacement, 40x30
        // otherwise.
        EXPECT_EQ(f.View->ShownImage().Bitmap().size(), c.replaced ? QSize(60, 50) : QSize(40, 30));
        EXPECT_EQ(f.frameToolBox1->GetSurfaceList().size(), c.replaced ? 0 : 1);
        if (!c.replaced) {
            EXPECT_EQ(f.Modified, c.modified);
            EXPECT_EQ(f.StatusPanel(0)->text(), title);
            EXPECT_EQ(f.CurrentSurface.get(), surface) << "the surface stays selected";
            EXPECT_TRUE(f.View->ShownImage().HasRgn());
        }
    }
}

} // namespace
