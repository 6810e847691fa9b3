/*
 * Fills the Nuvo report from one picture, a slot array and a room type, then previews or prints
 * it. For each k from 1 to SlotCount, array entry k-1 gives shape k its fill colour and shade
 * caption. The room type is then handed to the shared advert filler. The kept layout is rewritten
 * on every call.
 */
#include "app/forms/rViewerNuvo.h"

#include "app/forms/ReportLabelCaption.h"
#include "app/forms/ReportLayoutParts.h"
#include "app/forms/ViewerReportLayout.h"

QPointer<TrepViewerNuvo> repViewerNuvo;

TrepViewerNuvo::TrepViewerNuvo(QWidget* owner)
    : QWidget(owner), layout_(zv::app::MakeReportLayout<zv::app::NuvoReportLayout>(QStringLiteral("repViewerNuvo")))
{
    repViewerNuvo = this;
    zv::app::RegisterReportForm(*this, QStringLiteral("repViewerNuvo"), layout_->NamedLabels());
}

TrepViewerNuvo::~TrepViewerNuvo() = default;

zv::reports::Report& TrepViewerNuvo::FillReport(const QImage& picture, const zv::app::NuvoReportSlots& reportSlots,
                                                quint8 roomType)
{
    zv::app::NuvoReportLayout& l = *layout_;
    l.QRGrImage2.image = picture;
    for (int k = 1; k <= zv::app::NuvoReportLayout::SlotCount; ++k) {
        // std::size_t(k - 1) maps the 1-based layout index to the 0-based array, so k=1 reads
        // reportSlots[0].
        const zv::app::ReportSlot& slot = reportSlots[std::size_t(k - 1)];
        // Clearing the pen each time keeps every swatch without an outline, regardless of earlier
        // fills.
        l.QRShape(k).pen.reset();
        l.QRShape(k).brush = zv::app::reportparts::SlotColour(slot.colour);
        l.qrlShade(k).caption = slot.colourName;
    }
    zv::app::FillRoomAdvert(l.qrlAd, l.QRGrImage3, roomType);
    return l.QuickRep1;
}

void TrepViewerNuvo::ShowReport(bool preview, const QImage& picture, const zv::app::NuvoReportSlots& reportSlots,
                                quint8 roomType)
{
    // Filling happens before the branch, so preview and print show identical content.
    zv::reports::Report& report = FillReport(picture, reportSlots, roomType);
    if (preview)
        report.preview();
    else
        report.print();
}
