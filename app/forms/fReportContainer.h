#pragma once
// The holder of the kiosk report.

#include <QWidget>

class TfrmReportContainer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmReportContainer(QWidget* owner = nullptr);
};
