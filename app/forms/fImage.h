#pragma once
// The work area of the Nuvo and Altus modes, shown inside the main window's pages. This
// form holds what the main window relies on: the mode, the modified flag and its
// discard question, the project buttons with their localised pictures.

#include "platform/ui/Messages.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;

class TfrmImage : public QWidget, public zv::ui::MessageTarget {
    Q_OBJECT
public:
    explicit TfrmImage(QWidget* parent = nullptr);
    ~TfrmImage() override;

    void FormCreate();

    quint8 Mode = 0;
    bool Modified = false;

    // The Altus mode's start: the project choice.
    void StartAltus();
    // The Nuvo mode's sample room of a room type (3 to 9) and style (1 to 5).
    void LoadSampleRoom(int roomType, int styleNo);
    // True when the work may be discarded: unmodified, or Yes to the warning.
    bool ConfirmDiscard();
    void FormCloseQuery(bool& canClose);
    // The form-level shortcut check; true when a shortcut of the work area took the key.
    bool IsShortCut(const QKeyEvent& key);

    void LoadLocalizedImages();
    // The project save dialog's filter in the current language.
    QString ProjectFilter() const { return projectFilter_; }

    void WndProc(zv::ui::TMessage& message) override;

private:
    QString projectFilter_;
};

extern QPointer<TfrmImage> frmImage;
