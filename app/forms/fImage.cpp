#include "app/forms/fImage.h"

#include "app/forms/FormEnvironment.h"
#include "app/forms/FormPictures.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "app/forms/LocalizedImages.h"
#include "app/forms/MainSettings.h"
#include "components/mirelImageButton.h"

QPointer<TfrmImage> frmImage;

TfrmImage::TfrmImage(QWidget* parent) : QWidget(parent)
{
    frmImage = this;
    setObjectName(QStringLiteral("frmImage"));
    setMinimumSize(760, 240);
    const char* buttons[] = {"btnSelectNewProject", "btnSelectOpenMyProjects"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new TmirelImageButton(this);
        button->setObjectName(QLatin1String(buttons[i]));
        button->SetAutosize(false);
        button->SetBounds(60 + i * 300, 60, 240, 277);
        zv::ui::TPicture picture;
        auto bitmap = std::make_unique<zv::ui::TBitmap>();
        bitmap->SetImage(zv::app::StoredPicture(zv::app::StoredArt::Button, {240, 277},
                                                i == 0 ? QStringLiteral("Νέο έργο") : QStringLiteral("Τα έργα μου")));
        picture.SetGraphic(std::move(bitmap));
        button->SetImage(&picture);
        button->SetOverImage(&picture);
        button->SetDownImage(&picture);
    }
}

TfrmImage::~TfrmImage()
{
    zv::app::UnregisterLocaleWindow(WindowHandle());
}

void TfrmImage::FormCreate()
{
    LoadLocalizedImages();
    zv::app::RegisterLocaleWindow(WindowHandle());
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("frmImage"), {}, {}});
}

void TfrmImage::StartAltus()
{
    Mode = 2;
}

void TfrmImage::LoadSampleRoom(int, int)
{
    Mode = 1;
}

bool TfrmImage::ConfirmDiscard()
{
    if (!Modified)
        return true;
    return zv::app::Environment().messageDlg(QMessageBox::Warning,
                                             zv::app::fImage::StrMsgProjectNotSavedWarning.text(),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TfrmImage::FormCloseQuery(bool& canClose)
{
    canClose = ConfirmDiscard();
}

bool TfrmImage::IsShortCut(const QKeyEvent&)
{
    return false;
}

void TfrmImage::LoadLocalizedImages()
{
    zv::app::LoadLocalizedImages(zv::app::ProgramFile(zv::app::ImageLibraryName(zv::app::CurLCID())),
                                 zv::app::WorkAreaImageRows(), *this);
    projectFilter_ = zv::app::uResStrings::StrSaveProjectFilter.text();
}

void TfrmImage::WndProc(zv::ui::TMessage& message)
{
    if (message.Msg == zv::app::WM_LANGUAGECHANGED)
        LoadLocalizedImages();
    else
        MessageTarget::WndProc(message);
}
