#pragma once
// The save-surface dialog: the marked area becomes a new named surface (page opNew), or,
// when a surface is selected, replaces the selected surface's area (page opExisting).
// Each page embeds a decolour dialog showing the photo with the area decoloured, whose
// sliders adjust the area's new pixels. Execute answers which page saved; the record is
// changed only by btnSaveClick, and freed by the caller when the dialog is cancelled.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/ImagingControl.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class TfrmGrayScale;

namespace zv::app {
class TAdvGlowButton;
class TAdvOfficePage;
class TAdvOfficePager;
} // namespace zv::app

class TfrmSaveSurface : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveSurface(QWidget* owner = nullptr);

    // The two embedded decolour dialogs; registers with the localizer.
    void FormCreate();

    // What Execute answers.
    enum ExecuteResult : int { Cancelled = 0, SavedAsNew = 1, SavedOverSelected = 2 };

    // sourceList: the photo list (item 0 the photo as loaded, item 1 its grey copy);
    // newSurface: the record of the marked area; selectedSurface: the current surface or
    // none. Prepares both pages, starting on opNew with an empty name (opExisting's tab
    // only with a selected surface), and shows the dialog modally.
    int Execute(const zv::imaging::ImagingControl& sourceList, zv::app::TSurfaceInfo& newSurface,
                zv::app::TSurfaceInfo* selectedSurface);
    // The active page's result into the record, then OK; a name the record cannot take
    // is refused with a message and the dialog stays open as it was.
    void btnSaveClick();

    // Components.
    zv::app::TAdvOfficePager* op = nullptr;
    zv::app::TAdvOfficePage* opNew = nullptr;
    QLabel* lblCurrentSelectedColor = nullptr; // "Ονομασία επιφάνειας"
    QLineEdit* Edit1 = nullptr;
    QLabel* AdvSmoothLabel2 = nullptr;
    QWidget* efNewPanel = nullptr;
    zv::app::TAdvOfficePage* opExisting = nullptr;
    QLabel* AdvSmoothLabel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* AdvSmoothLabel3 = nullptr;
    QWidget* efExistingPanel = nullptr;
    zv::app::TAdvGlowButton* btnSave = nullptr;
    zv::app::TAdvGlowButton* btnCancel = nullptr;

    // Fields.
    TfrmGrayScale* NewDecolorDialog = nullptr;
    TfrmGrayScale* ExistingDecolorDialog = nullptr;
    zv::app::TSurfaceInfo* NewSurface = nullptr;
    const zv::imaging::ImagingControl* SourceList = nullptr;
    zv::app::TSurfaceInfo* SelectedSurface = nullptr;

private:
    void CreateComponents();
};

// The one instance, created at start-up.
extern QPointer<TfrmSaveSurface> frmSaveSurface;
