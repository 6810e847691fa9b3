/*
 * Builds the frameless splash and about window. It holds a picture, a version line, two invisible
 * click areas that open web addresses, and a close button shown only in about mode. The picture
 * starts as the one stored in the program and is replaced, when possible, by the one from the
 * current locale's image library. The window's shape then has the colour-key pixels cut out by
 * ColorKeyRegion. The window registers for locale changes while it lives and reloads the picture
 * when the language changes; ShowAbout runs it modally and lets Escape or the cross close it.
 */
#include "app/forms/fSplashScreen.h"

#include "app/forms/FormEnvironment.h"
#include "app/forms/FormPictures.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "app/forms/MainSettings.h"
#include "components/mirelImageButton.h"
#include "imagepacks/GetImage.h"
#include "platform/system/Library.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace zv::app {

// Gives the region of pixels whose RGB differs from the key's RGB. Alpha is masked off on both
// sides, so a pixel that differs from the key only in alpha is still cut.
QRegion ColorKeyRegion(const QImage& image, QRgb key)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.size(), QImage::Format_MonoLSB);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    // Every pixel starts cut (index 0); the loop sets index 1 on each pixel to keep, and those
    // pixels form the region.
    mask.fill(0);
    const QRgb rgbKey = key & 0xFFFFFF;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0xFFFFFF) != rgbKey)
                mask.setPixel(x, y, 1);
    }
    return QRegion(QBitmap::fromImage(mask));
}

} // namespace zv::app

namespace {

void makeLink(QWidget* parent, QRect bounds, const char* address)
{
    // A picture-less image with fixed bounds and a hand cursor acts as a clickable area over the
    // splash art.
    auto* link = new zv::app::TImage(parent);
    link->SetAutoSize(false);
    link->setGeometry(bounds);
    link->setCursor(Qt::PointingHandCursor);
    const QString target = QString::fromLatin1(address);
    // The address is copied into a QString held by the lambda, so the click does not depend on the
    // char pointer later.
    link->OnClick = [target](QObject*) { zv::app::Environment().openWebAddress(target); };
}

} // namespace

TfrmSplashScreen::TfrmSplashScreen(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    QFont tahoma(QStringLiteral("DejaVu Sans"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    resize(640, 384);
    image1_ = new zv::app::TImage(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    // The stored picture at 640x384 gives the window a picture even when the library load below
    // fails.
    image1_->SetPicture(zv::app::StoredPicture(zv::app::StoredArt::Splash, {640, 384}));

    htmLabel1_ = new QLabel(this);
    htmLabel1_->setObjectName(QStringLiteral("HTMLabel1"));
    htmLabel1_->setGeometry(265, 62, 163, 17);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(13);
    bold.setBold(true);
    htmLabel1_->setFont(bold);
    htmLabel1_->setTextFormat(Qt::RichText);
    QPalette light = htmLabel1_->palette();
    light.setColor(QPalette::WindowText, QColor(0x13, 0x4f, 0x5c));
    htmLabel1_->setPalette(light);

    makeLink(this, QRect(178, 152, 351, 43), ZV_DESIGNER_WEB_ADDRESS);
    makeLink(this, QRect(232, 78, 196, 19), ZV_MAKER_WEB_ADDRESS);

    closeButton_ = new TmirelImageButton(this);
    closeButton_->setObjectName(QStringLiteral("mirelImageButton1"));
    closeButton_->SetAutosize(false);
    closeButton_->SetBounds(524, 24, 21, 21);
    closeButton_->SetTransparent(true);
    zv::ui::TPicture cross;
    auto bitmap = std::make_unique<zv::ui::TBitmap>();
    bitmap->SetImage(zv::app::StoredPicture(zv::app::StoredArt::Close, {21, 21}));
    cross.SetGraphic(std::move(bitmap));
    // The same cross serves as the normal, hover and pressed picture.
    closeButton_->SetImage(&cross);
    closeButton_->SetOverImage(&cross);
    closeButton_->SetDownImage(&cross);
    // Hidden for the splash; ShowAbout shows it.
    closeButton_->SetVisible(false);
    closeButton_->OnClick = [this](QObject*) { accept(); };

    // The creation handler.
    LoadSplashImage();
    // Registers for language-change messages; the destructor unregisters the same handle.
    zv::app::RegisterLocaleWindow(WindowHandle());
    htmLabel1_->setText(VersionLine());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmSplashScreen::~TfrmSplashScreen()
{
    zv::app::UnregisterLocaleWindow(WindowHandle());
}

QString TfrmSplashScreen::VersionLine() const
{
    return QStringLiteral("<P align=\"right\">Version ") + zv::app::Environment().productVersion
           + QStringLiteral("</P>");
}

void TfrmSplashScreen::LoadSplashImage()
{
    try {
        const zv::sys::Library library(zv::app::ProgramFile(zv::app::ImageLibraryName(zv::app::CurLCID())));
        // If the library has no such entry point, the stored picture stays.
        if (auto* getImage = reinterpret_cast<TGetImageFunc>(library.symbol("GetImage"))) {
            ZvBitmap* raw = nullptr;
            const int32_t result = getImage("SPLASHSCREENBMP", ikBmp, &raw);
            // The owning pointer frees the library's bitmap on every path, including a failed
            // result.
            const ZvBitmapPtr bitmap(raw);
            // The QImage only wraps the bitmap's bits, so copy() is needed before the bitmap and
            // the library go away at the end of the block.
            if (result == ZV_IMAGE_OK && bitmap && bitmap->bits && bitmap->width > 0 && bitmap->height > 0)
                image1_->SetPicture(
                    QImage(bitmap->bits, bitmap->width, bitmap->height, bitmap->bytesPerLine, QImage::Format_ARGB32)
                        .copy());
        }
    } catch (...) {
        // A missing library or picture keeps the picture stored in the form.
    }
    const zv::ui::TGraphic* graphic = image1_->Picture().Graphic();
    // The window takes the picture's size, whichever picture ended up in place.
    resize(image1_->size());
    // Without a graphic the window keeps no new mask.
    if (graphic)
        setMask(zv::app::ColorKeyRegion(graphic->Image(), zv::app::SplashColorKey));
    repaint();
}

void TfrmSplashScreen::ShowAbout()
{
    about_ = true;
    closeButton_->SetVisible(true);
    exec();
}

void TfrmSplashScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here in every case, so QDialog's default reject never closes the splash;
    // only in about mode does it close the dialog.
    if (event->key() == Qt::Key_Escape) {
        if (about_)
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSplashScreen::WndProc(zv::ui::TMessage& message)
{
    // A language change reloads the picture from the new locale's library and reshapes the window.
    if (message.Msg == zv::app::WM_LANGUAGECHANGED)
        LoadSplashImage();
    else
        MessageTarget::WndProc(message);
}
