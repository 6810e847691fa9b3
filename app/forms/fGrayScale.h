#pragma once
// The decolour dialog: two sliders, with a number box each, for the intensity and the
// contrast of a surface's decoloured pixels, shown inside the photo. One instance runs
// modally for the current surface (Execute); the save-surface dialog embeds two more as
// plain child widgets, which only show a picture and give back the adjusted one.
//
// The dialog keeps its input (an area picture over a backdrop, see SurfaceSaving.h) and
// shows a reduced preview of it, no larger than its screen shows. Every slider step adjusts
// the preview again from its unchanged pixels, so steps never add up and cost the area on
// screen; only the area's region changes. The adjusted area at full size is computed from
// the input when it is asked for (GetResult).

#include "app/workspace/SurfaceSaving.h"
#include "platform/imaging/Picture.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace zv::imaging {
class View;
}

class TfrmGrayScale : public QDialog {
    Q_OBJECT
public:
    enum class Use { Modal, Embedded };
    explicit TfrmGrayScale(QWidget* owner = nullptr, Use use = Use::Modal);

    // Registers with the localizer.
    void FormCreate();

    // Both sliders and number boxes to 0, then the input as the unchanged one and its
    // preview as the shown picture, with the region's outline; an input the view cannot
    // take leaves the dialog without one, silently.
    void SetBitmap(const zv::app::DecolourInput& input);
    // The input's area adjusted by the sliders, stored where the area is; null when the
    // dialog holds none.
    zv::imaging::Picture GetResult() const;
    // Lets go of the pictures (an embedded instance between uses).
    void Clear();
    // Modal use: SetBitmap, then the dialog; the adjusted area after OK, nothing after
    // Cancel, Esc or the close box. The pictures are let go before it returns.
    std::optional<zv::imaging::Picture> Execute(const zv::app::DecolourInput& input);

    // Handlers.
    void rbIntensityContrastChange();
    void rbIntensityMouseDown();
    void rbIntensityMouseUp();
    void seIntensityChange();
    void seContrastChange();

    // Components.
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QSlider* rbIntensity = nullptr;
    QSlider* rbContrast = nullptr;
    QLabel* lblCurrentSelectedColor = nullptr; // "Φωτεινότητα"
    QSpinBox* seIntensity = nullptr;
    QLabel* AdvSmoothLabel1 = nullptr; // "Αντίθεση"
    QSpinBox* seContrast = nullptr;
    QWidget* Panel4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    zv::imaging::View* ShownImage = nullptr;

protected:
    // Embedded, the dialog is a plain widget: Esc and Enter go on to the dialog around it,
    // and nothing closes it.
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void CreateComponents(Use use);
    void ShowPosition(const QSlider* slider, int position);
    // The screen's size in device pixels, which no preview needs to exceed.
    QSize PreviewBound() const;

    bool embedded_;
    zv::app::DecolourInput input_;
    zv::imaging::Picture unchanged_; // the preview before any step, for its region's box
};

// The modal instance, created at start-up.
extern QPointer<TfrmGrayScale> frmGrayScale;
