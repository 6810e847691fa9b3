/*
 * Builds the fixed detail-band layout of the Altus report on top of PageHead. The base is
 * constructed first, so DetailBand1 exists before the reference members bind to the captions and
 * pictures added to it. The constructor body then adds ten slots of swatch, surface name and
 * colour name. QRShape, qrlLayer and qrlShade reach these slots by number, and NamedLabels exposes
 * the fixed captions for localising.
 */
#include "app/forms/AltusReportLayout.h"

#include "app/forms/ReportLayoutParts.h"

namespace zv::app {

namespace {

using zv::reports::Picture;
using zv::reports::Shape;
using namespace reportparts;

// Tops of the swatch, surface-name and colour-name rows of slots 1 to 5 and 6 to 10.
constexpr int RowTops[2][3] = {{860, 880, 896}, {914, 934, 950}};

} // namespace

AltusReportLayout::AltusReportLayout(const QImage& pageTemplate)
    : PageHead(pageTemplate, QColor(Qt::white)),
      QRLabel6(DetailBand1.add(TabCaption({16, 172}, QStringLiteral("Η αρχική σας φωτογραφία:"), std::nullopt))),
      QRGrImage2(DetailBand1.add(Picture(QRect(16, 194, 317, 231), Picture::Fit::KeepProportions))),
      QRLabel1(DetailBand1.add(TabCaption({16, 459}, QStringLiteral("Η επεξεργασμένη σας φωτογραφία:"), std::nullopt))),
      QRGrImage3(DetailBand1.add(Picture(QRect(16, 482, 429, 313), Picture::Fit::KeepProportions))),
      QRLabel2(DetailBand1.add(ShadesCaption(837))),
      QRLabel3(DetailBand1.add(FootnoteLine1())),
      QRLabel4(DetailBand1.add(FootnoteLine2()))
{
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i)
            shapes_[std::size_t(row * 5 + i)] =
                &DetailBand1.add(Shape(QRect(SlotLefts[i], RowTops[row][0], 132, 20), Qt::white, 0.3));
        for (int i = 0; i < 5; ++i)
            layers_[std::size_t(row * 5 + i)] = &DetailBand1.add(SlotText(SlotLefts[i], RowTops[row][1]));
        for (int i = 0; i < 5; ++i)
            shades_[std::size_t(row * 5 + i)] = &DetailBand1.add(SlotText(SlotLefts[i], RowTops[row][2]));
    }
}

std::vector<reportparts::NamedLabel> AltusReportLayout::NamedLabels()
{
    // The pointers refer to members of this object, so they are valid only while the layout lives.
    return {{"QRLabel1", &QRLabel1},
            {"QRLabel2", &QRLabel2},
            {"QRLabel3", &QRLabel3},
            {"QRLabel4", &QRLabel4},
            {"QRLabel6", &QRLabel6}};
}

} // namespace zv::app
