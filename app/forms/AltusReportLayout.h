#pragma once
// The Altus report's layout: one A4 portrait page whose detail band carries the page
// template, the date and time, the photo as loaded, the painted photo and, in two rows of
// five, the swatch, surface name and colour name of up to ten coloured surfaces.

#include "app/forms/ReportLayoutParts.h"
#include "platform/reports/Report.h"

#include <QImage>

#include <vector>

#include <array>

namespace zv::app {

class AltusReportLayout : public reportparts::PageHead {
public:
    static constexpr int SlotCount = 10;

    // pageTemplate: the picture QRGrImage1 shows at its own size (may be null).
    explicit AltusReportLayout(const QImage& pageTemplate);

    // The labels of fixed caption, which the localizer sets by their names.
    std::vector<reportparts::NamedLabel> NamedLabels();

    // QRShapeK, qrlLayerK and qrlShadeK by slot number 1 to 10.
    zv::reports::Shape& QRShape(int k) { return *shapes_.at(std::size_t(k - 1)); }
    zv::reports::Label& qrlLayer(int k) { return *layers_.at(std::size_t(k - 1)); }
    zv::reports::Label& qrlShade(int k) { return *shades_.at(std::size_t(k - 1)); }

    zv::reports::Label& QRLabel6;
    zv::reports::Picture& QRGrImage2;
    zv::reports::Label& QRLabel1;
    zv::reports::Picture& QRGrImage3;
    zv::reports::Label& QRLabel2;
    zv::reports::Label& QRLabel3;
    zv::reports::Label& QRLabel4;

private:
    std::array<zv::reports::Shape*, SlotCount> shapes_{};
    std::array<zv::reports::Label*, SlotCount> layers_{};
    std::array<zv::reports::Label*, SlotCount> shades_{};
};

} // namespace zv::app
