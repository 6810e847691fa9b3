#pragma once
// The plain controls the windows are made of: a picture control that sizes itself to its
// picture, a text button with a hint, a label with mouse events and a track bar that can
// write the values beside its ticks.

#include "platform/ui/Events.h"
#include "platform/ui/Graphics.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QWidget>

#include <vector>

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

// Where the ticks of a vertical track bar lie, as the style draws them. They are spaced by
// tickInterval or, when that is not set, by the single step unless that step would bring them
// closer than 3 pixels, then by the page step. They run from minimum; a step that reaches maximum
// or passes it by one marks maximum. A tick sits where the handle's centre is at its value:
// offset plus the value's share of span, counted from the top, or from the bottom when upsideDown
// is set.
struct TrackBarTicks {
    int minimum = 0;
    int maximum = 0;
    int tickInterval = 0;
    int singleStep = 1;
    int pageStep = 10;
    int span = 0;
    int offset = 0;
    bool upsideDown = false;
};

struct TrackBarLabel {
    int value = 0;
    QRect rect;
};

// The values written beside the ticks, each in a rectangle of textHeight rows across column,
// centred on its tick and kept inside column. Every n-th tick from the first is labelled, n the
// least of 1, 2, 5, 10, 20, 50 ... that keeps the labels apart; the last tick is labelled too,
// and the labelled tick before it is left out when the two would touch. Only a track bar too
// short for two labels shows the first alone. In order of value.
std::vector<TrackBarLabel> TrackBarLabels(const TrackBarTicks& ticks, const QRect& column, int textHeight);

// A track bar; with ShowValues (vertical only) it keeps a column on its right for the tick values.
// A vertical one reads downwards, its minimum at the top; the arrow keys and the wheel move the
// handle the way they point.
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    bool ShowValues() const { return showValues_; }
    void SetShowValues(bool show);
    // The values painted beside the ticks and where, in the control's coordinates.
    std::vector<TrackBarLabel> ValueLabels() const;

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool labelled() const;
    int columnWidth() const;

    bool showValues_ = false;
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
