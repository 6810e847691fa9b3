/*
 * Line edit that passes text changes to an optional OnChange handler through zv::ui::guarded, and
 * stores its alignment and transparency so that setting either to its current value does nothing.
 */
#include "components/Q4Edit.h"

#include "components/TransparentText.h"
#include "platform/ui/Application.h"

TQ4Edit::TQ4Edit(QWidget* owner) : QLineEdit(owner)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            zv::ui::guarded([this] { OnChange(this); });
    });
}

void TQ4Edit::SetAlignText(zv::ui::TAlignment alignment)
{
    if (alignment == alignText_)
        return;
    alignText_ = alignment;
    // Only the horizontal part comes from the alignment; the text is always centred vertically.
    setAlignment(qbt::horizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TQ4Edit::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    qbt::showParentThrough(*this, *this, transparent, ownBase_);
}
