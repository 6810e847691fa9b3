#include "app/forms/FormControls.h"

#include "platform/ui/Application.h"
#include "platform/ui/Hover.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zv::app {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::PictureChanged()
{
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        zv::ui::guarded([&] { OnClick(this); });
}

TAdvGlowButton::TAdvGlowButton(QWidget* parent) : QPushButton(parent)
{
    resize(140, 23);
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
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool TAdvGlowButton::event(QEvent* event)
{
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

TPage::TPage(QWidget* parent) : QWidget(parent) {}

void TPage::resizeEvent(QResizeEvent*)
{
    if (OnResize)
        zv::ui::guarded([&] { OnResize(); });
}

} // namespace zv::app
