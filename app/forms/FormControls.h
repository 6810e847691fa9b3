#pragma once
// The form library's ordinary controls as the windows use them: a picture control that
// sizes itself to its picture, a text button with a hint and a label with mouse events.

#include "platform/ui/Events.h"
#include "platform/ui/Graphics.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace zv::app {

// The object, given the component name that the localizer and the handlers know it by.
template <typename T> T* Named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A picture at its own size in the top left corner; AutoSize takes the picture's size
// whenever the picture is changed through PictureChanged.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    zv::ui::TPicture& Picture() { return picture_; }
    // Tells the control its picture has changed: it resizes (AutoSize) and repaints.
    void PictureChanged();
    void SetPicture(const QImage& image);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    zv::ui::TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    zv::ui::TPicture picture_;
    bool autoSize_ = true;
};

// A text button (140 x 23 unless sized otherwise) whose click handler gets the button.
class TAdvGlowButton : public QPushButton {
    Q_OBJECT
public:
    explicit TAdvGlowButton(QWidget* parent = nullptr);

    void SetHint(const QString& hint) { setToolTip(hint); }
    QString Hint() const { return toolTip(); }
    // Whether the hint is shown: a hidden hint is kept but not displayed.
    void SetShowHint(bool show);
    // A picture button keeps its caption but shows only its picture.
    void SetShowCaption(bool show);

    zv::ui::TNotifyEvent OnClick;

protected:
    // Also: lit under the mouse, dark again after a dialog that took the mouse away.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool showHint_ = true;
    bool showCaption_ = true;
};

// A label with the mouse events the credit labels use.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // The text colour, as a Qt colour.
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return color_; }

    zv::ui::TNotifyEvent OnClick;
    zv::ui::TNotifyEvent OnMouseEnter;
    zv::ui::TNotifyEvent OnMouseLeave;

protected:
    // The mouse events; after a dialog that took the mouse away, a leave when the mouse is
    // no longer over the label.
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor color_;
};

// A page of the main window's page control: raises OnResize whenever its size changes.
class TPage : public QWidget {
    Q_OBJECT
public:
    explicit TPage(QWidget* parent = nullptr);

    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace zv::app
