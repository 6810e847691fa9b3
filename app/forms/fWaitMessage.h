#pragma once
// The wait message of the Viewer slideshow: a borderless window on top with a picture,
// a please-wait line and the colour note, under the hourglass.

#include <QDialog>
#include <QPointer>

class TfrmWaitMessage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWaitMessage(QWidget* owner = nullptr);
    void FormCreate();
};

// The wait message while it exists.
extern QPointer<TfrmWaitMessage> frmWaitMessage;
