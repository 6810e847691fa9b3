// A user's walk from a photo to a project and back, offscreen through the real work area,
// toolbox and dialogs: a new project from a JPEG photo, the wand at tolerance 25 with a
// Shift-add, the surface saved as "Τοίχος" through the save-surface dialog, a second
// surface decoloured through the decolour dialog, both painted, favourites added, the
// project saved with Ctrl+S, the work reset and the project opened again.

#include "app/forms/fGrayScale.h"
#include "app/forms/fImage.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/tests/FormsTestSupport.h"
#include "app/workspace/ProjectFile.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Text.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

using namespace zv::app;
using namespace zv::imaging;

namespace {

// A room: a lit wall with a window and a door, a wooden floor, with fine grain.
QImage Room()
{
    QImage img(360, 240, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int grain = (x * 7 + y * 13) % 5 - 2;
            const int light = (180 - x) / 30;
            QRgb c = qRgb(205 + light + grain, 188 + light + grain, 162 + light + grain);
            if (y >= 170)
                c = qRgb(118 + (x / 12 % 2) * 15, 80 + grain, 50);
            else if (x >= 40 && x < 120 && y >= 30 && y < 100)
                c = qRgb(150 + grain, 192, 230);
            else if (x >= 270 && x < 320 && y >= 50)
                c = qRgb(92, 62 + grain, 40);
            img.setPixel(x, y, c);
        }
    return img;
}

void Process()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Runs `step` once the modal dialog about to open has opened.
void WhenOpen(const std::function<void()>& step)
{
    QTimer::singleShot(0, qApp, [step] {
        if (QApplication::activeModalWidget())
            step();
        else
            WhenOpen(step);
    });
}

int MaxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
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
        saveJpeg(Room(), photoPath, {90, ChromaSubsampling::Yuv420});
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
    // A colour picked, with the toolbox's own colour fields, then the paint tool.
    void PickColour(TColor colour, const QString& name)
    {
        Toolbox().CurrentColor = TColorValue(colour);
        Toolbox().CurrentColorName = name;
        Toolbox().ColorSelected = true;
        Post(form.WindowHandle(), WM_PAINTTOOL);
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
    const QPoint wall(200, 140), window(80, 60), door(290, 120);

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

    // Both painted, favourites added.
    const TColor ochre = MakeTColor(204, 153, 51), green = MakeTColor(60, 140, 90);
    SelectSurfaceItem(1);
    PickColour(ochre, QString::fromUtf8("Ώχρα 12"));
    ClickPixel(wall);
    SelectSurfaceItem(2);
    PickColour(green, QStringLiteral("Forest"));
    ClickPixel(door);
    for (const auto& [name, colour] : {std::pair{QString::fromUtf8("Ώχρα 12"), ochre}, std::pair{QStringLiteral("Forest"), green}})
        SendAddFavorite(Toolbox().WindowHandle(), zv::ui::format(QStringLiteral("%s;%d@"), {name, int(colour)}));
    Process();
    ASSERT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join('\n').toStdString();
    EXPECT_TRUE(folder.recorder.messages.isEmpty()) << folder.recorder.messages.join('\n').toStdString();

    const QImage painted = Shown();
    const QList<SurfaceFacts> surfaces = Surfaces();
    const QStringList favorites = Toolbox().GetFavoriteColors();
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
    EXPECT_LE(MaxDifference(reopened, painted), 2) << "the surfaces' pictures pass through one JPEG encoding";
    EXPECT_EQ(reopened.pixel(10, 200), painted.pixel(10, 200)) << "the photo comes back as it was";
    EXPECT_EQ(form.ProjectTitle, project);
    EXPECT_TRUE(form.HasFile);
    EXPECT_FALSE(form.Modified);
}

} // namespace
