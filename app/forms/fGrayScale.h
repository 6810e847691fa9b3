#pragma once
// The decolour dialog of the work area.

#include <QDialog>

class TfrmGrayScale : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGrayScale(QWidget* owner = nullptr);
};
