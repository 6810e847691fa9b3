#pragma once
// The transition styles of the Viewer slideshow as the settings see them.

#include "app/forms/MainSettings.h"

class QWidget;

namespace zv::app {

// The names the slideshow's transition control offers, and its matching of a stored name.
TransitionNames SlideTransitionNames(QWidget& slides);

} // namespace zv::app
