#pragma once
// The splash window: a borderless window in the shape of its picture (every grey $808080
// pixel is see-through) with the version line and two links. Shown during start-up; a
// new instance shown modally is the About box, which the close button and Esc close.

#include "app/forms/FormControls.h"
#include "platform/ui/Messages.h"

#include <QDialog>
#include <QRegion>

class QLabel;
class TmirelImageButton;

namespace zv::app {
// The region of the pixels whose colour (RGB, alpha ignored) is not the key.
QRegion ColorKeyRegion(const QImage& image, QRgb key);
} // namespace zv::app

class TfrmSplashScreen : public QDialog, public zv::ui::MessageTarget {
    Q_OBJECT
public:
    explicit TfrmSplashScreen(QWidget* owner = nullptr);
    ~TfrmSplashScreen() override;

    // The picture of the current language's image library; on any failure the picture
    // kept so far stays. Always shapes the window by the colour key.
    void LoadSplashImage();
    // Shows the close button, then the window modally; returns when it is closed.
    void ShowAbout();

    zv::app::TImage* Image1() const { return image1_; }
    QString VersionLine() const;

    void WndProc(zv::ui::TMessage& message) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    zv::app::TImage* image1_;
    QLabel* htmLabel1_;
    TmirelImageButton* closeButton_;
    bool about_ = false;
};
