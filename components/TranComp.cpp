/*
 * A single-line and a multi-line edit that raise OnChange on each text change and hand their
 * alignment and transparency to the shared helpers. Each edit keeps its own base brush in ownBase_
 * while it is transparent.
 */
#include "components/TranComp.h"

#include "components/TransparentText.h"
#include "platform/ui/Application.h"

#include <QTextDocument>
#include <QTextOption>

TTransEdit::TTransEdit(QWidget* owner) : QLineEdit(owner)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            zv::ui::guarded([this] { OnChange(this); });
    });
}

void TTransEdit::SetAlignText(zv::ui::TAlignment alignment)
{
    if (alignment == alignText_)
        return;
    alignText_ = alignment;
    setAlignment(qbt::horizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TTransEdit::SetTransparent(bool transparent)
{
    // The early return matters: a second SetTransparent(true) would store the already transparent
    // base in ownBase_ and lose the colour to restore.
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    qbt::showParentThrough(*this, *this, transparent, ownBase_);
}

TTransMemo::TTransMemo(QWidget* owner) : QPlainTextEdit(owner)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            zv::ui::guarded([this] { OnChange(this); });
    });
}

void TTransMemo::SetAlignText(zv::ui::TAlignment alignment)
{
    if (alignment == alignText_)
        return;
    alignText_ = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(qbt::horizontalAlignment(alignment));
    document()->setDefaultTextOption(option);
    viewport()->update();
}

void TTransMemo::SetTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    // The memo passes its viewport, the widget that paints behind the text, where the edit passes
    // itself.
    qbt::showParentThrough(*this, *viewport(), transparent, ownBase_);
}
