/*
 * Tests the decolour dialog (TfrmGrayScale) and the save-surface dialog (TfrmSaveSurface). A
 * fixture fills a photo list with a generated colour photo at index 0 and its grey copy at index
 * 1. Helpers build surface records and marked pictures from it and read pixels back, either from a
 * picture or from a window's own buffer. Modal tests script the open dialog through WhenOpen
 * before calling Execute. They then check the returned picture or outcome, the changes to the
 * record, and the errors caught by the program folder's recorder. Other tests check the mirrored
 * controls, the preview on screen, what is held after closing, and the texts in Greek and English.
 */
#include "app/forms/fGrayScale.h"
#include "app/forms/fSaveSurface.h"

#include "app/forms/FormControls.h"
#include "app/forms/WorkAreaControls.h"
#include "app/forms/tests/FormsTestSupport.h"
#include "app/forms/tests/WalkSupport.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/SurfaceSaving.h"
#include "platform/i18n/Localizer.h"
#include "platform/imaging/view/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace zv::app;
using namespace zv::imaging;

namespace {

using zv::app::test::WhenOpen;

// A photo with light falling across it, and its grey copy: the work area's photo list.
void FillPhotoList(ImagingControl& list)
{
    // Each channel rises with x, y or their sum, so pixels in a region differ and any adjustment
    // shows; for example (10,10) is qRgb(80, 100, 140).
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 + x * 2, 80 + y * 2, 120 + (x + y) % 40));
    list.SetBitmap(Picture(image));
    // Appends a second copy at index 1, selects it, runs GrayscaleExt on it with three equal
    // arguments, and selects index 0 again. Index 0 thus stays in colour and index 1 turns grey.
    list.InsertBitmapListItem(-1, list.Bitmap());
    list.SetBitmapListIndex(1);
    list.GrayscaleExt(333, 333, 333);
    list.SetBitmapListIndex(0);
}

// The record of a marked rectangle, as the work area makes it: the grey photo with the area.
std::unique_ptr<TSurfaceInfo> Marked(const ImagingControl& photos, const QRect& area)
{
    // The record's control holds the grey photo from index 1, with the rectangle set as its
    // region. The region's handle is kept in Region.
    auto s = std::make_unique<TSurfaceInfo>();
    s->Name = QStringLiteral("Surface");
    ImagingControl grey;
    grey.SetBitmap(photos.BitmapList().at(1));
    // L_RGN_SET replaces any earlier region with this rectangle.
    grey.SetRgnRect(area.x(), area.y(), area.width(), area.height(), L_RGN_SET);
    s->Region = grey.GetRgnHandle();
    s->ImageControl.SetBitmap(grey.Bitmap());
    return s;
}

QRgb At(const Picture& p, int x, int y)
{
    return p.toImage().pixel(x, y);
}

// The colour photo from index 0 with the rectangle as its region, as the decolour dialog receives
// it in these tests.
Picture MarkedPicture(const ImagingControl& photos, const QRect& area)
{
    Picture p = photos.BitmapList().at(0);
    p.setRegion(Region::fromRect(area));
    return p;
}

// The pixels the window holds for a widget, read from the window's own buffer: unlike
// QWidget::grab, which paints the widget afresh, this sees a paint that did not happen.
QImage InWindow(QWidget& widget)
{
    // The widget's top-left corner in window coordinates, so the grab takes just the widget's
    // rectangle out of the window.
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class SurfaceDialogs : public ::testing::Test {
protected:
    // Each test starts with a fresh photo list. The folder member is built before it, since
    // members are built in declaration order.
    void SetUp() override { FillPhotoList(photos); }

    test::ProgramFolder folder;
    ImagingControl photos;
};

} // namespace

TEST_F(SurfaceDialogs, SlidersAndNumberBoxesMirrorEachOtherAndNeverAddUp)
{
    TfrmGrayScale dialog;
    dialog.FormCreate();
    const Picture input = MarkedPicture(photos, QRect(10, 10, 30, 20));
    // Set before the picture is given: SetBitmap resets both sliders to 0 and shows the input
    // unchanged.
    dialog.rbIntensity->setValue(300);
    dialog.SetBitmap(input);
    EXPECT_EQ(dialog.rbIntensity->value(), 0);
    EXPECT_EQ(dialog.seIntensity->value(), 0);
    EXPECT_EQ(dialog.GetResult().toImage(), input.toImage());
    // The animated outline shows while no slider is held.
    EXPECT_EQ(dialog.ShownImage->RgnFrameType(), RGNFRAME_ANIMATED);

    // A slider moves its number box with the box's signals held: no second adjustment.
    int boxChanges = 0;
    // Counts the box's changes, to prove the slider moved it with the box's signals blocked.
    QObject::connect(dialog.seIntensity, &QSpinBox::valueChanged, [&] { ++boxChanges; });
    dialog.rbIntensity->setValue(200);
    EXPECT_EQ(dialog.seIntensity->value(), 200);
    EXPECT_EQ(boxChanges, 0);
    // The result is the input passed through DecoloredPicture with the current intensity and
    // contrast.
    EXPECT_EQ(dialog.GetResult().toImage(), DecoloredPicture(input, 200, 0).toImage());

    // A number box moves its slider, which applies both values.
    dialog.seContrast->setValue(-100);
    EXPECT_EQ(dialog.rbContrast->value(), -100);
    EXPECT_EQ(dialog.GetResult().toImage(), DecoloredPicture(input, 200, -100).toImage());
    // Pixel (2,2) lies outside the region (10,10,30,20), so it keeps its colour.
    EXPECT_EQ(At(dialog.GetResult(), 2, 2), At(input, 2, 2)); // outside the region

    dialog.rbIntensity->setValue(0);
    dialog.rbContrast->setValue(0);
    // Back at 0 and 0, the result equals the input exactly.
    EXPECT_EQ(dialog.GetResult().toImage(), input.toImage());

    // The outline is off while a slider is held.
    dialog.rbContrast->setSliderDown(true);
    EXPECT_EQ(dialog.ShownImage->RgnFrameType(), RGNFRAME_NONE);
    dialog.rbContrast->setSliderDown(false);
    EXPECT_EQ(dialog.ShownImage->RgnFrameType(), RGNFRAME_ANIMATED);

    // A picture the view cannot take leaves the dialog without one, silently.
    dialog.SetBitmap(Picture());
    // After an empty picture the result stays null even when a slider moves, and no error is
    // reported.
    EXPECT_TRUE(dialog.GetResult().isNull());
    dialog.rbIntensity->setValue(100);
    EXPECT_TRUE(dialog.GetResult().isNull());
    EXPECT_TRUE(folder.recorder.errors.isEmpty());
}

// What the dialog shows after a step: the picture its preview control holds and the pixels
// on screen are those of the adjusted input, as a dialog given that picture to begin with
// shows them (away from the outline, whose dashes move). The step repaints the preview at
// once: its window holds the new pixels before any event is handled.
TEST_F(SurfaceDialogs, TheShownPreviewFollowsEachStep)
{
    const QRect area(10, 10, 60, 40);
    const Picture input = MarkedPicture(photos, area);
    // Shows the dialog, waits until it is exposed, handles pending events, and then grabs the
    // preview widget with a fresh paint.
    const auto shownWith = [](TfrmGrayScale& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        return dialog.ShownImage->grab().toImage();
    };
    TfrmGrayScale dialog;
    dialog.FormCreate();
    dialog.SetBitmap(input);
    // The preview before any step; its centre is compared later to prove that a non-zero step
    // changes what is shown.
    const QImage before = shownWith(dialog);
    const struct Step {
        int intensity, contrast;
    } steps[] = {{200, 0}, {200, -300}, {-150, 400}, {0, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.intensity << ", " << step.contrast);
        dialog.rbIntensity->setValue(step.intensity);
        dialog.rbContrast->setValue(step.contrast);
        // Grabbed at once, before any event runs, so it proves the step repainted the preview
        // synchronously.
        const QImage inWindow = InWindow(*dialog.ShownImage);
        const Picture adjusted = DecoloredPicture(input, step.intensity, step.contrast);
        EXPECT_TRUE(dialog.ShownImage->ShownImage().Bitmap().toImage().convertToFormat(QImage::Format_RGB32)
                    == adjusted.toImage().convertToFormat(QImage::Format_RGB32))
            << "the picture the preview control holds";

        // A second dialog of the same size, given the already adjusted picture, supplies the
        // pixels the first dialog should show.
        TfrmGrayScale reference;
        reference.FormCreate();
        reference.resize(dialog.size());
        reference.SetBitmap(adjusted);
        const QImage expected = shownWith(reference);
        const QImage shown = shownWith(dialog);
        ASSERT_EQ(shown.size(), expected.size());
        ASSERT_EQ(inWindow.size(), expected.size());
        // The middle of the view shows the middle of the area, its inner half well clear of
        // the outline.
        const QRect inner(shown.width() * 3 / 8, shown.height() * 3 / 8, shown.width() / 4, shown.height() / 4);
        const auto differing = [&](const QImage& image) {
            int count = 0;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x)
                    count += image.pixel(x, y) != expected.pixel(x, y);
            return count;
        };
        EXPECT_EQ(differing(shown), 0) << "pixels on screen";
        EXPECT_EQ(differing(inWindow), 0) << "pixels in the window right after the step";
        // At 0 and 0 the picture equals the input, so the centre may match the earlier grab; only
        // the other steps must change it.
        if (step.intensity != 0 || step.contrast != 0)
            EXPECT_NE(shown.pixel(inner.center()), before.pixel(inner.center()));
    }
}

TEST_F(SurfaceDialogs, ModalDecolourGivesThePictureOnlyAfterOk)
{
    TfrmGrayScale dialog;
    dialog.FormCreate();
    // Panel4 is visible in a standalone dialog and hidden in an embedded one.
    EXPECT_TRUE(dialog.Panel4->isVisibleTo(&dialog));
    const Picture input = MarkedPicture(photos, QRect(10, 10, 30, 20));
    // Three ways to close without OK: the BitBtn2 button, the Escape key and close(). After each
    // one, Execute must return no picture, even though a value was changed.
    const std::function<void()> closings[] = {
        [&] { dialog.BitBtn2->click(); },
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &escape);
        },
        [&] { dialog.close(); },
    };
    for (const auto& close : closings) {
        // The steps given to WhenOpen act on the dialog while the following Execute holds it open.
        WhenOpen([&] {
            dialog.seIntensity->setValue(200);
            close();
        });
        EXPECT_FALSE(dialog.Execute(input));
    }
    WhenOpen([&] {
        dialog.seIntensity->setValue(200);
        dialog.seContrast->setValue(-100);
        dialog.BitBtn1->click();
    });
    const std::optional<Picture> result = dialog.Execute(input);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->toImage(), DecoloredPicture(input, 200, -100).toImage());
    // After Execute returns, the dialog's result is null, so it keeps no pictures.
    EXPECT_TRUE(dialog.GetResult().isNull()); // the pictures are let go after use

    QWidget host;
    // Owned by host through its Qt parent and deleted with it. Embedded, the dialog is a child
    // widget rather than a window.
    auto* embedded = new TfrmGrayScale(&host, TfrmGrayScale::Use::Embedded);
    EXPECT_FALSE(embedded->Panel4->isVisibleTo(embedded));
    EXPECT_FALSE(embedded->isWindow());
}

TEST_F(SurfaceDialogs, NewSurfaceIsNamedTrimmedAndRefusedWithoutAName)
{
    TfrmSaveSurface dialog;
    dialog.FormCreate();
    auto record = Marked(photos, QRect(10, 10, 30, 20));
    const QRgb before = At(record->ImageControl.Bitmap(), 20, 15);
    QStringList tabs;
    QString nameAtOpen;
    WhenOpen([&] {
        for (TAdvOfficePage* page : dialog.op->VisibleTabs())
            tabs.append(page->objectName());
        nameAtOpen = dialog.Edit1->text();
        // Saves with an empty name, then with blanks, then with 256 characters. The first two
        // report StrMsgNameSurface, the long name reports what StoredTextProblem gives for it, and
        // the dialog stays open each time.
        dialog.btnSave->click(); // no name
        dialog.Edit1->setText(QStringLiteral("   "));
        dialog.btnSave->click();
        dialog.Edit1->setText(QString(256, QLatin1Char('n')));
        dialog.btnSave->click();
        dialog.NewDecolorDialog->seIntensity->setValue(200);
        // The surrounding spaces and tab are trimmed from the saved name.
        dialog.Edit1->setText(QString::fromUtf8("  Τοίχος \t"));
        dialog.btnSave->click();
    });
    // Text set before opening is cleared when the dialog opens, as nameAtOpen shows.
    dialog.Edit1->setText(QStringLiteral("left from before"));
    // With no selected surface, only the opNew page is visible and the outcome is SavedAsNew.
    EXPECT_EQ(dialog.Execute(photos, *record, nullptr), TfrmSaveSurface::SavedAsNew);
    EXPECT_EQ(tabs, QStringList{"opNew"});
    EXPECT_EQ(nameAtOpen, QString());
    EXPECT_EQ(folder.recorder.errors,
              QStringList({uResStrings::StrMsgNameSurface.text(), uResStrings::StrMsgNameSurface.text(),
                           *StoredTextProblem(QString(256, QLatin1Char('n')))}));
    EXPECT_EQ(record->Name, QString::fromUtf8("Τοίχος"));
    const QRgb after = At(record->ImageControl.Bitmap(), 20, 15);
    // The saved pixel equals the new-surface preview's area decoloured with intensity 200 and
    // contrast 0, and it must differ from the grey record's pixel before saving.
    EXPECT_EQ(after,
              At(DecoloredPicture(
                     SurfacePreview(photos.BitmapList().at(0), *Marked(photos, QRect(10, 10, 30, 20))).area, 200, 0),
                 20, 15));
    EXPECT_NE(after, before);
}

TEST_F(SurfaceDialogs, UpdatingTheSelectedSurfaceKeepsItsColour)
{
    TfrmSaveSurface dialog;
    dialog.FormCreate();
    // The selected surface covers x 0..39 and the new rectangle covers x 30..59, so x 30..39
    // overlap.
    auto current = Marked(photos, QRect(0, 0, 40, 60));
    current->Name = QStringLiteral("Wall");
    current->Applied = true;
    current->Color = 0x2040A0;
    current->ColorName = QStringLiteral("Ochre");
    auto record = Marked(photos, QRect(30, 10, 30, 20));
    QString shownName;
    WhenOpen([&] {
        // StaticText1 shows the selected surface's name when the dialog opens.
        shownName = dialog.StaticText1->text();
        // Changed on opNew before the page switches to opExisting; only the active page's values
        // are applied.
        dialog.NewDecolorDialog->seIntensity->setValue(900); // the other page's: not used
        dialog.op->SetActivePage(dialog.opExisting);
        dialog.ExistingDecolorDialog->seIntensity->setValue(-200);
        dialog.btnSave->click();
    });
    // Saving over the selected surface keeps its name, Applied flag, colour and colour name.
    EXPECT_EQ(dialog.Execute(photos, *record, current.get()), TfrmSaveSurface::SavedOverSelected);
    EXPECT_EQ(shownName, "Wall");
    EXPECT_EQ(record->Name, "Wall");
    EXPECT_TRUE(record->Applied);
    EXPECT_EQ(record->Color, 0x2040A0u);
    EXPECT_EQ(record->ColorName, "Ochre");
    const Picture expected = DecoloredPicture(
        ExistingSurfacePreview(photos.BitmapList().at(0), *Marked(photos, QRect(30, 10, 30, 20)), *current).area, -200,
        0);
    // x 50 lies only in the new rectangle and gets the opExisting adjustment. x 35 lies in both
    // rectangles and keeps the selected surface's pixel.
    EXPECT_EQ(At(record->ImageControl.Bitmap(), 50, 15), At(expected, 50, 15));                       // new part
    EXPECT_EQ(At(record->ImageControl.Bitmap(), 35, 15), At(current->ImageControl.Bitmap(), 35, 15)); // overlap

    // Cancelled, nothing of the record changes; the next opening starts on opNew, empty.
    auto untouched = Marked(photos, QRect(30, 10, 30, 20));
    // Kept to show that cancelling leaves the record's pixels as they were.
    const QImage pixels = untouched->ImageControl.Bitmap().toImage();
    TAdvOfficePage* pageAtOpen = nullptr;
    WhenOpen([&] {
        // Read at opening: the page is back on opNew even though the previous opening switched to
        // opExisting.
        pageAtOpen = dialog.op->ActivePage();
        dialog.op->SetActivePage(dialog.opExisting);
        dialog.ExistingDecolorDialog->seIntensity->setValue(500);
        dialog.btnCancel->click();
    });
    EXPECT_EQ(dialog.Execute(photos, *untouched, current.get()), TfrmSaveSurface::Cancelled);
    EXPECT_EQ(pageAtOpen, dialog.opNew);

    // Esc from inside an embedded decolour dialog closes the save-surface dialog, and the
    // embedded one stays in its place.
    WhenOpen([&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to a spin box inside the embedded dialog. It closes the outer dialog without hiding
        // the embedded one.
        QApplication::sendEvent(dialog.NewDecolorDialog->seIntensity, &escape);
    });
    EXPECT_EQ(dialog.Execute(photos, *untouched, current.get()), TfrmSaveSurface::Cancelled);
    EXPECT_FALSE(dialog.NewDecolorDialog->isHidden());
    EXPECT_FALSE(dialog.ExistingDecolorDialog->isHidden());
    EXPECT_EQ(untouched->Name, "Surface");
    EXPECT_FALSE(untouched->Applied);
    EXPECT_EQ(untouched->ImageControl.Bitmap().toImage(), pixels);
}

// A photo larger than the screen: the dialogs show it reduced to what the screen (800 x 600
// offscreen) shows of it, keep the area for its box only, and hold nothing of the photo
// once they are closed.
TEST_F(SurfaceDialogs, PreviewsCostTheAreaAndAScreenfulAndAreLetGoOnClose)
{
    ImagingControl large;
    {
        // 2400 x 1800 is three times the 800 x 600 offscreen screen in each direction.
        QImage image(2400, 1800, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        large.SetBitmap(Picture(image));
    }
    large.InsertBitmapListItem(-1, large.Bitmap());
    large.SetBitmapListIndex(1);
    large.GrayscaleExt(333, 333, 333);
    large.SetBitmapListIndex(0);
    // The two rectangles overlap in x 500..899 and y 400..699.
    const QRect area(500, 400, 900, 700), currentArea(100, 100, 800, 600);
    auto current = Marked(large, currentArea);
    // Crops each record's picture to the bounds of its region, so the stored picture covers only
    // its rectangle.
    current->ImageControl.CropToRgnBounds();
    auto record = Marked(large, area);
    record->ImageControl.CropToRgnBounds();
    // A reference into the list, used to check that nothing else shares its pixels after the
    // dialogs close.
    const Picture& photo = large.BitmapList().at(0);

    TfrmSaveSurface dialog;
    dialog.FormCreate();
    QList<QSize> shown;
    QList<QRect> results;
    WhenOpen([&] {
        for (TfrmGrayScale* page : {dialog.NewDecolorDialog, dialog.ExistingDecolorDialog}) {
            page->seIntensity->setValue(300);
            shown.append(page->ShownImage->ShownImage().Bitmap().size());
            // A result's stored rectangle equals the area: results keep only the area's pixels,
            // placed at its position in the photo.
            results.append(page->GetResult().storedRect());
        }
        dialog.Edit1->setText(QStringLiteral("Wall"));
        dialog.btnSave->click();
    });
    EXPECT_EQ(dialog.Execute(large, *record, current.get()), TfrmSaveSurface::SavedAsNew);
    EXPECT_EQ(shown, QList<QSize>({QSize(1200, 900), QSize(1200, 900)}));
    EXPECT_EQ(results, QList<QRect>({area, area}));
    EXPECT_EQ(record->ImageControl.Bitmap().storedRect(), area);
    // The saved picture is 8-bit grey.
    EXPECT_EQ(record->ImageControl.Bitmap().format(), QImage::Format_Grayscale8);
    for (const TfrmGrayScale* page : {dialog.NewDecolorDialog, dialog.ExistingDecolorDialog})
        EXPECT_FALSE(page->ShownImage->ShownImage().HasBitmap());
    // isDetached holds only while no other copy shares the pixel data, so neither dialog kept the
    // photo after closing.
    EXPECT_TRUE(photo.pixels().isDetached()) << "the photo list alone holds the photo";

    TfrmGrayScale decolour;
    decolour.FormCreate();
    // A local copy that shares the photo's pixels while the decolour dialog runs; once it is
    // dropped below, the list must again hold the photo alone.
    Picture backdrop = photo;
    WhenOpen([&] {
        decolour.seContrast->setValue(-200);
        shown = {decolour.ShownImage->ShownImage().Bitmap().size()};
        decolour.BitBtn1->click();
    });
    const std::optional<Picture> adjusted = decolour.Execute(SurfacePreview(backdrop, *record));
    ASSERT_TRUE(adjusted);
    EXPECT_EQ(shown, QList<QSize>{QSize(1200, 900)});
    EXPECT_EQ(adjusted->storedRect(), area);
    // Pixel (600,500) lies inside the area.
    EXPECT_EQ(adjusted->toImage().pixel(600, 500),
              DecoloredPicture(record->ImageControl.Bitmap(), 0, -200).toImage().pixel(600, 500));
    EXPECT_FALSE(decolour.ShownImage->ShownImage().HasBitmap());
    backdrop = Picture();
    EXPECT_TRUE(photo.pixels().isDetached());
    EXPECT_TRUE(folder.recorder.errors.isEmpty());
}

TEST_F(SurfaceDialogs, TextsInBothLanguages)
{
    // Greek is the language at start, as the first checks show.
    TfrmSaveSurface save;
    save.FormCreate();
    TfrmGrayScale decolour;
    decolour.FormCreate();
    EXPECT_EQ(decolour.windowTitle(), QString::fromUtf8("Αποχρωματσμός"));
    EXPECT_EQ(save.btnSave->text(), QString::fromUtf8("> Αποθήκευση"));
    EXPECT_EQ(save.NewDecolorDialog->lblCurrentSelectedColor->text(), QString::fromUtf8("Φωτεινότητα"));
    EXPECT_EQ(save.lblCurrentSelectedColor->text(), QString::fromUtf8("Ονομασία επιφάνειας"));

    auto& localizer = zv::i18n::TheLocalizer();
    // Reads every text in English, then switches back to Greek before comparing, so later checks
    // and tests run in Greek again.
    ASSERT_TRUE(localizer.SwitchTo(LcidEnglish));
    const QStringList english{save.windowTitle(),
                              save.opNew->Caption(),
                              save.opExisting->Caption(),
                              save.lblCurrentSelectedColor->text(),
                              save.AdvSmoothLabel3->text(),
                              save.btnSave->text(),
                              save.btnCancel->text(),
                              save.NewDecolorDialog->lblCurrentSelectedColor->text(),
                              save.ExistingDecolorDialog->AdvSmoothLabel1->text(),
                              decolour.windowTitle(),
                              decolour.BitBtn1->toolTip(),
                              decolour.BitBtn2->toolTip()};
    localizer.SwitchTo(LcidGreek);
    EXPECT_EQ(english, QStringList({"Save surface", "Create new surface", "Update selected surface", "Surface name",
                                    "Decolorization of selected surface's new areas", "> Save", "> Cancel",
                                    "Brightness", "Contrast", "Decolorize", "Accept", "Cancel"}));
    // The captions follow the switch back to Greek.
    EXPECT_EQ(save.opNew->Caption(), QString::fromUtf8("Δημιουργία νέας επιφάνειας"));
}
