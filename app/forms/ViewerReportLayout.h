#pragma once
// The Viewer report's layout: one A4 portrait page whose detail band carries the page
// template, the date and time, the slide picture with its six shade names and the room's
// advert. Positions are band pixels at 96 dpi; fonts are given by their pixel height.

#include "app/forms/ReportLayoutParts.h"
#include "app/i18n/uResStrings.h"
#include "platform/reports/Report.h"

#include <QImage>

#include <vector>
#include <QString>

namespace zv::app {

// The advert of a room type: the program's PNG resource and the caption above it.
struct RoomAdvert {
    int roomType;
    const char* resourceName;
    ResString caption;
};

// The advert of room types 3 to 9; nullptr for any other.
const RoomAdvert* FindRoomAdvert(int roomType);

// The advert as a 24-bit bitmap of its own size, its see-through parts on the band's white;
// a null image stays null.
QImage AdvertBitmap(const QImage& png);

// The advert caption and picture of a room type. Any other number shows no advert rather
// than the previous room's; an advert that cannot be decoded leaves the picture empty.
void FillRoomAdvert(zv::reports::Label& caption, zv::reports::Picture& picture, int roomType);

class ViewerReportLayout : public reportparts::PageHead {
public:
    static constexpr int ShadeCount = 6;
    // The caption of qrlAd until a room fills it.
    static inline const QString AdPlaceholder = reportparts::AdPlaceholder;

    // pageTemplate: the picture QRGrImage1 shows at its own size (may be null).
    explicit ViewerReportLayout(const QImage& pageTemplate);

    // The labels of fixed caption, which the localizer sets by their names.
    std::vector<reportparts::NamedLabel> NamedLabels();

    // qrlShade1 ... qrlShade6 by number 1 to 6.
    zv::reports::Label& qrlShade(int k);

    zv::reports::Label& QRLabel1;
    zv::reports::Picture& QRGrImage2;
    zv::reports::Label& QRLabel2;
    zv::reports::Label& QRLabel5;
    zv::reports::Label& qrlShade1;
    zv::reports::Label& qrlShade2;
    zv::reports::Label& qrlShade3;
    zv::reports::Label& qrlShade4;
    zv::reports::Label& qrlShade5;
    zv::reports::Label& qrlShade6;
    zv::reports::Label& qrlAd;
    zv::reports::Picture& QRGrImage3;
    zv::reports::Label& QRLabel3;
    zv::reports::Label& QRLabel4;
};

} // namespace zv::app
