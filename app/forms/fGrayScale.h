#pragma once
// The decolour dialog: two sliders, with a number box each, for the intensity and the
// contrast of a surface's decoloured pixels, shown inside the photo. One instance runs
// modally for the current surface (Execute); the save-surface dialog embeds two more as
// plain child widgets, which only show a picture and give back the adjusted one.
//
// The shown picture (ShownImage's list) holds two items: item 0 the picture shown, item 1
// the unchanged input. Every slider step computes the adjustment again from item 1
// (DecoloredPicture), so steps never add up; only the input's region changes.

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

    // Both sliders and number boxes to 0, then the picture as the shown one and as the
    // unchanged input, with the region's outline; a picture the view cannot take leaves
    // the dialog without one, silently.
    void SetBitmap(const zv::imaging::Picture& picture);
    // The adjusted picture (item 0); null when the dialog holds none.
    zv::imaging::Picture GetResult() const;
    // Lets go of the pictures (an embedded instance between uses).
    void Clear();
    // Modal use: SetBitmap, then the dialog; the adjusted picture after OK, nothing after
    // Cancel, Esc or the close box.
    std::optional<zv::imaging::Picture> Execute(const zv::imaging::Picture& picture);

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

    bool embedded_;
};

// The modal instance, created at start-up.
extern QPointer<TfrmGrayScale> frmGrayScale;
