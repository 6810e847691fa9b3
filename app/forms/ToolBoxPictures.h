#pragma once
// The pictures of the toolbox's buttons, drawn at start: one glyph per button, in the
// normal, hot and disabled states.

#include <QIcon>
#include <QString>

namespace zv::app {

// The icon of a toolbox button by its name ("btnOpen", "btnMagicWand", ...); an unknown
// name gives an empty icon.
QIcon ToolBoxIcon(const QString& buttonName);

} // namespace zv::app
