// The painted picture's export: JPEG save, e-mail, and the mode's help.

#include "app/forms/fImage.h"

#include "app/forms/PictureExport.h"
#include "app/forms/fMain.h"
#include "app/forms/fVideoHelp.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"

#include <memory>

using namespace zv::app;

namespace {

// What the export picture is made of now. The view's marking stays on the view.
WorkPicture CurrentWork(const TfrmImage& form)
{
    return {form.Mode, form.View->ShownImage().Bitmap(), form.LayerColors};
}

} // namespace

void TfrmImage::SavePhotoAsJpeg()
{
    spicd->Filter = QString::fromLatin1(JpegSaveFilter);
    spicd->DefaultExt = QString::fromLatin1(JpegDefaultExt);
    if (spicd->InitialDir.isEmpty())
        spicd->InitialDir = PicturesFolder();
    if (!spicd->Execute(this))
        return;
    const zv::ui::CursorGuard hourglass(zv::ui::crHourGlass);
    WritePhotoJpeg(CurrentWork(*this), spicd->FileName);
}

void TfrmImage::WMSavePhotoJpeg(zv::ui::TMessage&)
{
    SavePhotoAsJpeg();
}

void TfrmImage::WMMailPhoto(zv::ui::TMessage&)
{
    if (Form1)
        Form1->timerSS.SetEnabled(false);
    // The hourglass stays until the mail program has answered, also when the step fails.
    auto hourglass = std::make_shared<zv::ui::CursorGuard>(zv::ui::crHourGlass);
    MailPhoto(CurrentWork(*this), [hourglass]() mutable { hourglass.reset(); });
}

void TfrmImage::WMShowHelp(zv::ui::TMessage&)
{
    ShowHelp(Mode);
}

void TfrmImage::WMShowVideos(zv::ui::TMessage&)
{
    if (frmVideoHelp)
        frmVideoHelp->ShowVideos(quint8(Mode));
}
