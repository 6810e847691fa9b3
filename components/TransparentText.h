#pragma once
// What the transparent edit controls share: the parent shows through the text area,
// and the text is aligned left, right or centred.

#include "platform/ui/Events.h"

#include <QBrush>
#include <Qt>

class QWidget;

namespace qbt {

Qt::Alignment horizontalAlignment(zv::ui::TAlignment alignment);

// Lets the parent's background (and the controls beneath) show through area, the
// widget that paints the text background, keeping the control's own base colour in kept;
// or gives the control that colour back.
void showParentThrough(QWidget& control, QWidget& area, bool transparent, QBrush& kept);

} // namespace qbt
