#include "app/forms/ViewerReportLayout.h"

#include <QPainter>

#include <array>
#include <optional>

namespace zv::app {

namespace {

using zv::reports::Label;
using zv::reports::Picture;
using zv::reports::SystemData;
using zv::reports::TextStyle;

// The band's width is the page's between the margins (718); its height holds the template and
// the footnote lines over its bottom edge.
constexpr int BandHeight = 1040;

const std::array<RoomAdvert, 7> RoomAdverts{{
    {3, "BathroomAd", uResStrings::StrAdForBathroom},
    {4, "KitchenAd", uResStrings::StrAdForKitchen},
    {5, "OfficeAd", uResStrings::StrAdForOffice},
    {6, "ChildrenAd", uResStrings::StrAdForKids},
    {7, "LivingroomAd", uResStrings::StrAdForLivingRoom},
    {8, "BedroomAd", uResStrings::StrAdForBedroom},
    {9, "ExteriorAd", uResStrings::StrAdForExterior},
}};

TextStyle Style(const char* family, int pixels, bool bold = false, bool italic = false,
                Qt::Alignment alignment = Qt::AlignLeft, QColor color = Qt::black,
                std::optional<QColor> background = std::nullopt)
{
    TextStyle style;
    style.family = QString::fromLatin1(family);
    style.pixelHeight = pixels;
    style.bold = bold;
    style.italic = italic;
    style.alignment = alignment;
    style.color = color;
    style.background = background;
    return style;
}

Label Text(QRect box, const QString& caption, TextStyle style)
{
    return Label(box, caption, std::move(style), false);
}

// A label whose box fits its one line of text.
Label Fitted(QPoint at, const QString& caption, TextStyle style)
{
    return Label(QRect(at, QSize(0, 0)), caption, std::move(style), true);
}

Label Shade(int left, int top)
{
    return Text(QRect(left, top, 220, 17), QString(), Style("Arial", 11));
}

const QColor Silver(0xC0, 0xC0, 0xC0);

} // namespace

const RoomAdvert* FindRoomAdvert(int roomType)
{
    for (const RoomAdvert& advert : RoomAdverts)
        if (advert.roomType == roomType)
            return &advert;
    return nullptr;
}

QImage AdvertBitmap(const QImage& png)
{
    if (png.isNull())
        return {};
    QImage bitmap(png.size(), QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, png);
    return bitmap;
}

ViewerReportLayout::ViewerReportLayout(const QImage& pageTemplate)
    : DetailBand1(QuickRep1.addDetailBand(BandHeight)),
      QRGrImage1(DetailBand1.add(Picture(QRect(0, 2, 718, 1027), Picture::Fit::OwnSize,
                                         pageTemplate.isNull() ? QImage()
                                                               : pageTemplate.convertToFormat(QImage::Format_RGB888)))),
      QRSysData2(DetailBand1.add(SystemData(QRect(210, 122, 149, 17), SystemData::Kind::Date,
                                            Style("Arial", 13, false, false, Qt::AlignRight)))),
      QRSysData1(DetailBand1.add(SystemData(QRect(365, 122, 122, 17), SystemData::Kind::Time, Style("Arial", 13)))),
      QRLabel1(DetailBand1.add(Fitted({16, 197}, QStringLiteral("Η αρχική σας φωτογραφία:"),
                                      Style("Arial", 13, true, false, Qt::AlignLeft, Qt::white, QColor(Qt::black))))),
      QRGrImage2(DetailBand1.add(Picture(QRect(16, 218, 425, 313), Picture::Fit::KeepProportions))),
      QRLabel2(DetailBand1.add(
          Fitted({16, 584}, QStringLiteral("Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:"), Style("Arial", 13, true)))),
      QRLabel5(DetailBand1.add(Text(QRect(436, 584, 266, 17), QStringLiteral("(Από αριστερά προς τα δεξϊά)"),
                                    Style("Arial", 11, false, true, Qt::AlignRight)))),
      qrlShade1(DetailBand1.add(Shade(16, 611))),
      qrlShade2(DetailBand1.add(Shade(16, 637))),
      qrlShade3(DetailBand1.add(Shade(248, 611))),
      qrlShade4(DetailBand1.add(Shade(248, 637))),
      qrlShade5(DetailBand1.add(Shade(482, 611))),
      qrlShade6(DetailBand1.add(Shade(482, 637))),
      qrlAd(DetailBand1.add(Fitted({16, 707}, AdPlaceholder, Style("Arial", 13, true)))),
      QRGrImage3(DetailBand1.add(Picture(QRect(0, 730, 718, 225), Picture::Fit::KeepProportions))),
      QRLabel3(DetailBand1.add(Fitted(
          {8, 1003},
          QStringLiteral("Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας, μπορούν να διαφέρουν από την πραγματικότητα."),
          Style("Calibri", 11, true, false, Qt::AlignLeft, Silver)))),
      QRLabel4(DetailBand1.add(Fitted({8, 1019},
                                      QStringLiteral("Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται πάντα ο "
                                                     "έλεγχος των αποχρώσεων και από την Βεντάλια της ZEPRA."),
                                      Style("Calibri", 11, true, false, Qt::AlignLeft, Silver))))
{
    DetailBand1.color = QColor(Qt::white);
    QuickRep1.pageSetup.paper = QPageSize::A4;
    QuickRep1.pageSetup.orientation = QPageLayout::Portrait;
    QuickRep1.previewSettings.initialZoom = zv::reports::PreviewSettings::InitialZoom::FitPage;
    QuickRep1.previewSettings.windowState = Qt::WindowNoState;
    QuickRep1.previewSettings.zoom = 100;
}

zv::reports::Label& ViewerReportLayout::qrlShade(int k)
{
    const std::array<Label*, ShadeCount> shades{&qrlShade1, &qrlShade2, &qrlShade3, &qrlShade4, &qrlShade5, &qrlShade6};
    return *shades.at(size_t(k - 1));
}

} // namespace zv::app
