#pragma once
// The mode the work area is in: none before the first choice, the Nuvo sample rooms, or
// the Altus photo work. Owned by the main window's choice and passed on to the work area.

#include <QtGlobal>

namespace zv::app {

enum class WorkMode : quint8 { None = 0, Nuvo = 1, Altus = 2 };

} // namespace zv::app
