/*
 * Small widget classes for the forms, and the layout of the number labels beside a vertical track
 * bar. TrackBarLabels takes tick values from tickValues, centres a rectangle one text line high on
 * each value's slider position inside a column, and thins the set until no two overlap. TTrackBar
 * narrows its slider rect in initStyleOption to leave room for that column, and paints the labels
 * after the slider. TImage, TAdvGlowButton, TLabel and TPage pass clicks, enter and leave, and
 * resizes to std::function callbacks through guarded.
 */
#include "app/forms/FormControls.h"

#include "platform/ui/Application.h"
#include "platform/ui/Hover.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>

namespace zv::app {

namespace {

// Blank columns between the ticks and the values, and after the values.
constexpr int kValueGap = 3;
constexpr int kValueMargin = 1;

std::vector<int> tickValues(const TrackBarTicks& t)
{
    // The step is tickInterval. Without one it is singleStep, unless two steps lie less than 3
    // pixels apart on the track, in which case it is pageStep. Example: 0..100 over 200 pixels
    // with singleStep 1 lies 2 pixels apart, so pageStep is used.
    int step = t.tickInterval;
    if (step <= 0) {
        step = t.singleStep;
        if (QStyle::sliderPositionFromValue(t.minimum, t.maximum, step, t.span)
                - QStyle::sliderPositionFromValue(t.minimum, t.maximum, 0, t.span)
            < 3)
            step = t.pageStep;
    }
    step = std::max(step, 1);
    std::vector<int> values;
    // The count runs in qint64 so v + step cannot overflow. A value landing exactly one past
    // maximum is clamped to maximum; with step 1 it would repeat maximum, so the loop ends
    // instead. Example: 0..9 with step 5 gives 0, 5, 9; 0..10 with step 4 gives 0, 4, 8.
    for (qint64 v = t.minimum; v <= qint64(t.maximum) + 1; v += step) {
        if (v == qint64(t.maximum) + 1 && step == 1)
            break;
        values.push_back(int(std::min(v, qint64(t.maximum))));
    }
    return values;
}

bool apart(const std::vector<TrackBarLabel>& labels)
{
    // Only neighbours are compared. The labels follow value order, and so slider position order,
    // either upwards or downwards.
    for (size_t i = 1; i < labels.size(); ++i)
        if (labels[i - 1].rect.intersects(labels[i].rect))
            return false;
    return true;
}

} // namespace

std::vector<TrackBarLabel> TrackBarLabels(const TrackBarTicks& ticks, const QRect& column, int textHeight)
{
    if (ticks.maximum < ticks.minimum)
        return {};
    const auto labelOf = [&](int value) {
        const int centre =
            ticks.offset
            + QStyle::sliderPositionFromValue(ticks.minimum, ticks.maximum, value, ticks.span, ticks.upsideDown);
        QRect rect(column.left(), centre - textHeight / 2, column.width(), textHeight);
        // The rectangle is clamped to the bottom first and then to the top, so a label taller than
        // the column is aligned to the column's top.
        if (rect.bottom() > column.bottom())
            rect.moveBottom(column.bottom());
        if (rect.top() < column.top())
            rect.moveTop(column.top());
        return TrackBarLabel{value, rect};
    };
    const std::vector<int> values = tickValues(ticks);
    // values holds at least minimum, because maximum is not below minimum here, so last cannot
    // underflow.
    const size_t last = values.size() - 1;
    // Tries labelling every 1st, 2nd, 5th, 10th, 20th, 50th value and so on, and returns the first
    // spacing without overlaps. The last value is always labelled, and the label before it is
    // dropped if the two collide. Once a spacing reaches past the last value and still overlaps,
    // only the first value is labelled.
    for (size_t every = 1;; every *= 10) {
        for (const size_t n : {every, every * 2, every * 5}) {
            std::vector<TrackBarLabel> labels;
            for (size_t i = 0; i < last; i += n)
                labels.push_back(labelOf(values[i]));
            const TrackBarLabel end = labelOf(values[last]);
            if (labels.size() > 1 && labels.back().rect.intersects(end.rect))
                labels.pop_back();
            labels.push_back(end);
            if (apart(labels))
                return labels;
            if (n >= last)
                return {labelOf(values.front())};
        }
    }
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::PictureChanged()
{
    // The widget sizes itself only when AutoSize is on and a graphic exists; the widget is
    // repainted either way.
    if (autoSize_ && picture_.HasGraphic())
        resize(picture_.Width(), picture_.Height());
    update();
}

void TImage::SetPicture(const QImage& image)
{
    auto bitmap = std::make_unique<zv::ui::TBitmap>();
    bitmap->SetImage(image);
    picture_.SetGraphic(std::move(bitmap));
    PictureChanged();
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    picture_.Draw(canvas, 0, 0);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    // The click fires only if the left button is released inside the widget, so dragging off the
    // widget cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        zv::ui::guarded([&] { OnClick(this); });
}

TAdvGlowButton::TAdvGlowButton(QWidget* parent) : QPushButton(parent)
{
    resize(140, 23);
    // The button never takes keyboard focus, so clicking it leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            zv::ui::guarded([this] { OnClick(this); });
    });
}

void TAdvGlowButton::SetShowHint(bool show)
{
    showHint_ = show;
}

void TAdvGlowButton::SetShowCaption(bool show)
{
    showCaption_ = show;
    update();
}

void TAdvGlowButton::paintEvent(QPaintEvent* event)
{
    if (showCaption_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the caption hidden, only the text is cleared before the style draws the button; the
    // rest of the option is left as it was.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool TAdvGlowButton::event(QEvent* event)
{
    // While hints are off, tooltip events are swallowed, so no tooltip appears.
    if (event->type() == QEvent::ToolTip && !showHint_)
        return true;
    const bool handled = QPushButton::event(event);
    zv::ui::RecheckUnderMouse(*this, *event);
    return handled;
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetFontColor(const QColor& color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    zv::ui::RecheckUnderMouse(*this, *event);
    return handled;
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        zv::ui::guarded([&] { OnClick(this); });
}

void TLabel::enterEvent(QEnterEvent*)
{
    if (OnMouseEnter)
        zv::ui::guarded([&] { OnMouseEnter(this); });
}

void TLabel::leaveEvent(QEvent*)
{
    if (OnMouseLeave)
        zv::ui::guarded([&] { OnMouseLeave(this); });
}

TTrackBar::TTrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    // A vertical QSlider has its minimum at the foot.
    if (orientation == Qt::Vertical) {
        setInvertedAppearance(true);
        setInvertedControls(true);
    }
}

void TTrackBar::SetShowValues(bool show)
{
    showValues_ = show;
    update();
}

bool TTrackBar::labelled() const
{
    // The values are shown only beside a vertical track bar.
    return showValues_ && orientation() == Qt::Vertical;
}

int TTrackBar::columnWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    // The column width is the gap, plus the wider of the texts of minimum and maximum, plus the
    // margin. For -5..100 that means the wider of the texts "-5" and "100".
    return kValueGap
           + std::max(metrics.horizontalAdvance(QString::number(minimum())),
                      metrics.horizontalAdvance(QString::number(maximum())))
           + kValueMargin;
}

void TTrackBar::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // The slider is drawn, and hit, beside the values' column.
    if (labelled())
        option->rect.setWidth(std::max(option->rect.width() - columnWidth(), 0));
}

std::vector<TrackBarLabel> TTrackBar::ValueLabels() const
{
    if (!labelled())
        return {};
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    // The span is the height minus the handle's length, and the offset is the top plus half that
    // length, so each position is the centre of the handle at that value.
    const TrackBarTicks ticks{minimum(),
                              maximum(),
                              tickInterval(),
                              singleStep(),
                              pageStep(),
                              option.rect.height() - length,
                              option.rect.top() + length / 2,
                              option.upsideDown};
    // The column begins just right of the slider rect plus the gap, has the label width alone, and
    // covers the whole widget height.
    const QRect column(option.rect.right() + 1 + kValueGap, 0, columnWidth() - kValueGap - kValueMargin, height());
    return TrackBarLabels(ticks, column, fontMetrics().height());
}

void TTrackBar::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (!labelled())
        return;
    QPainter canvas(this);
    // The values are there to be read, also while the track bar is disabled.
    canvas.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    for (const TrackBarLabel& label : ValueLabels())
        canvas.drawText(label.rect, Qt::AlignLeft | Qt::AlignVCenter, QString::number(label.value));
}

TPage::TPage(QWidget* parent) : QWidget(parent) {}

void TPage::resizeEvent(QResizeEvent*)
{
    // The callback runs on every resize, not only after the first show.
    if (OnResize)
        zv::ui::guarded([&] { OnResize(); });
}

} // namespace zv::app
