/*
 * Builds the Nuvo report page on top of PageHead, whose template, date and time are added to the
 * detail band first. This page then adds its own captions, two pictures, five swatches with their
 * name labels, the advert label and the footnotes to the same band. QRShape and qrlShade reach the
 * slot elements by number, and NamedLabels hands the fixed captions to the localizer.
 */
#include "app/forms/NuvoReportLayout.h"

#include "app/forms/ReportLayoutParts.h"

#include <array>

namespace zv::app {

namespace {

using zv::reports::Label;
using zv::reports::Picture;
using zv::reports::Shape;
using namespace reportparts;

Shape Swatch(int k)
{
    // k must be 1 to 5, since it indexes SlotLefts unchecked. Each swatch is 132 x 97 from top
    // 612, so its name at 721 sits 12 pixels below the swatch's bottom edge at 709.
    return Shape(QRect(SlotLefts[k - 1], 612, 132, 97), Qt::white, 0.3);
}

Label ShadeName(int k)
{
    return SlotText(SlotLefts[k - 1], 721);
}

} // namespace

NuvoReportLayout::NuvoReportLayout(const QImage& pageTemplate)
    : PageHead(pageTemplate, QColor(Qt::white)),
      QRLabel1(DetailBand1.add(TabCaption({16, 197}, QStringLiteral("Η επεξεργασμένη σας φωτογραφία:"), std::nullopt))),
      QRGrImage2(DetailBand1.add(Picture(QRect(16, 218, 425, 313), Picture::Fit::KeepProportions))),
      QRLabel2(DetailBand1.add(ShadesCaption(584))),
      QRLabel5(DetailBand1.add(Text(QRect(436, 584, 266, 17), QStringLiteral("(Από αριστερά προς τα δεξϊά)"),
                                    Style("Arial", 11, false, true, Qt::AlignRight)))),
      QRShape1(DetailBand1.add(Swatch(1))),
      QRShape2(DetailBand1.add(Swatch(2))),
      QRShape3(DetailBand1.add(Swatch(3))),
      QRShape4(DetailBand1.add(Swatch(4))),
      QRShape5(DetailBand1.add(Swatch(5))),
      qrlShade1(DetailBand1.add(ShadeName(1))),
      qrlShade2(DetailBand1.add(ShadeName(2))),
      qrlShade3(DetailBand1.add(ShadeName(3))),
      qrlShade4(DetailBand1.add(ShadeName(4))),
      qrlShade5(DetailBand1.add(ShadeName(5))),
      qrlAd(DetailBand1.add(Fitted({16, 749}, AdPlaceholder, Style("Arial", 13, true)))),
      QRGrImage3(DetailBand1.add(Picture(QRect(0, 766, 718, 225), Picture::Fit::KeepProportions))),
      QRLabel3(DetailBand1.add(FootnoteLine1())),
      QRLabel4(DetailBand1.add(FootnoteLine2()))
{
}

zv::reports::Shape& NuvoReportLayout::QRShape(int k)
{
    const std::array<Shape*, SlotCount> shapes{&QRShape1, &QRShape2, &QRShape3, &QRShape4, &QRShape5};
    // A k outside 1 to 5 makes at() throw std::out_of_range; k = 0 wraps around to a huge index.
    return *shapes.at(std::size_t(k - 1));
}

zv::reports::Label& NuvoReportLayout::qrlShade(int k)
{
    const std::array<Label*, SlotCount> shades{&qrlShade1, &qrlShade2, &qrlShade3, &qrlShade4, &qrlShade5};
    return *shades.at(std::size_t(k - 1));
}

std::vector<reportparts::NamedLabel> NuvoReportLayout::NamedLabels()
{
    // Only the fixed captions are listed, so the shade and advert labels are not given to the
    // localizer.
    return {{"QRLabel1", &QRLabel1},
            {"QRLabel2", &QRLabel2},
            {"QRLabel3", &QRLabel3},
            {"QRLabel4", &QRLabel4},
            {"QRLabel5", &QRLabel5}};
}

} // namespace zv::app
