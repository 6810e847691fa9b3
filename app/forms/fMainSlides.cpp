// The Viewer slideshow of the main window: a room-picture library per room type and
// style, one colour family's pictures from it with their shade names, stepped by hand or
// by the timer with a transition between pictures.

#include "app/data/RoomPictures.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/fMain.h"
#include "app/forms/fReportContainer.h"
#include "app/forms/fWaitMessage.h"
#include "app/forms/rViewer.h"
#include "components/mirelImageButton.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Text.h"
#include "platform/widgets/TransitionControl.h"

#include <QApplication>
#include <QSlider>

using zv::app::TAdvGlowButton;
using zv::app::TImage;
using zv::app::TLabel;

namespace {

// The wait message over the colour page while a library loads, painted before the load.
class WaitMessageShown {
public:
    // Places the wait form exactly over the colour page in global coordinates and paints it now,
    // because the load that follows blocks the event loop. If frmWaitMessage is null, nothing is
    // shown.
    explicit WaitMessageShown(QWidget* colourPage) : form_(frmWaitMessage)
    {
        if (!form_)
            return;
        form_->setGeometry(QRect(colourPage->mapToGlobal(QPoint(0, 0)), colourPage->size()));
        form_->show();
        form_->repaint();
        // Only painting and the like: a click now must not start another load.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~WaitMessageShown()
    {
        if (form_)
            form_->close();
    }
    // A copy would close the same form when it ended, before the load was over.
    WaitMessageShown(const WaitMessageShown&) = delete;
    WaitMessageShown& operator=(const WaitMessageShown&) = delete;

private:
    // As a QPointer this turns null if the form is deleted while shown, so the destructor skips
    // it.
    QPointer<TfrmWaitMessage> form_;
};

// The message says the package can't be loaded, naming it, and gives the reason on the next line.
[[noreturn]] void refuseLibrary(const QString& name, const QString& reason)
{
    throw zv::sys::LibraryError(
        zv::ui::format(QStringLiteral("Can't load package %s.\r\n%s"), {name, reason}).toStdString());
}

} // namespace

// Takes the colour family from the sender's Tag and loads the room library for the current room
// type and style. The new library is held in a local optional until it has both entry points and a
// non-empty picture list. Any refusal up to that point unloads it again when the function is left,
// and the previous package and slide state are left as they were.
void TForm1::btnColorSelect(QObject* sender)
{
    ColorFamily = int(static_cast<zv::ui::TGraphicControl*>(sender)->Tag());
    Slides->Stop();
    const QString name = zv::app::RoomLibraryName(RoomType, StyleNo);
    // A library that answers no pictures, or lacks an entry point, is unloaded again and
    // the colour page stays.
    std::optional<zv::sys::Library> library;
    const TImageList* images = nullptr;
    TGetImagesFunc getImages = nullptr;
    TGetImageInfoProc getImageInfo = nullptr;
    {
        // The hourglass and the wait form live only in this block, so both end before the checks
        // below, including when a throw leaves the block.
        std::optional<zv::ui::CursorGuard> hourglass;
        if (ShowCursor)
            hourglass.emplace(zv::ui::crHourGlass);
        const WaitMessageShown wait(Page(piSelectColor));
        library = zv::sys::loadLibrary(zv::app::Environment().programFolder, name);
        // A missing entry point raises a LibraryError whose message names that entry.
        const auto entryPoint = [&](const char* entry) {
            void* address = library->symbol(entry);
            if (!address)
                refuseLibrary(
                    name, zv::ui::format(QCoreApplication::translate("zv::app", "The entry point \"%s\" is missing."),
                                         {QString::fromLatin1(entry)}));
            return address;
        };
        getImages = reinterpret_cast<TGetImagesFunc>(entryPoint(ZV_GET_IMAGES_NAME));
        getImageInfo = reinterpret_cast<TGetImageInfoProc>(entryPoint(ZV_GET_IMAGE_INFO_NAME));
        images = getImages(ColorFamily);
    }
    const int count = zv::app::ImageCount(images);
    if (count == 0)
        refuseLibrary(name, QCoreApplication::translate("zv::app", "It holds no pictures of this colour family."));

    // Only now, after every check has passed, is the old library released. This has to come before
    // the assignments, because UnloadRoomPackage nulls these same fields.
    UnloadRoomPackage();
    RoomPackage = std::move(library);
    GetImagesProc = getImages;
    GetImageInfoProc = getImageInfo;
    SlideImages = images;
    // Starting at -1 makes StepSlide(1) land on index 0, which is slider position 1.
    SlideIndex = -1;
    // The slider is one-based: 12 pictures give a range of 1 to 12.
    auto* track = findChild<QSlider*>(QStringLiteral("tbSlidesNew"));
    track->setMinimum(1);
    track->setMaximum(count);
    try {
        StepSlide(1);
    } catch (...) {
        // If the first picture fails, the new package is unloaded too, so no library is left
        // behind while the error goes on to the caller.
        UnloadRoomPackage();
        throw;
    }
    // Starts the transition to the picture that StepSlide set; Image2 is shown again here, while
    // play, forward and back hide it.
    Slides->Execute();
    findChild<TImage*>(QStringLiteral("Image2"))->show();
    ShowPage(piSlideShow);
}

// Moves by step with wrap-around, then shows the picture, its slider position and its shades. With
// 5 pictures, index 4 plus 1 gives 0, and index 0 minus 1 gives -1, which becomes 4; the wrap
// covers a single step of 1 or -1.
void TForm1::StepSlide(int step)
{
    if (!SlideImages)
        return;
    zv::app::TImageInfo info;
    const int count = zv::app::ImageCount(SlideImages);
    if (count == 0)
        return;
    SlideIndex += step;
    if (SlideIndex >= count)
        SlideIndex = 0;
    if (SlideIndex < 0)
        SlideIndex = count - 1;
    findChild<QSlider*>(QStringLiteral("tbSlidesNew"))->setValue(SlideIndex + 1);
    Slides->SetPicture(zv::app::CopyImage(SlideImages, SlideIndex));
    // The image info is read by one-based number and colour family.
    zv::app::ReadImageInfo(GetImageInfoProc, SlideIndex + 1, ColorFamily, info);
    if (DebugMode)
        findChild<TLabel*>(QStringLiteral("lblFileNameShown"))->setText(info.FileName);
    // All six shade labels are cleared first, then filled with as many shades as the info holds;
    // shades past the sixth are not shown.
    for (int k = 1; k <= 6; ++k) {
        auto* label = findChild<TLabel*>(QStringLiteral("lbColor%1").arg(k));
        label->clear();
        if (info.Colors.size() >= k)
            label->setText(info.Colors.at(k - 1));
    }
}

// While playing, stepping and printing are off. The first step is taken at once, not after a full
// timer interval.
void TForm1::btnPlayClick()
{
    findChild<TImage*>(QStringLiteral("Image2"))->hide();
    findChild<TmirelImageButton*>(QStringLiteral("btnRew"))->SetEnabled(false);
    findChild<TmirelImageButton*>(QStringLiteral("btnFF"))->SetEnabled(false);
    findChild<TmirelImageButton*>(QStringLiteral("btnPlay"))->SetVisible(false);
    findChild<TmirelImageButton*>(QStringLiteral("btnPause"))->SetVisible(true);
    findChild<TAdvGlowButton*>(QStringLiteral("btnPrint"))->setEnabled(false);
    Timer2Timer();
    Timer2.SetEnabled(true);
}

void TForm1::btnPauseClick()
{
    findChild<TmirelImageButton*>(QStringLiteral("btnPause"))->SetVisible(false);
    findChild<TmirelImageButton*>(QStringLiteral("btnPlay"))->SetVisible(true);
    findChild<TmirelImageButton*>(QStringLiteral("btnFF"))->SetEnabled(true);
    findChild<TmirelImageButton*>(QStringLiteral("btnRew"))->SetEnabled(true);
    findChild<TAdvGlowButton*>(QStringLiteral("btnPrint"))->setEnabled(true);
    Timer2.SetEnabled(false);
    Slides->Stop();
}

// The running transition is stopped before the next picture is set, then a transition to it
// starts.
void TForm1::btnFFClick()
{
    findChild<TImage*>(QStringLiteral("Image2"))->hide();
    Slides->Stop();
    StepSlide(1);
    Slides->Execute();
}

void TForm1::btnRewClick()
{
    findChild<TImage*>(QStringLiteral("Image2"))->hide();
    Slides->Stop();
    StepSlide(-1);
    Slides->Execute();
}

// The timer stays off while the step runs and is enabled again only after it succeeded, so a
// failing step leaves it off.
void TForm1::Timer2Timer()
{
    Timer2.SetEnabled(false);
    Slides->Stop();
    try {
        StepSlide(1);
    } catch (...) {
        // Back to the paused state, so that the buttons work again after the message.
        btnPauseClick();
        throw;
    }
    Slides->Execute();
    Timer2.SetEnabled(true);
}

// The timer and the transition stop before the library is unloaded, since the pictures and entry
// points live in it; the buttons then return to the paused state.
void TForm1::StopSlideShow()
{
    Timer2.SetEnabled(false);
    Slides->Stop();
    UnloadRoomPackage();
    findChild<TmirelImageButton*>(QStringLiteral("btnPause"))->SetVisible(false);
    findChild<TmirelImageButton*>(QStringLiteral("btnPlay"))->SetVisible(true);
    findChild<TmirelImageButton*>(QStringLiteral("btnFF"))->SetEnabled(true);
    findChild<TmirelImageButton*>(QStringLiteral("btnRew"))->SetEnabled(true);
    findChild<TAdvGlowButton*>(QStringLiteral("btnPrint"))->setEnabled(true);
}

void TForm1::btnPrintClick()
{
    // Each shade is read back from the text of label lbColor1 to lbColor6.
    const auto shade = [this](int k) { return findChild<TLabel*>(QStringLiteral("lbColor%1").arg(k))->text(); };
    // Normal mode passes the shown picture, six shades and room type to the viewer report;
    // otherwise the shades go to the kiosk print. If the needed form pointer is null, nothing
    // happens.
    if (NormalMode) {
        if (repViewer)
            repViewer->ShowReport(Slides->Picture(), shade(1), shade(2), shade(3), shade(4), shade(5), shade(6),
                                  RoomType);
    } else if (frmReportContainer) {
        PrintKioskShades(frmReportContainer->rv(), shade);
    }
}

void TForm1::UnloadRoomPackage()
{
    // The list and the entry points live in the library: none of them is kept past it.
    SlideImages = nullptr;
    GetImagesProc = nullptr;
    GetImageInfoProc = nullptr;
    // The library is released last, after every pointer into it has been dropped.
    RoomPackage.reset();
}
