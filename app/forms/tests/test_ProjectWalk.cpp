// A user's walk from a photo to a project and back, offscreen through the real work area,
// toolbox and dialogs: a new project from a JPEG photo, the wand at tolerance 25 with a
// Shift-add, the surface saved as "Τοίχος" through the save-surface dialog, a second
// surface decoloured through the decolour dialog, both painted in colours picked from the
// catalogue list and added to the favourites from its menu, the project saved with Ctrl+S,
// the work reset and the project opened again.

#include "app/forms/ColorListBox.h"
#include "app/forms/ColorLists.h"
#include "app/forms/fGrayScale.h"
#include "app/forms/fImage.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/tests/FormsTestSupport.h"
#include "app/forms/tests/WalkSupport.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/tests/WorkFixtures.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

using namespace zv::app;
using namespace zv::imaging;
namespace mouse = zv::ui::test_support;

namespace {

using zv::app::test::WhenOpen;

void Process()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct SurfaceFacts {
    QString name;
    bool applied;
    TColor color;
    QString colorName;
    friend bool operator==(const SurfaceFacts&, const SurfaceFacts&) = default;
};

class ProjectWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        photoPath = folder.path(QStringLiteral("room.jpg"));
        saveJpeg(test::RoomPhoto(), photoPath, {90, ChromaSubsampling::Yuv420});
        photo = loadJpeg(photoPath);
        saveSurface.FormCreate();
        decolour.FormCreate();
        form.FormCreate();
        form.resize(1100, 760);
        form.show();
        Process();
    }

    View& TheView() { return *form.View; }
    TframeToolBox& Toolbox() { return *form.frameToolBox1; }

    void ClickPixel(QPoint pixel, Qt::KeyboardModifiers keys = {})
    {
        const QPointF client = TheView().bitmapToClient(QPointF(pixel) + QPointF(0.5, 0.5));
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, client, TheView().mapToGlobal(client), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, keys);
            QCoreApplication::sendEvent(&TheView(), &e);
        }
        Process();
    }
    void Trigger(QAction* action)
    {
        action->trigger();
        Process();
    }
    void SelectSurfaceItem(int item)
    {
        Toolbox().listbox5->SetItemIndex(item);
        Toolbox().listbox5Click();
        Process();
    }
    // A click on a catalogue item picks its colour; the list's menu adds it to the favourites.
    void PickCatalogueColour(int item)
    {
        TColorListBox& catalogue = *Toolbox().ColorLists->ListBox1;
        const QPoint at = catalogue.visualItemRect(catalogue.item(item)).center();
        mouse::move(*catalogue.viewport(), at);
        mouse::press(*catalogue.viewport(), Qt::LeftButton, at);
        mouse::release(*catalogue.viewport(), Qt::LeftButton, at);
        bool handled = false;
        Toolbox().ListBoxContextPopup(&catalogue, at, handled);
        Toolbox().N1->trigger();
        Process();
    }
    QList<SurfaceFacts> Surfaces()
    {
        QList<SurfaceFacts> facts;
        for (const TSurfaceInfo* s : Toolbox().GetSurfaceList())
            facts.append({s->Name, s->Applied, s->Color, s->ColorName});
        return facts;
    }
    QImage Shown() const { return form.View->ShownImage().Bitmap().toImage().convertToFormat(QImage::Format_RGB32); }

    test::ProgramFolder folder;
    QString photoPath;
    QImage photo;
    TfrmSaveSurface saveSurface;
    TfrmGrayScale decolour;
    TfrmImage form;
};

TEST_F(ProjectWalk, PhotoToProjectAndBackAgain)
{
    const QPoint wall(250, 170), window(100, 90), door(390, 150);

    form.StartAltus();
    form.btnSelectNewProjectClick();
    form.Edit2->setText(photoPath);
    form.btnNewProjectClick();
    Process();
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();

    // The wall with the wand at tolerance 25, the window added with Shift.
    Trigger(Toolbox().MagicWand);
    ASSERT_EQ(form.Tolerance, 25);
    ClickPixel(wall);
    ClickPixel(window, Qt::ShiftModifier);
    const Region* marked = form.View->ShownImage().Bitmap().region();
    ASSERT_TRUE(marked && marked->contains(wall.x(), wall.y()) && marked->contains(window.x(), window.y()));
    ASSERT_FALSE(marked->contains(door.x(), door.y()));

    // Saved as "Τοίχος" through the save-surface dialog.
    WhenOpen([&] {
        saveSurface.Edit1->setText(QString::fromUtf8("Τοίχος"));
        saveSurface.btnSave->click();
    });
    Trigger(Toolbox().SaveSurface);
    ASSERT_EQ(Toolbox().GetSurfaceList().size(), 1);

    // The door, saved as a new surface, then decoloured: lighter and flatter.
    ClickPixel(door);
    WhenOpen([&] {
        saveSurface.Edit1->setText(QString::fromUtf8("Πόρτα"));
        saveSurface.btnSave->click();
    });
    Trigger(Toolbox().SaveSurface);
    ASSERT_EQ(Toolbox().GetSurfaceList().size(), 2);
    const QImage doorGrey = Toolbox().GetSurfaceList()[1]->ImageControl.Bitmap().toImage();
    WhenOpen([&] {
        decolour.seIntensity->setValue(200);
        decolour.seContrast->setValue(-100);
        decolour.BitBtn1->click();
    });
    Trigger(Toolbox().GrayScale);
    EXPECT_EQ(form.LastOperation, loDecolour);
    EXPECT_TRUE(Toolbox().Undo->isEnabled()) << "a decolour step can be undone";
    EXPECT_NE(Toolbox().GetSurfaceList()[1]->ImageControl.Bitmap().toImage().pixel(door), doorGrey.pixel(door));

    // Both painted in catalogue colours picked from the list, each added to the favourites
    // from the list's menu.
    const TColor ochre = MakeTColor(204, 153, 51), green = MakeTColor(60, 140, 90);
    Toolbox().SetColorInfo(
        {{QString::fromUtf8("Ώχρα 12"), TColorValue(ochre)}, {QStringLiteral("Forest"), TColorValue(green)}});
    Toolbox().AddColorCatalog(QStringLiteral("Lumira Collection"), QStringLiteral("Classic"), {"0", "1"});
    Process();
    SelectSurfaceItem(1);
    PickCatalogueColour(0);
    ClickPixel(wall);
    SelectSurfaceItem(2);
    PickCatalogueColour(1);
    ClickPixel(door);
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    EXPECT_TRUE(folder.recorder.messages.isEmpty()) << folder.recorder.messages.join('\n').toStdString();

    const QImage painted = Shown();
    const QList<SurfaceFacts> surfaces = Surfaces();
    const QStringList favorites = Toolbox().GetFavoriteColors();
    ASSERT_EQ(favorites, (QStringList{SwatchItemText(QString::fromUtf8("Ώχρα 12"), TColorValue(ochre)),
                                      SwatchItemText(QStringLiteral("Forest"), TColorValue(green))}));
    ASSERT_EQ(surfaces, (QList<SurfaceFacts>{{QString::fromUtf8("Τοίχος"), true, ochre, QString::fromUtf8("Ώχρα 12")},
                                             {QString::fromUtf8("Πόρτα"), true, green, QStringLiteral("Forest")}}));
    EXPECT_NE(painted.pixel(wall), photo.pixel(wall));

    // Ctrl+S asks where to save the new project.
    const QString project = folder.path(QStringLiteral("room.zprj"));
    const ScopedFileDialogAnswers where([&](const TFileDialog&) { return std::optional<QString>(project); });
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form.IsShortCut(ctrlS));
    Process();
    ASSERT_EQ(form.ProjectTitle, project);
    EXPECT_FALSE(form.Modified);
    EXPECT_EQ(ReadProject(project).photoJpegFile, zv::imaging::readFileBounded(photoPath)); // the photo as it was

    // Reset, then opened again from the projects page.
    form.ResetWorkArea();
    Process();
    ASSERT_TRUE(Toolbox().GetSurfaceList().isEmpty());
    ASSERT_TRUE(Toolbox().GetFavoriteColors().isEmpty());
    form.btnSelectOpenMyProjectsClick();
    form.Edit4->setText(project);
    form.btnOpenProjectClick();
    Process();

    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    EXPECT_EQ(Surfaces(), surfaces);
    EXPECT_EQ(Toolbox().GetFavoriteColors(), favorites);
    const QImage reopened = Shown();
    ASSERT_EQ(reopened.size(), painted.size());
    EXPECT_LE(test::maxDifference(reopened, painted), 2) << "the surfaces' pictures pass through one JPEG encoding";
    EXPECT_EQ(reopened.pixel(10, 300), painted.pixel(10, 300)) << "the photo comes back as it was";
    EXPECT_EQ(form.ProjectTitle, project);
    EXPECT_TRUE(form.HasFile);
    EXPECT_FALSE(form.Modified);
}

} // namespace
