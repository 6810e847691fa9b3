/*
 * Fills the Altus report from the loaded photo, the painted photo and a slot array, then previews
 * or prints it. For each k from 1 to SlotCount, array entry k-1 sets shape k's fill from the slot
 * colour and sets the shade and layer captions from its names. The layout is kept between
 * requests, so every fill overwrites the previous one.
 */
#include "app/forms/rViewerAltus.h"

#include "app/forms/ReportLabelCaption.h"
#include "app/forms/ReportLayoutParts.h"

QPointer<TrepViewerAltus> repViewerAltus;

TrepViewerAltus::TrepViewerAltus(QWidget* owner)
    : QWidget(owner), layout_(zv::app::MakeReportLayout<zv::app::AltusReportLayout>(QStringLiteral("repViewerAltus")))
{
    repViewerAltus = this;
    zv::app::RegisterReportForm(*this, QStringLiteral("repViewerAltus"), layout_->NamedLabels());
}

TrepViewerAltus::~TrepViewerAltus() = default;

zv::reports::Report& TrepViewerAltus::FillReport(const QImage& photo, const QImage& painted,
                                                 const zv::app::AltusReportSlots& reportSlots)
{
    zv::app::AltusReportLayout& l = *layout_;
    l.QRGrImage2.image = photo;
    l.QRGrImage3.image = painted;
    for (int k = 1; k <= zv::app::AltusReportLayout::SlotCount; ++k) {
        const zv::app::ReportSlot& slot = reportSlots[std::size_t(k - 1)];
        // The pen is reset on every fill, so each shape is drawn without an outline whatever the
        // layout or an earlier fill left there.
        l.QRShape(k).pen.reset();
        l.QRShape(k).brush = zv::app::reportparts::SlotColour(slot.colour);
        l.qrlShade(k).caption = slot.colourName;
        l.qrlLayer(k).caption = slot.surfaceName;
    }
    return l.QuickRep1;
}

void TrepViewerAltus::ShowReport(bool preview, const QImage& photo, const QImage& painted,
                                 const zv::app::AltusReportSlots& reportSlots)
{
    // The reference is the layout's QuickRep1, so it stays valid for as long as this form lives.
    zv::reports::Report& report = FillReport(photo, painted, reportSlots);
    if (preview)
        report.preview();
    else
        report.print();
}
