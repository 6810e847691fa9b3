#pragma once
// What the transparent edit controls share: the parent shows through the text area,
// and the text is aligned left, right or centred.

#include "platform/ui/Events.h"

#include <Qt>

class QWidget;

namespace qbt {

Qt::Alignment horizontalAlignment(zv::ui::TAlignment alignment);

// Lets the parent's background (and the controls beneath) show through area, the
// widget that paints the text background; or gives it back its own base colour.
void showParentThrough(QWidget& control, QWidget& area, bool transparent);

} // namespace qbt
