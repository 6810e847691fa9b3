#pragma once
// The save-surface dialog of the work area.

#include <QDialog>

class TfrmSaveSurface : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveSurface(QWidget* owner = nullptr);
};
