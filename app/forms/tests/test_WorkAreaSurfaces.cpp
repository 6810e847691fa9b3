// The work area's surface and project steps: saving a surface, decolouring it, saving and
// opening projects, with the messages they send and what they leave when they fail.

#include "FormsTestSupport.h"
#include "RecordingTarget.h"
#include "WalkSupport.h"

#include "app/forms/WorkAreaControls.h"
#include "app/forms/fGrayScale.h"
#include "app/forms/fImage.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/SurfaceSaving.h"
#include "app/workspace/tests/HostileProjects.h"
#include "platform/i18n/Localizer.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Text.h"
#include "tests/support/AddressSpace.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

using zv::app::test::WhenOpen;

using zv::app::test::ProgramFolder;
using zv::app::test::RecordingTarget;
using namespace zv::app;
using namespace zv::imaging;

const QStringList kResetSequence = {"S WM_CLEARSURFACES 0", "S WM_SETSAVESURFACESTATE 0", "S WM_SETGRAYSCALESTATE 0",
                                    "S WM_SETUNDOSTATE 0",  "S WM_CLEARFAVORITES 0",      "S WM_SETTOOLBOXMODE 0",
                                    "S WM_DISABLETOOLS 0"};

QImage PhotoImage()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(70 + x * 2, 90 + y * 2, 130 + (x * y) % 50));
    return image;
}

// "S name w" or "P name w": a modal dialog's loop delivers the recorder's marker early, so
// a message is told sent by its arrival before the step returned.
QStringList Sequence(const RecordingTarget& target)
{
    QStringList lines;
    for (const zv::app::test::Received& r : target.received)
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(r.duringStep ? 'S' : 'P')
                         .arg(zv::app::test::MessageName(r.msg))
                         .arg(r.wParam));
    return lines;
}

// The work area of an Altus photo, the toolbox a recorder, both dialogs at hand.
struct Work {
    Work()
    {
        saveSurface.FormCreate();
        decolour.FormCreate();
        f.FormCreate();
        f.ToolBoxHandle = toolBox.WindowHandle();
        f.StartAltus();
        const Picture photo(PhotoImage());
        f.PhotoList.SetBitmap(photo);
        f.PhotoList.InsertBitmapListItem(-1, photo);
        f.PhotoList.SetBitmapListIndex(1);
        f.PhotoList.GrayscaleExt(333, 333, 333);
        f.View->ShownImage().SetBitmap(photo);
        f.ProjectTitle = fImage::StrNewProjectFileName.text();
    }
    void mark(const QRect& r) { f.View->ShownImage().SetRgnRect(r.x(), r.y(), r.width(), r.height(), L_RGN_SET); }
    // The next save-surface dialog saves a new surface of that name, brightened by 200; the
    // toolbox keeps the record it is given in `added`.
    void saveAsNew(const QString& name, std::unique_ptr<TSurfaceInfo>& added)
    {
        toolBox.onMessage = [&added](zv::ui::TMessage& m) {
            if (m.Msg == WM_ADDSURFACE)
                added = TakeSurface(m);
        };
        WhenOpen([this, name] {
            saveSurface.NewDecolorDialog->seIntensity->setValue(200);
            saveSurface.Edit1->setText(name);
            saveSurface.btnSave->click();
        });
    }

    ProgramFolder folder;
    TfrmSaveSurface saveSurface;
    TfrmGrayScale decolour;
    RecordingTarget toolBox;
    TfrmImage f;
};

std::unique_ptr<TSurfaceInfo> SurfaceOf(const TfrmImage& f, const QRect& r)
{
    auto s = std::make_unique<TSurfaceInfo>();
    s->Name = QStringLiteral("Wall");
    ImagingControl grey;
    grey.SetBitmap(f.PhotoList.BitmapList().at(1));
    grey.SetRgnRect(r.x(), r.y(), r.width(), r.height(), L_RGN_SET);
    s->Region = grey.GetRgnHandle();
    s->ImageControl.SetBitmap(grey.Bitmap());
    return s;
}

} // namespace

TEST(WorkAreaSaveSurface, NewSurfaceGoesToTheListAndBecomesCurrent)
{
    Work w;
    w.mark(QRect(10, 10, 20, 15));
    ImagingControl& view = w.f.View->ShownImage();
    w.f.PreviousRegion = view.GetRgnHandle();
    w.f.CurrentRegion = view.GetRgnHandle();
    w.f.SelectionNotSaved = true;
    std::unique_ptr<TSurfaceInfo> added;
    w.saveAsNew(QString::fromUtf8(" Τοίχος "), added);
    w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE); });
    // The posted states of the surface's selection come before the save's own.
    EXPECT_EQ(Sequence(w.toolBox),
              (QStringList{"S WM_ADDSURFACE 0", "S WM_SETSAVESURFACESTATE 0", "S WM_SETGRAYSCALESTATE 1",
                           "S WM_REDRAWSURFACES 0", "P WM_SETGRAYSCALESTATE 1", "P WM_SETSAVESURFACESTATE 0",
                           "P WM_SETUNDOSTATE 0", "P WM_SETUNDOSTATE 0"}));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Name, QString::fromUtf8("Τοίχος"));
    EXPECT_TRUE(*added->Region.region() == Region::fromRect(QRect(10, 10, 20, 15)));
    EXPECT_EQ(added->ImageControl.Bitmap().storedRect(), QRect(10, 10, 20, 15)); // kept to its area
    EXPECT_FALSE(w.f.SelectionNotSaved);
    EXPECT_FALSE(w.f.PreviousRegion);
    EXPECT_FALSE(w.f.CurrentRegion);
    EXPECT_TRUE(w.f.Modified);
    EXPECT_TRUE(w.f.StatusPanel(0)->text().startsWith('*'));
}

TEST(WorkAreaSaveSurface, UpdateReplacesTheFoundItemAndAnUnfoundOneIsAdded)
{
    for (const int found : {3, -1}) {
        SCOPED_TRACE(found);
        Work w;
        auto current = SurfaceOf(w.f, QRect(0, 0, 30, 48));
        current->Applied = true;
        current->Color = 0x3050A0;
        w.f.CurrentSurface = current.get();
        w.mark(QRect(20, 10, 30, 20));
        w.toolBox.results[WM_FINDSURFACE] = found;
        std::unique_ptr<TSurfaceInfo> given;
        w.toolBox.onMessage = [&](zv::ui::TMessage& m) {
            if (m.Msg == WM_REPLACESURFACE || m.Msg == WM_ADDSURFACE)
                given = TakeSurface(m);
        };
        WhenOpen([&] {
            w.saveSurface.op->SetActivePage(w.saveSurface.opExisting);
            w.saveSurface.btnSave->click();
        });
        w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE); });
        const QStringList sequence = Sequence(w.toolBox);
        ASSERT_GE(sequence.size(), 2);
        EXPECT_EQ(sequence[0], "S WM_FINDSURFACE 0");
        EXPECT_EQ(sequence[1], found < 0 ? "S WM_ADDSURFACE 0" : "S WM_REPLACESURFACE 3");
        ASSERT_TRUE(given);
        EXPECT_EQ(given->Name, "Wall");
        EXPECT_TRUE(given->Applied);
        EXPECT_EQ(given->Color, 0x3050A0u);
    }
}

TEST(WorkAreaSaveSurface, CancelledOrUnmarkedChangesNothing)
{
    Work w;
    const qsizetype surfaces = TSurfaceInfo::LiveCount();
    w.mark(QRect(10, 10, 20, 15));
    WhenOpen([&] { w.saveSurface.btnCancel->click(); });
    w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE); });
    EXPECT_TRUE(w.toolBox.received.isEmpty());
    EXPECT_EQ(TSurfaceInfo::LiveCount(), surfaces);
    EXPECT_FALSE(w.f.Modified);
    EXPECT_TRUE(w.f.View->ShownImage().HasRgn());

    for (const bool empty : {false, true}) {
        w.folder.recorder.messages.clear();
        w.f.View->ShownImage().FreeRgn();
        if (empty)
            w.f.View->ShownImage().SetRgnRect(0, 0, 0, 0, L_RGN_SET);
        w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE); });
        EXPECT_TRUE(w.toolBox.received.isEmpty());
        EXPECT_EQ(w.folder.recorder.messages, QStringList{ProjectTexts::StrMsgNoMarkedArea.text()});
    }
}

TEST(WorkAreaDecolour, OkAdjustsTheSurfaceKeepsTheOldForUndoAndRedrawsAll)
{
    Work w;
    auto surface = SurfaceOf(w.f, QRect(5, 5, 30, 20));
    const QImage before = surface->ImageControl.Bitmap().toImage();
    w.f.CurrentSurface = surface.get();

    WhenOpen([&] { w.decolour.BitBtn2->click(); });
    w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_DECOLORSURFACE); });
    EXPECT_TRUE(w.toolBox.received.isEmpty());
    EXPECT_EQ(w.f.LastOperation, loNothing);
    EXPECT_FALSE(w.f.Modified);

    WhenOpen([&] {
        w.decolour.seIntensity->setValue(200);
        w.decolour.seContrast->setValue(-100);
        w.decolour.BitBtn1->click();
    });
    w.toolBox.record([&] { zv::ui::SendMessage(w.f.WindowHandle(), WM_DECOLORSURFACE); });
    EXPECT_EQ(Sequence(w.toolBox), QStringList{"S WM_SETUNDOSTATE 1"});
    EXPECT_EQ(w.f.LastOperation, loDecolour);
    EXPECT_TRUE(w.f.Modified);
    ASSERT_EQ(w.f.UndoImage.BitmapListCount(), 1);
    EXPECT_EQ(w.f.UndoImage.Bitmap().toImage(), before);
    Picture expected(before);
    expected.setRegion(Region::fromRect(QRect(5, 5, 30, 20)));
    expected = DecoloredPicture(expected, 200, -100);
    const QImage after = surface->ImageControl.Bitmap().toImage();
    EXPECT_EQ(after.pixel(10, 10), expected.toImage().pixel(10, 10));
    EXPECT_EQ(after.pixel(50, 40), before.pixel(50, 40)); // outside its area
}

// Through both dialogs a surface keeps its area's box of its grey picture, at a byte a
// pixel, and so does the picture kept for undoing the decolour step.
TEST(WorkAreaDecolour, SurfacesKeepTheirBoxThroughBothDialogs)
{
    Work w;
    const QRect area(10, 8, 20, 15);
    w.mark(area);
    std::unique_ptr<TSurfaceInfo> added;
    w.saveAsNew(QStringLiteral("Wall"), added);
    zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE);
    ASSERT_TRUE(added);
    const auto expectBox = [&](const Picture& p) {
        EXPECT_EQ(p.storedRect(), area);
        EXPECT_EQ(p.format(), QImage::Format_Grayscale8);
    };
    expectBox(added->ImageControl.Bitmap());

    w.f.CurrentSurface = added.get();
    WhenOpen([&] {
        w.decolour.seContrast->setValue(-100);
        w.decolour.BitBtn1->click();
    });
    zv::ui::SendMessage(w.f.WindowHandle(), WM_DECOLORSURFACE);
    ASSERT_EQ(w.f.LastOperation, loDecolour);
    expectBox(added->ImageControl.Bitmap());
    expectBox(w.f.UndoImage.Bitmap());
}

// The decoloured surface is drawn again under the surfaces after it: an overlap keeps the
// later surface's colour, and the surface stays selected.
TEST(WorkAreaDecolour, LaterSurfacesStayOnTop)
{
    Work w;
    auto first = SurfaceOf(w.f, QRect(0, 0, 30, 48));
    first->Applied = true;
    first->Color = MakeTColor(200, 40, 40);
    auto later = SurfaceOf(w.f, QRect(20, 10, 30, 20));
    later->Applied = true;
    later->Color = MakeTColor(40, 40, 200);
    TSurfaceInfo* decoloured = first.get();
    const zv::ui::Handle list = w.f.frameToolBox1->WindowHandle();
    SendAddSurface(list, std::move(first), AddSurfaceMode::AddOnly);
    SendAddSurface(list, std::move(later), AddSurfaceMode::AddOnly);
    w.f.Document().BeginRender();
    for (const TSurfaceInfo* s : w.f.frameToolBox1->GetSurfaceList())
        w.f.Document().RenderSurface(*s);
    w.f.Document().EndRender();
    w.f.CurrentSurface = decoloured;
    const QImage before = w.f.View->ShownImage().Bitmap().toImage();

    WhenOpen([&] {
        w.decolour.seIntensity->setValue(400);
        w.decolour.BitBtn1->click();
    });
    zv::ui::SendMessage(w.f.WindowHandle(), WM_DECOLORSURFACE);
    const QImage after = w.f.View->ShownImage().Bitmap().toImage();
    EXPECT_EQ(after.pixel(25, 15), before.pixel(25, 15)); // the later surface's colour
    EXPECT_NE(after.pixel(5, 5), before.pixel(5, 5));     // the lighter first surface
    EXPECT_EQ(after.pixel(55, 40), before.pixel(55, 40)); // the photo
    ASSERT_TRUE(w.f.View->ShownImage().HasRgn());
    EXPECT_TRUE(*w.f.View->ShownImage().Bitmap().region() == *decoloured->Region.region());
}

TEST(WorkAreaProjects, SaveAsksWithTheRightTitleAndTakesTheFileOnlyWhenWritten)
{
    Work w;
    w.f.Modified = true;
    QStringList titles, proposed;
    std::optional<QString> answer;
    const ScopedFileDialogAnswers dialog([&](const TFileDialog& d) {
        titles.append(d.Title());
        proposed.append(d.FileName);
        return answer;
    });

    // Cancelled: nothing is written and nothing changes.
    w.f.SaveProject(false);
    EXPECT_EQ(titles, QStringList{fImage::StrSaveNewProject.text()});
    EXPECT_EQ(proposed, QStringList{fImage::StrNewProjectFileName.text()});
    EXPECT_TRUE(w.f.Modified);
    EXPECT_FALSE(w.f.HasFile);

    // A folder that does not exist: the save fails, and the title stays.
    answer = w.folder.path(QStringLiteral("missing/p.zprj"));
    EXPECT_ANY_THROW(w.f.SaveProject(false));
    EXPECT_EQ(w.f.ProjectTitle, fImage::StrNewProjectFileName.text());
    EXPECT_FALSE(w.f.HasFile);
    EXPECT_TRUE(w.f.Modified);

    const QString file = w.folder.path(QStringLiteral("p.zprj"));
    answer = file;
    w.f.SaveProject(false);
    EXPECT_EQ(w.f.ProjectTitle, file);
    EXPECT_TRUE(w.f.HasFile);
    EXPECT_FALSE(w.f.Modified);
    EXPECT_EQ(w.f.StatusPanel(0)->text(), file);
    EXPECT_EQ(ReadProject(file).photo.size(), QSize(64, 48));

    // With a file: saved without asking; save-as asks, proposing the path.
    titles.clear();
    w.f.Modified = true;
    w.f.SaveProject(false);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_FALSE(w.f.Modified);
    answer.reset();
    zv::ui::SendMessage(w.f.WindowHandle(), WM_FILESAVEAS);
    EXPECT_EQ(titles, QStringList{fImage::StrSaveProjectAs.text()});
    EXPECT_EQ(proposed.last(), file);

    // The dialog's filter follows the language.
    auto& localizer = zv::i18n::TheLocalizer();
    ASSERT_TRUE(localizer.SwitchTo(LcidEnglish));
    zv::ui::SendMessage(w.f.WindowHandle(), WM_LANGUAGECHANGED);
    const QString english = w.f.ProjectFilter();
    localizer.SwitchTo(LcidGreek);
    zv::ui::SendMessage(w.f.WindowHandle(), WM_LANGUAGECHANGED);
    EXPECT_EQ(english, "ZEPRA Viewer project (*.zprj)|*.zprj");
    EXPECT_EQ(w.f.ProjectFilter(), uResStrings::StrSaveProjectFilter.text());
}

TEST(WorkAreaProjects, OpeningABadProjectLeavesTheWorkAsItWas)
{
    Work w;
    w.f.btnSelectOpenMyProjectsClick();
    w.f.Modified = true;
    w.f.HasFile = true;
    w.f.ProjectTitle = QStringLiteral("/p/old.zprj");
    const auto fileOf = [&](const QString& name, const QByteArray& bytes) {
        const QString path = w.folder.path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const auto notAProject = [](const QString& path) {
        return zv::ui::format(ProjectTexts::StrMsgProjectInvalid, {path, ProjectTexts::StrMsgProjectLacksParts.text()});
    };
    struct Case {
        QString path;
        QString message;
    };
    const QString empty = fileOf(QStringLiteral("empty.zprj"), {});
    const QString signature = fileOf(QStringLiteral("signature.zprj"), "QBT2009");
    const Case cases[] = {
        {QStringLiteral("   "), fImage::StrMsgSelectProject.text()},
        {fileOf(QStringLiteral("bad.zprj"), "QBT2008 not a project"), QString::fromLatin1(StrMsgInvalidFileFormat)},
        // A file with no entry of a project, as an empty file or a bare signature, is none.
        {empty, notAProject(empty)},
        {signature, notAProject(signature)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        w.f.Edit4->setText(c.path);
        QString message;
        w.toolBox.record([&] {
            try {
                w.f.btnOpenProjectClick();
            } catch (const zv::ui::Exception& e) {
                message = e.message();
            }
        });
        EXPECT_TRUE(w.toolBox.received.isEmpty());
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(w.f.opWorkArea->ActivePage(), w.f.opOpenProjects);
        EXPECT_TRUE(w.f.Modified);
        EXPECT_TRUE(w.f.HasFile);
        EXPECT_EQ(w.f.ProjectTitle, QStringLiteral("/p/old.zprj"));
        EXPECT_EQ(w.f.PhotoList.BitmapListCount(), 2);
    }
}

TEST(WorkAreaProjects, OpenedProjectHandsItsSurfacesAndFavouritesToTheToolbox)
{
    Work w;
    auto a = SurfaceOf(w.f, QRect(0, 0, 20, 20));
    auto b = SurfaceOf(w.f, QRect(10, 10, 30, 30));
    b->Name = QStringLiteral("Door");
    const QString file = w.folder.path(QStringLiteral("two.zprj"));
    WriteProject(file, {PhotoImage(), {}, {a.get(), b.get()}, {QStringLiteral("A;1@"), QStringLiteral("B;2@")}});

    QStringList names;
    w.toolBox.onMessage = [&](zv::ui::TMessage& m) {
        if (m.Msg == WM_ADDSURFACE)
            names.append(TakeSurface(m)->Name);
    };
    w.f.btnSelectOpenMyProjectsClick();
    w.f.Edit4->setText(QStringLiteral(" ") + file);
    w.toolBox.record([&] { w.f.btnOpenProjectClick(); });
    QStringList expected = kResetSequence;
    expected << "S WM_SETUNDOSTATE 0"
             << "S WM_CLEARSURFACES 0"
             << "S WM_SETSAVESURFACESTATE 0"
             << "S WM_SETGRAYSCALESTATE 0"
             << "S WM_ENABLETOOLS 0" // the photo's load
             << "S WM_ADDSURFACE 1"
             << "S WM_ADDSURFACE 1"
             << "S WM_REDRAWSURFACES 0"
             << "S WM_ADDFAVORITE 0"
             << "S WM_ADDFAVORITE 0";
    EXPECT_EQ(w.toolBox.sequence(), expected);
    EXPECT_EQ(names, (QStringList{"Wall", "Door"}));
    EXPECT_EQ(w.toolBox.received[expected.size() - 1].text, "B;2@");
    EXPECT_EQ(w.f.ProjectTitle, file);
    EXPECT_TRUE(w.f.HasFile);
    EXPECT_FALSE(w.f.Modified);
    EXPECT_FALSE(w.f.SelectionNotSaved);
    EXPECT_EQ(w.f.opWorkArea->ActivePage(), w.f.opProjectWorkArea);
    EXPECT_TRUE(w.f.opProjectWorkArea->TabVisible());
    EXPECT_FALSE(w.f.opOpenProjects->TabVisible());
}

namespace {

// The work area with its own toolbox, on screen, as the user opens projects from its page.
struct OpenWork {
    OpenWork()
    {
        saveSurface.FormCreate();
        decolour.FormCreate();
        f.FormCreate();
        f.resize(900, 700);
        f.show();
        f.StartAltus();
        settle();
    }
    // Opens the project, and paints the view, which makes its reductions.
    void open(const QString& path)
    {
        f.btnSelectOpenMyProjectsClick();
        f.Edit4->setText(path);
        f.btnOpenProjectClick();
        settle();
        f.View->repaint();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    ProgramFolder folder;
    TfrmSaveSurface saveSurface;
    TfrmGrayScale decolour;
    TfrmImage f;
};

QImage ColourPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x % 150, 90 + y % 120, 130 + (x * y) % 90));
    return image;
}

// A surface of the photo's grey copy whose area is the rectangle r, its picture kept for r.
std::unique_ptr<TSurfaceInfo> GreySurface(const QImage& photo, const QRect& r)
{
    ImagingControl grey;
    grey.SetBitmap(Picture(photo));
    grey.GrayscaleExt(333, 333, 333);
    grey.SetRgnRect(r.x(), r.y(), r.width(), r.height(), L_RGN_SET);
    auto s = std::make_unique<TSurfaceInfo>();
    s->Name = QStringLiteral("Wall");
    s->Region = grey.GetRgnHandle();
    s->ImageControl.SetBitmap(grey.Bitmap());
    s->ImageControl.CropToRgnBounds();
    return s;
}

} // namespace

// Each term of the photo's reckoning is what the open work area holds for it: the photo as
// decoded, its grey copy, the painted picture the view shows and the view's reductions, and
// the reckoning counts them all.
TEST(WorkAreaProjects, TheReckoningOfThePhotoIsWhatTheOpenWorkAreaHolds)
{
    for (const QSize size : {QSize(601, 403), QSize(1030, 771)}) {
        SCOPED_TRACE(size.width());
        OpenWork w;
        const QImage photo = ColourPhoto(size);
        const auto surface = GreySurface(photo, QRect(20, 30, size.width() / 2, size.height() / 3));
        const QString file = w.folder.path(QStringLiteral("p.zprj"));
        WriteProject(file, {photo, {}, {surface.get()}, {}});
        const ProjectReckoning r = ReadProject(file).reckoning;
        w.open(file);
        ASSERT_EQ(w.f.frameToolBox1->GetSurfaceList().size(), 1);

        const auto bytes = [](const Picture& p) { return qint64(p.pixels().sizeInBytes()); };
        const Picture& shown = w.f.View->ShownImage().Bitmap();
        const Picture& loaded = w.f.PhotoList.BitmapList().at(0);
        const Picture& grey = w.f.PhotoList.BitmapList().at(1);
        // Three pictures of their own.
        EXPECT_NE(shown.pixels().cacheKey(), loaded.pixels().cacheKey());
        EXPECT_NE(grey.pixels().cacheKey(), loaded.pixels().cacheKey());
        struct Term {
            const char* what;
            qint64 reckoned;
            qint64 held;
        };
        const Term terms[] = {
            {"photo", r.photo, bytes(loaded)},
            {"grey copy", r.grey, bytes(grey)},
            {"painted picture", r.painted, bytes(shown)},
            {"reductions", r.reductions, w.f.View->PaintCopyBytes()},
        };
        qint64 held = 0;
        for (const Term& t : terms) {
            EXPECT_EQ(t.reckoned, t.held) << t.what;
            EXPECT_GT(t.held, 0) << t.what;
            held += t.held;
        }
        // The surfaces' pictures decode one at a time here, in less than the work area's
        // pictures take: the total counts the photo's terms whole.
        ASSERT_LT(r.decoding, r.painted + r.grey + r.reductions);
        EXPECT_EQ(r.total() - r.stored - r.areas - r.pictures - r.room, held);
    }
}

namespace {

// The entries of a project as another writer may make them: a photo of that size, black
// but for a corner, and `count` surfaces whose areas each cover it, their grey pictures
// stored as 8-bit JPEGs, which the open keeps at a byte a pixel.
QList<zv::app::test::SparseEntry> WholePhotoGreySurfaces(QSize size, int count)
{
    QImage corner(64, 64, QImage::Format_RGB32);
    corner.fill(qRgb(150, 120, 90));
    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    grey.save(&buffer, "JPG", 100);
    const QByteArray surface = zv::app::test::surfaceFile(
        picture, zv::app::test::g4Mask(size.width(), size.height(), [](int) { return true; }));
    QList<zv::app::test::SparseEntry> entries{
        {QString::fromLatin1(ProjectPhotoEntry), encodeJpegPart(corner, {0, 0}, size, {90})}};
    for (int i = 0; i < count; ++i)
        entries.append({ProjectSurfaceEntry(i), surface});
    entries.append({QString::fromLatin1(ProjectFavoritesEntry), {}});
    return entries;
}

} // namespace

// The whole open through the projects page, in a process whose address space has no more
// room than a project may take: a project opens within it, or is refused as too large
// before it costs that, never failing on the way. The surfaces' pictures are decoded side
// by side through 32-bit pictures, which the reckoning counts too.
TEST(WorkAreaProjects, AProjectOpensWithinTheBoundOrIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<QList<zv::app::test::SparseEntry>()> entries;
        int surfaces; // opened; 0: refused as too large
    };
    const Case cases[] = {
        {"a checkerboard of 24 megapixels", [] { return zv::app::test::checkerProject(6000, 4000); }, 1},
        {"four 8-bit surfaces that each cover 100 megapixels",
         [] { return WholePhotoGreySurfaces(QSize(10000, 10000), 4); }, 0},
        {"a checkerboard of the most pixels a photo may have",
         [] { return zv::app::test::checkerProject(11585, 11585); }, 0},
    };
    const QString tooLarge = ProjectTexts::StrMsgProjectTooLarge.text().section(QLatin1Char('%'), 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                OpenWork w;
                const QString file = w.folder.path(QStringLiteral("large.zprj"));
                if (!zv::app::test::writeSparseArchive(file, c.entries()))
                    _exit(3);
                zv::test::limitAddressSpaceToCurrentPlus(rlim_t(MaxProjectBytes));
                try {
                    w.open(file);
                } catch (const zv::ui::Exception& e) {
                    const bool refused = c.surfaces == 0 && e.message().contains(tooLarge);
                    std::fprintf(stderr, "%s\n", refused ? "refused as too large" : qPrintable(e.message()));
                    _exit(refused ? 0 : 1);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    _exit(1);
                }
                const bool opened = w.f.frameToolBox1->GetSurfaceList().size() == std::size_t(c.surfaces);
                std::fprintf(stderr, "%s\n", opened ? "opened" : "not opened as it should");
                _exit(opened && c.surfaces > 0 ? 0 : 1);
            },
            testing::ExitedWithCode(0), c.surfaces > 0 ? "opened" : "refused as too large");
    }
}

// Storing the surface that would make the work too large to be saved is refused at once,
// with the reason, and the surface list stays as it was; the surface before it is stored.
TEST(WorkAreaSaveSurface, ASurfaceThatWouldMakeTheWorkUnsaveableIsNotStored)
{
    const QSize size(4000, 3000);
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(qRgb(150, 120, 90));
    // Listed surfaces that each cover the photo, their pictures storing a corner: they are
    // reckoned by their areas' boxes, as saving writes them.
    QImage corner(16, 16, QImage::Format_Grayscale8);
    corner.fill(128);
    const Picture covering = Picture::Part(size, corner, {0, 0});
    const auto whole = [&] {
        auto s = std::make_unique<TSurfaceInfo>();
        ImagingControl marking;
        marking.SetBitmap(covering);
        marking.SetRgnRect(0, 0, size.width(), size.height(), L_RGN_SET);
        s->Region = marking.GetRgnHandle();
        s->ImageControl.SetBitmap(covering);
        s->ImageControl.SetRgnHandle(s->Region, 0, 0, L_RGN_SET);
        return s;
    };
    std::vector<std::unique_ptr<TSurfaceInfo>> probes;
    QList<const TSurfaceInfo*> probed;
    int fit = 0;
    for (;; ++fit) {
        probes.push_back(whole());
        probed.append(probes.back().get());
        try {
            CheckSurfacesFit(size, probed);
        } catch (const ProjectFileError&) {
            break;
        }
    }
    ASSERT_GT(fit, 1);
    const QString refusal = ProjectTexts::StrMsgSurfaceMakesProjectTooLarge.text().section(QLatin1Char('%'), 0, 0);

    for (const int listed : {fit - 1, fit}) {
        SCOPED_TRACE(listed);
        Work w;
        w.f.ToolBoxHandle = w.f.frameToolBox1->WindowHandle();
        w.f.PhotoList.DeleteBitmapListItems(0, w.f.PhotoList.BitmapListCount());
        w.f.PhotoList.SetBitmap(Picture(photo));
        w.f.PhotoList.InsertBitmapListItem(-1, Picture(photo));
        w.f.PhotoList.SetBitmapListIndex(1);
        w.f.PhotoList.GrayscaleExt(333, 333, 333);
        w.f.View->ShownImage().SetBitmap(Picture(photo));
        for (int i = 0; i < listed; ++i)
            SendAddSurface(w.f.ToolBoxHandle, whole(), AddSurfaceMode::AddOnly);
        const QList<TSurfaceInfo*> before = w.f.frameToolBox1->GetSurfaceList();
        const qsizetype live = TSurfaceInfo::LiveCount();
        w.mark(QRect(QPoint(0, 0), size));
        w.f.SelectionNotSaved = true;
        WhenOpen([&] {
            w.saveSurface.Edit1->setText(QStringLiteral("Wall"));
            w.saveSurface.btnSave->click();
        });
        zv::ui::SendMessage(w.f.WindowHandle(), WM_SAVESURFACE);

        const QList<TSurfaceInfo*> after = w.f.frameToolBox1->GetSurfaceList();
        if (listed < fit) {
            EXPECT_EQ(after.size(), before.size() + 1);
            EXPECT_TRUE(w.folder.recorder.messages.isEmpty());
            EXPECT_TRUE(w.f.Modified);
            continue;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(TSurfaceInfo::LiveCount(), live);
        ASSERT_EQ(w.folder.recorder.messages.size(), 1);
        EXPECT_TRUE(w.folder.recorder.messages[0].startsWith(refusal)) << w.folder.recorder.messages[0].toStdString();
        EXPECT_TRUE(w.folder.recorder.messages[0].contains(QStringLiteral("2048")));
        EXPECT_FALSE(w.f.Modified);
        EXPECT_TRUE(w.f.SelectionNotSaved);
        EXPECT_TRUE(w.f.View->ShownImage().HasRgn());
    }
}
