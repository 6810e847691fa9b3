/*
 * List widget whose constructor switches off both its horizontal and vertical scroll bars.
 */
#include "components/QBTBorderlessListBox.h"

TQBTBorderlessListBox::TQBTBorderlessListBox(QWidget* owner) : QListWidget(owner)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
