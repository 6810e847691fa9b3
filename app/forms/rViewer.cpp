#include "app/forms/rViewer.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/ReportLabelCaption.h"
#include "platform/i18n/Localizer.h"

QPointer<TrepViewer> repViewer;

namespace {

QString ResourceFolder()
{
    return zv::app::ProgramFile(QString::fromLatin1(zv::app::ResourceFolderName));
}

// The page template kept with the layout; a program folder without it prints the page
// without its frame rather than failing at start-up.
QImage PageTemplate()
{
    try {
        return zv::app::LoadPngResource(ResourceFolder(), QStringLiteral("repViewer.QRGrImage1"));
    } catch (const zv::app::ResourceNotFoundError&) {
        return {};
    }
}

} // namespace

TrepViewer::TrepViewer(QWidget* owner)
    : QWidget(owner), layout_(std::make_unique<zv::app::ViewerReportLayout>(PageTemplate()))
{
    repViewer = this;
    setObjectName(QStringLiteral("repViewer"));
    zv::app::ViewerReportLayout& l = *layout_;
    const std::pair<const char*, zv::reports::Label*> labels[] = {
        {"QRLabel1", &l.QRLabel1}, {"QRLabel2", &l.QRLabel2}, {"QRLabel3", &l.QRLabel3},
        {"QRLabel4", &l.QRLabel4}, {"QRLabel5", &l.QRLabel5},
    };
    for (const auto& [name, label] : labels)
        new zv::app::ReportLabelCaption(this, QString::fromLatin1(name), *label);
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("repViewer"), {}, {}});
}

TrepViewer::~TrepViewer() = default;

zv::reports::Report& TrepViewer::FillReport(const QImage& picture, const QString& shade1, const QString& shade2,
                                            const QString& shade3, const QString& shade4, const QString& shade5,
                                            const QString& shade6, quint8 roomType)
{
    zv::app::ViewerReportLayout& l = *layout_;
    l.QRGrImage2.image = picture;
    const QString* shades[] = {&shade1, &shade2, &shade3, &shade4, &shade5, &shade6};
    for (int k = 1; k <= zv::app::ViewerReportLayout::ShadeCount; ++k)
        l.qrlShade(k).caption = *shades[k - 1];
    // Only 3 to 9 reach here from the slideshow; any other number shows no advert rather
    // than the previous room's.
    const zv::app::RoomAdvert* advert = zv::app::FindRoomAdvert(roomType);
    l.qrlAd.caption = advert ? advert->caption.text() : zv::app::ViewerReportLayout::AdPlaceholder;
    l.QRGrImage3.image = QImage();
    if (advert)
        l.QRGrImage3.image = zv::app::AdvertBitmap(
            zv::app::LoadPngResource(ResourceFolder(), QString::fromLatin1(advert->resourceName)));
    return l.QuickRep1;
}

void TrepViewer::ShowReport(const QImage& picture, const QString& shade1, const QString& shade2,
                            const QString& shade3, const QString& shade4, const QString& shade5,
                            const QString& shade6, quint8 roomType)
{
    FillReport(picture, shade1, shade2, shade3, shade4, shade5, shade6, roomType).preview();
}
