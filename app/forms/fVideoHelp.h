#pragma once
// The list of help videos of a mode, in the interface language, read from the mode's video
// archive; the chosen video is extracted into the private temporary folder and opened with
// the desktop's player. The window stays open for further videos.

#include "app/forms/FormControls.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QStringList>

#include <functional>

class TfrmVideoHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVideoHelp(QWidget* owner = nullptr);
    ~TfrmVideoHelp() override;

    void FormCreate();

    // Loads the list of the mode (2 Altus, any other Nuvo) and shows the window modally. A
    // missing archive or a list line of fewer than two fields raises before it is shown.
    void ShowVideos(quint8 mode);
    // Loads the list without showing the window.
    void LoadVideoList(quint8 mode);
    // Plays the video of the selected item; the heading or no selection does nothing.
    void PlaySelectedVideo();

    QListWidget* HTMListBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    zv::app::TAdvGlowButton* btnSave = nullptr;
    zv::app::TAdvGlowButton* btnCancel = nullptr;

    QStringList VideoLines;
    quint8 Mode = 0;

    // Shown modally; tests replace it.
    std::function<void(TfrmVideoHelp& window)> ShowModal;
};

extern QPointer<TfrmVideoHelp> frmVideoHelp;
