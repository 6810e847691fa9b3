// What leaves the Altus work area: the export picture saved and mailed, and the report with
// the photo as loaded, the painted photo and the first ten coloured surfaces.

#include "FormsTestSupport.h"
#include "RecordingPreview.h"

#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/forms/rViewerAltus.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/view/View.h"
#include "platform/reports/PreviewInterface.h"
#include "platform/ui/Cursors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>

using namespace zv::app;

namespace {

// Starts each test in Altus with a new project from a 300 by 200 photo of one flat colour, so any
// other pixel in an export comes from the logo or from paint.
class WorkAreaOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage logo(200, 80, QImage::Format_ARGB32);
        logo.fill(QColor(200, 0, 200));
        ASSERT_TRUE(logo.save(folder.path("logo.png")));
        // The logo's red far exceeds its green, which is how the export test finds it.
        WriteArchive(folder.path("CT.qdb"),
                     {{folder.path("logo.png"), "logo-zepra"}, {folder.path("logo.png"), "brushfree.Color"}});
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(180, 170, 150));
        QFile file(folder.path("photo.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zv::imaging::encodeBmp(photo));
        file.close();
        form.FormCreate();
        form.resize(1000, 700);
        form.show();
        form.StartAltus();
        // Opens the new-project page, types the photo's path and creates the project, as a user
        // would.
        form.btnSelectNewProjectClick();
        form.Edit2->setText(folder.path("photo.bmp"));
        form.btnNewProjectClick();
        Settle();
        ASSERT_TRUE(form.View->ShownImage().HasBitmap());
    }
    static void Settle()
    {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A surface of a rectangle of the photo, coloured or not, added to the toolbox's list.
    void AddSurface(const QString& name, QRect area, std::optional<TColorValue> colour)
    {
        // The rectangle is marked while the surface is made and handed over, then freed, so each
        // call leaves no marking behind.
        form.View->ShownImage().SetRgnRect(area.x(), area.y(), area.width(), area.height(), zv::imaging::L_RGN_SET);
        auto surface = form.Document().NewSurface(name);
        surface->Applied = colour.has_value();
        // Uncoloured surfaces get colour 0, an empty ColorName and Applied false.
        surface->Color = zv::imaging::TColor(colour.value_or(0));
        surface->ColorName = colour ? QStringLiteral("C ") + name : QString();
        // AddOnly puts the record into the toolbox's list.
        SendAddSurface(form.ToolBoxHandle, std::move(surface), AddSurfaceMode::AddOnly);
        form.View->ShownImage().FreeRgn();
    }

    test::ProgramFolder folder;
    TfrmImage form;
};

TEST_F(WorkAreaOutput, TheAltusExportIsThePaintedPhotoWithTheLogoAndKeepsTheSelection)
{
    // A 50 by 50 selection at (10, 10) that the export must leave in place.
    form.View->ShownImage().SetRgnRect(10, 10, 50, 50, zv::imaging::L_RGN_SET);
    std::optional<QString> answer = folder.path("photo.jpg");
    const ScopedFileDialogAnswers answers([&](const TFileDialog&) { return answer; });
    zv::ui::SendMessage(form.WindowHandle(), WM_SAVEPHOTOJPEG);
    const QImage saved(folder.path("photo.jpg"), "JPG");
    // The photo's own 300 by 200: Altus adds no legend.
    EXPECT_EQ(saved.size(), QSize(300, 200)) << "no legend in Altus";
    const QColor logo = saved.pixelColor(15, 12);
    // (15, 12) lies in the logo; the photo's own pixel has red 180 and green 170, a difference of
    // only 10.
    EXPECT_GT(logo.red() - logo.green(), 100) << "the logo at the top left: " << logo.name().toStdString();
    EXPECT_TRUE(form.View->ShownImage().HasRgn()) << "the selection stays";
    EXPECT_EQ(form.View->ShownImage().Bitmap().region()->bounds(), QRect(10, 10, 50, 50));

    // In Altus, save-as saves the project, never the picture.
    QStringList titles;
    const ScopedFileDialogAnswers cancelled([&](const TFileDialog& d) {
        titles << d.Title();
        return std::optional<QString>();
    });
    zv::ui::SendMessage(form.WindowHandle(), WM_FILESAVEAS);
    // In Altus, save-as never asks with spicd's title.
    EXPECT_FALSE(titles.contains(form.spicd->Title()));

    zv::ui::SendMessage(form.WindowHandle(), WM_MAILPHOTO);
    Settle();
    ASSERT_EQ(folder.recorder.mails.size(), 1u);
    // The mailed attachment is the same 300 by 200 export.
    EXPECT_EQ(QImage(folder.recorder.mails[0].attachments.value(0), "JPG").size(), QSize(300, 200));
    zv::ui::SendMessage(form.WindowHandle(), WM_SHOWHELP);
    EXPECT_EQ(folder.recorder.documents, QStringList{folder.path("docs/ZEPRA_altus_gr.pdf")});
}

TEST_F(WorkAreaOutput, TheAltusReportListsTheFirstTenColouredSurfaces)
{
    // Thirteen surfaces at x = 10, 20, … 130, with S2 left uncoloured; the coloured ones are S1
    // and S3 to S13, so the first ten are S1 and S3 to S11.
    for (int i = 1; i <= 13; ++i)
        AddSurface(QStringLiteral("S%1").arg(i), QRect(i * 10, 5, 8, 8),
                   i == 2 ? std::nullopt : std::optional<TColorValue>(0x102030 * i % 0xffffff));
    TrepViewerAltus report;
    // The grey copy is made current before printing; the report must leave the loaded photo
    // current afterwards.
    form.PhotoList.SetBitmapListIndex(1);
    QStringList shown;
    zv::reports::setPreviewInterfaceFactory([&] { return std::make_unique<test::RecordingPreview>(shown); });
    // ReportOutput::Preview goes through the recording preview, which collects the report's texts.
    zv::ui::SendMessage(form.WindowHandle(), WM_PRINTREPORT, zv::ui::WPARAM(ReportOutput::Preview));
    zv::reports::setPreviewInterfaceFactory({});
    EXPECT_EQ(form.PhotoList.BitmapListIndex(), 0) << "the photo as loaded stays current";
    EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(shown.contains(QStringLiteral("S%1").arg(i)), i != 2) << i;
    EXPECT_FALSE(shown.contains("S12")) << "only the first ten coloured surfaces";
    // "C S11", the tenth coloured surface's colour name, is listed.
    EXPECT_TRUE(shown.contains("C S11"));
    // Both report pictures keep the photo's 300 by 200 size.
    EXPECT_EQ(report.Layout().QRGrImage2.image.size(), QSize(300, 200));
    EXPECT_EQ(report.Layout().QRGrImage3.image.size(), QSize(300, 200));
}

} // namespace
