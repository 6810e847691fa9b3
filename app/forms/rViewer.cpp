/*
 * Fills and shows the Viewer report. The constructor builds the layout and registers the form
 * under "repViewer" with its named labels. FillReport writes the picture, six shade captions and
 * the room's advert into that kept layout, so each call overwrites every field the previous call
 * set. ShowReport fills the layout, then previews it.
 */
#include "app/forms/rViewer.h"

#include "app/forms/ReportLabelCaption.h"

QPointer<TrepViewer> repViewer;

TrepViewer::TrepViewer(QWidget* owner)
    : QWidget(owner), layout_(zv::app::MakeReportLayout<zv::app::ViewerReportLayout>(QStringLiteral("repViewer")))
{
    // QPointer clears this global when the form is destroyed, so a null check on repViewer shows
    // whether the form still exists.
    repViewer = this;
    zv::app::RegisterReportForm(*this, QStringLiteral("repViewer"), layout_->NamedLabels());
}

TrepViewer::~TrepViewer() = default;

zv::reports::Report& TrepViewer::FillReport(const QImage& picture, const QString& shade1, const QString& shade2,
                                            const QString& shade3, const QString& shade4, const QString& shade5,
                                            const QString& shade6, quint8 roomType)
{
    zv::app::ViewerReportLayout& l = *layout_;
    l.QRGrImage2.image = picture;
    // Holding pointers lets one loop index the six separate parameters. Entry k-1 feeds label k,
    // so shade1 goes to qrlShade(1).
    const QString* shades[] = {&shade1, &shade2, &shade3, &shade4, &shade5, &shade6};
    for (int k = 1; k <= zv::app::ViewerReportLayout::ShadeCount; ++k)
        l.qrlShade(k).caption = *shades[k - 1];
    // Only 3 to 9 reach here from the slideshow.
    zv::app::FillRoomAdvert(l.qrlAd, l.QRGrImage3, roomType);
    return l.QuickRep1;
}

void TrepViewer::ShowReport(const QImage& picture, const QString& shade1, const QString& shade2, const QString& shade3,
                            const QString& shade4, const QString& shade5, const QString& shade6, quint8 roomType)
{
    FillReport(picture, shade1, shade2, shade3, shade4, shade5, shade6, roomType).preview();
}
