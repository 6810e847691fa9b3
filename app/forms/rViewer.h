#pragma once
// The Viewer report form: the picture of the slideshow with its shade names and the room's
// advert, previewed in the program's report preview window.

#include "app/forms/ViewerReportLayout.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class TrepViewer : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewer(QWidget* owner = nullptr);
    ~TrepViewer() override;

    // Fills the layout and opens the modal preview; returns when it has been closed.
    void ShowReport(const QImage& picture, const QString& shade1, const QString& shade2, const QString& shade3,
                    const QString& shade4, const QString& shade5, const QString& shade6, quint8 roomType);

    // The filling alone: the report, ready to build, print or preview. A picture that is
    // null leaves its box empty; an advert that cannot be decoded leaves QRGrImage3 empty.
    zv::reports::Report& FillReport(const QImage& picture, const QString& shade1, const QString& shade2,
                                    const QString& shade3, const QString& shade4, const QString& shade5,
                                    const QString& shade6, quint8 roomType);

    zv::app::ViewerReportLayout& Layout() { return *layout_; }

private:
    std::unique_ptr<zv::app::ViewerReportLayout> layout_;
};

// The Viewer report form while it exists.
extern QPointer<TrepViewer> repViewer;
