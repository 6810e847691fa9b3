#pragma once
// The Nuvo report's layout: one A4 portrait page whose detail band carries the page
// template, the date and time, the painted room, the swatches and names of up to five
// painted layers and the room's advert.

#include "app/forms/ReportLayoutParts.h"
#include "platform/reports/Report.h"

#include <QImage>

#include <vector>

namespace zv::app {

class NuvoReportLayout : public reportparts::PageHead {
public:
    static constexpr int SlotCount = 5;

    // pageTemplate: the picture QRGrImage1 shows at its own size (may be null).
    explicit NuvoReportLayout(const QImage& pageTemplate);

    // The labels of fixed caption, which the localizer sets by their names.
    std::vector<reportparts::NamedLabel> NamedLabels();

    // QRShape1 ... QRShape5 and qrlShade1 ... qrlShade5 by slot number 1 to 5.
    zv::reports::Shape& QRShape(int k);
    zv::reports::Label& qrlShade(int k);

    zv::reports::Label& QRLabel1;
    zv::reports::Picture& QRGrImage2;
    zv::reports::Label& QRLabel2;
    zv::reports::Label& QRLabel5;
    zv::reports::Shape& QRShape1;
    zv::reports::Shape& QRShape2;
    zv::reports::Shape& QRShape3;
    zv::reports::Shape& QRShape4;
    zv::reports::Shape& QRShape5;
    zv::reports::Label& qrlShade1;
    zv::reports::Label& qrlShade2;
    zv::reports::Label& qrlShade3;
    zv::reports::Label& qrlShade4;
    zv::reports::Label& qrlShade5;
    zv::reports::Label& qrlAd;
    zv::reports::Picture& QRGrImage3;
    zv::reports::Label& QRLabel3;
    zv::reports::Label& QRLabel4;
};

} // namespace zv::app
