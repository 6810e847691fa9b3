#pragma once
// The list of help videos.

#include <QDialog>

class TfrmVideoHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVideoHelp(QWidget* owner = nullptr);
};
