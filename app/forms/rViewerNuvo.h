#pragma once
// The Nuvo report form: the painted sample room with the colours of up to five painted
// layers and the room's advert, previewed or printed straight to the printer. Created once
// and refilled for every request.

#include "app/forms/NuvoReportLayout.h"
#include "app/workspace/ReportSlots.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class TrepViewerNuvo : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewerNuvo(QWidget* owner = nullptr);
    ~TrepViewerNuvo() override;

    // Fills the layout, then opens the modal preview (returns when it has been closed) or
    // prints to the report's printer without a dialog.
    void ShowReport(bool preview, const QImage& picture, const zv::app::NuvoReportSlots& reportSlots, quint8 roomType);

    // The filling alone: every slot is set, an empty one white without outline and texts.
    zv::reports::Report& FillReport(const QImage& picture, const zv::app::NuvoReportSlots& reportSlots,
                                    quint8 roomType);

    zv::app::NuvoReportLayout& Layout() { return *layout_; }

private:
    std::unique_ptr<zv::app::NuvoReportLayout> layout_;
};

// The Nuvo report form while it exists.
extern QPointer<TrepViewerNuvo> repViewerNuvo;
