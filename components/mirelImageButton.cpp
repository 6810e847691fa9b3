/*
 * Paints one of four pictures chosen by mouse state, checked state and enabled state, and links
 * buttons of one check group through a broadcast to the parent's children. The mouse state goes
 * from Idle to Over on enter or move and to Pressed on a left press. It returns to Idle on
 * release, leave, hide or disable, and a release that ends a press toggles Checked within a group.
 * SetChecked broadcasts the change, and each button of the group answers it in CMButtonPressed.
 */
#include "components/mirelImageButton.h"

#include <QEvent>
#include <QPainter>

using zv::ui::TMessage;
using zv::ui::TMouseButton;
using zv::ui::TPicture;
using zv::ui::TShiftState;

TmirelImageButton::TmirelImageButton(QWidget* owner) : TGraphicControl(owner) {}

TmirelImageButton::~TmirelImageButton() = default;

void TmirelImageButton::SetImage(const TPicture* picture)
{
    // Assigning the button's own picture to itself is skipped; a null picture clears it.
    if (picture == &normalPicture_)
        return;
    picture ? normalPicture_.Assign(*picture) : normalPicture_.Clear();
    if (autoSize_)
        SetBounds(Left(), Top(), normalPicture_.Width(), normalPicture_.Height());
    Paint();
}

void TmirelImageButton::SetDownImage(const TPicture* picture)
{
    if (picture == &downPicture_)
        return;
    picture ? downPicture_.Assign(*picture) : downPicture_.Clear();
    Paint();
}

void TmirelImageButton::SetOverImage(const TPicture* picture)
{
    if (picture == &overPicture_)
        return;
    picture ? overPicture_.Assign(*picture) : overPicture_.Clear();
    Paint();
}

void TmirelImageButton::SetDisableImage(const TPicture* picture)
{
    if (picture == &disabledPicture_)
        return;
    picture ? disabledPicture_.Assign(*picture) : disabledPicture_.Clear();
    // The disabled picture shows only while the button is disabled, so only then is a repaint
    // needed.
    if (!Enabled())
        Paint();
}

void TmirelImageButton::SetAutosize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize)
        SetBounds(Left(), Top(), normalPicture_.Width(), normalPicture_.Height());
}

void TmirelImageButton::SetChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    UpdateExclusive();
    Paint();
}

void TmirelImageButton::SetEnabled(bool enabled)
{
    TGraphicControl::SetEnabled(enabled);
    Paint();
}

void TmirelImageButton::UpdateExclusive()
{
    if (checkGroup_ == 0 || !parentWidget())
        return;
    // The group goes in WParam and this button's address in LParam.
    TMessage message{zv::ui::CM_BUTTONPRESSED, checkGroup_, reinterpret_cast<zv::ui::LPARAM>(this), 0};
    zv::ui::Broadcast(*parentWidget(), message);
}

void TmirelImageButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case zv::ui::CM_MOUSEENTER: MsgMouseEnter(); break;
    case zv::ui::CM_MOUSELEAVE: MsgMouseLeave(); break;
    case zv::ui::CM_BUTTONPRESSED: CMButtonPressed(message); break;
    default: TGraphicControl::WndProc(message);
    }
}

void TmirelImageButton::CMButtonPressed(const TMessage& message)
{
    if (message.WParam != checkGroup_)
        return;
    // The sender is known only as a number: it must be one of the buttons beside this one.
    TmirelImageButton* sender = nullptr;
    if (message.LParam == reinterpret_cast<zv::ui::LPARAM>(this)) {
        sender = this;
    } else if (QWidget* parent = parentWidget()) {
        for (QObject* sibling : parent->children())
            if (reinterpret_cast<zv::ui::LPARAM>(sibling) == message.LParam)
                sender = qobject_cast<TmirelImageButton*>(sibling);
    }
    if (!sender)
        return;
    if (sender != this) {
        // Other buttons of the group are cleared directly rather than through SetChecked, which
        // would broadcast again.
        if (sender->Checked() && checked_) {
            checked_ = false;
            Paint();
        }
        // Each button takes AllowAllUp from the last button that broadcast.
        allowAllUp_ = sender->AllowAllUp();
    } else if (!allowAllUp_) {
        SetChecked(true);
    }
}

void TmirelImageButton::setMouseState(int state)
{
    mouseState_ = state;
    Paint();
}

void TmirelImageButton::resetMouseState()
{
    // Only a press is dropped; Over stays, since the mouse may still be over the button.
    if (mouseState_ == Pressed)
        mouseState_ = Idle;
}

void TmirelImageButton::setVisible(bool visible)
{
    if (!visible)
        resetMouseState();
    TGraphicControl::setVisible(visible);
}

void TmirelImageButton::hideEvent(QHideEvent* event)
{
    resetMouseState();
    TGraphicControl::hideEvent(event);
}

void TmirelImageButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        resetMouseState();
    TGraphicControl::changeEvent(event);
}

void TmirelImageButton::MsgMouseEnter()
{
    if (mouseState_ == Idle)
        setMouseState(Over);
}

void TmirelImageButton::MsgMouseLeave()
{
    if (mouseState_ == Over)
        setMouseState(Idle);
}

void TmirelImageButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::mbLeft)
        setMouseState(Pressed);
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TmirelImageButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Only a release that ends a press on this button counts; the state becomes Idle rather than
    // Over until the next move.
    if (mouseState_ == Pressed) {
        mouseState_ = Idle;
        if (checkGroup_ != 0)
            SetChecked(!checked_);
        Paint();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TmirelImageButton::MouseMove(TShiftState shift, int x, int y)
{
    // A move brings Over back after a release has left the button idle under the mouse.
    if (mouseState_ == Idle)
        setMouseState(Over);
    TGraphicControl::MouseMove(shift, x, y);
}

void TmirelImageButton::ForEachTile(int w, int h, int width, int height, const std::function<void(int, int)>& place)
{
    // A picture without area would never advance the tiling.
    if (w <= 0 || h <= 0)
        return;
    int x = 0;
    int y = 0;
    do {
        place(x, y);
        x += w;
        // Example: w = 10 over a width of 25 places tiles at x = 0, 10, 20 and 30; after the
        // fourth tile x is 40, beyond 35, so the row ends.
        if (x > w + width) {
            x = 0;
            y += h;
        }
    } while (y < height);
}

void TmirelImageButton::DrawTiledImage(QPainter& canvas)
{
    const zv::ui::TGraphic* graphic = normalPicture_.Graphic();
    if (!graphic)
        return;
    ForEachTile(graphic->Width(), graphic->Height(), Width(), Height(),
                [&](int x, int y) { graphic->Draw(canvas, x, y); });
}

void TmirelImageButton::DrawSingle(QPainter& canvas, const TPicture& picture)
{
    if (picture.HasGraphic())
        picture.Draw(canvas, 0, 0);
    else
        DrawTiledImage(canvas);
}

void TmirelImageButton::PaintCanvas(QPainter& canvas)
{
    // The canvas already shows what lies beneath the button, so a transparent button
    // needs no clearing fill.
    for (TPicture* picture : {&downPicture_, &overPicture_, &normalPicture_, &disabledPicture_})
        if (zv::ui::TGraphic* graphic = picture->Graphic())
            graphic->SetTransparent(transparent_);

    // Without an Image graphic nothing is drawn, whatever the other pictures hold.
    if (!normalPicture_.HasGraphic())
        return;
    // A disabled button without a disabled picture is drawn by its mouse state, like an enabled
    // one.
    if (Enabled() || !disabledPicture_.HasGraphic()) {
        switch (mouseState_) {
        case Idle:
            // Idle and checked shows the down picture, the same as a press.
            if (checked_)
                DrawSingle(canvas, downPicture_);
            else
                DrawTiledImage(canvas);
            break;
        case Over: DrawSingle(canvas, overPicture_); break;
        case Pressed: DrawSingle(canvas, downPicture_); break;
        default: break;
        }
    } else {
        DrawSingle(canvas, disabledPicture_);
    }
}
