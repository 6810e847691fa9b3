/*
 * Maps the component alignment to Qt's and switches a control's base brush between transparent and
 * a kept colour.
 */
#include "components/TransparentText.h"

#include <QPalette>
#include <QWidget>

namespace qbt {

Qt::Alignment horizontalAlignment(zv::ui::TAlignment alignment)
{
    switch (alignment) {
    case zv::ui::TAlignment::taRightJustify: return Qt::AlignRight;
    case zv::ui::TAlignment::taCenter: return Qt::AlignHCenter;
    // Left and any other value align left.
    default: return Qt::AlignLeft;
    }
}

void showParentThrough(QWidget& control, QWidget& area, bool transparent, QBrush& kept)
{
    QPalette palette = control.palette();
    if (transparent) {
        kept = palette.base();
        palette.setBrush(QPalette::Base, Qt::transparent);
    } else {
        palette.setBrush(QPalette::Base, kept);
    }
    control.setPalette(palette);
    // Only a text area separate from the control fills its own background, and only while opaque.
    area.setAutoFillBackground(!transparent && &area != &control);
    area.update();
}

} // namespace qbt
