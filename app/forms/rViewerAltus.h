#pragma once
// The Altus report form: the photo as loaded, the painted photo and the colours of up to
// ten coloured surfaces, previewed or printed straight to the printer. Created once and
// refilled for every request.

#include "app/forms/AltusReportLayout.h"
#include "app/workspace/ReportSlots.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class TrepViewerAltus : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewerAltus(QWidget* owner = nullptr);
    ~TrepViewerAltus() override;

    // Fills the layout, then opens the modal preview (returns when it has been closed) or
    // prints to the report's printer without a dialog.
    void ShowReport(bool preview, const QImage& photo, const QImage& painted,
                    const zv::app::AltusReportSlots& reportSlots);

    // The filling alone: every slot is set, an empty one white without outline and texts.
    zv::reports::Report& FillReport(const QImage& photo, const QImage& painted,
                                    const zv::app::AltusReportSlots& reportSlots);

    zv::app::AltusReportLayout& Layout() { return *layout_; }

private:
    std::unique_ptr<zv::app::AltusReportLayout> layout_;
};

// The Altus report form while it exists.
extern QPointer<TrepViewerAltus> repViewerAltus;
