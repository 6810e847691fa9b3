#include "components/TransparentText.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace qbt {

Qt::Alignment horizontalAlignment(zv::ui::TAlignment alignment)
{
    switch (alignment) {
    case zv::ui::TAlignment::taRightJustify: return Qt::AlignRight;
    case zv::ui::TAlignment::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

void showParentThrough(QWidget& control, QWidget& area, bool transparent)
{
    QPalette palette = control.palette();
    if (transparent)
        palette.setBrush(QPalette::Base, Qt::transparent);
    else
        palette.setBrush(QPalette::Base, QApplication::palette(&control).base());
    control.setPalette(palette);
    area.setAutoFillBackground(!transparent && &area != &control);
    area.update();
}

} // namespace qbt
