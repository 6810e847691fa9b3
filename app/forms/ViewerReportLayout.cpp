/*
 * Builds the Viewer report page and fills its room advert. The constructor adds every label and
 * picture to DetailBand1 and binds the class's reference members to them, and qrlShade reaches the
 * six shade labels by number. FillRoomAdvert looks a room type up in a fixed table, sets the
 * caption and loads the advert picture.
 */
#include "app/forms/ViewerReportLayout.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/ReportLayoutParts.h"

#include <QPainter>

#include <array>

namespace zv::app {

namespace {

using zv::reports::Label;
using zv::reports::Picture;
using namespace reportparts;

// Seven room types, 3 to 9, each with its PNG resource name and caption; FindRoomAdvert searches
// them in order.
const std::array<RoomAdvert, 7> RoomAdverts{{
    {3, "BathroomAd", uResStrings::StrAdForBathroom},
    {4, "KitchenAd", uResStrings::StrAdForKitchen},
    {5, "OfficeAd", uResStrings::StrAdForOffice},
    {6, "ChildrenAd", uResStrings::StrAdForKids},
    {7, "LivingroomAd", uResStrings::StrAdForLivingRoom},
    {8, "BedroomAd", uResStrings::StrAdForBedroom},
    {9, "ExteriorAd", uResStrings::StrAdForExterior},
}};

// An empty 220 x 17 shade label in Arial 11; the six sit in three columns at x 16, 248 and 482 and
// two rows at y 611 and 637.
Label Shade(int left, int top)
{
    return Text(QRect(left, top, 220, 17), QString(), Style("Arial", 11));
}

} // namespace

const RoomAdvert* FindRoomAdvert(int roomType)
{
    // Returns a pointer into the static table, valid for the program's run.
    for (const RoomAdvert& advert : RoomAdverts)
        if (advert.roomType == roomType)
            return &advert;
    return nullptr;
}

QImage AdvertBitmap(const QImage& png)
{
    if (png.isNull())
        return {};
    // A 24-bit image has no alpha: filling it white and drawing the PNG over it turns see-through
    // pixels white.
    QImage bitmap(png.size(), QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, png);
    return bitmap;
}

void FillRoomAdvert(Label& caption, Picture& picture, int roomType)
{
    const RoomAdvert* advert = FindRoomAdvert(roomType);
    caption.caption = advert ? advert->caption.text() : AdPlaceholder;
    // Cleared first so an unknown room type or an undecodable PNG never leaves the previous room's
    // picture.
    picture.image = QImage();
    if (advert)
        picture.image = AdvertBitmap(LoadPngResource(ResourceFolder(), QString::fromLatin1(advert->resourceName)));
}

ViewerReportLayout::ViewerReportLayout(const QImage& pageTemplate)
    : PageHead(pageTemplate, std::nullopt),
      QRLabel1(DetailBand1.add(TabCaption({16, 197}, QStringLiteral("Η αρχική σας φωτογραφία:"), QColor(Qt::black)))),
      QRGrImage2(DetailBand1.add(Picture(QRect(16, 218, 425, 313), Picture::Fit::KeepProportions))),
      QRLabel2(DetailBand1.add(ShadesCaption(584))),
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
      QRLabel3(DetailBand1.add(FootnoteLine1())),
      QRLabel4(DetailBand1.add(FootnoteLine2()))
{
}

zv::reports::Label& ViewerReportLayout::qrlShade(int k)
{
    const std::array<Label*, ShadeCount> shades{&qrlShade1, &qrlShade2, &qrlShade3, &qrlShade4, &qrlShade5, &qrlShade6};
    // Numbers run 1 to 6: k = 3 gives index 2, qrlShade3 at (248, 611); a k outside 1 to 6 makes
    // at() throw std::out_of_range.
    return *shades.at(size_t(k - 1));
}

std::vector<reportparts::NamedLabel> ViewerReportLayout::NamedLabels()
{
    return {{"QRLabel1", &QRLabel1},
            {"QRLabel2", &QRLabel2},
            {"QRLabel3", &QRLabel3},
            {"QRLabel4", &QRLabel4},
            {"QRLabel5", &QRLabel5}};
}

} // namespace zv::app
