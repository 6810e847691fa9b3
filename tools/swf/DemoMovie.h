#pragma once
// The demo screen-saver movie: moving, colour-changing shapes, spinning sprites and a
// caption bitmap in the language of the variant.

#include <QByteArray>

namespace zv::swf {

enum class DemoLanguage { Greek, English };

inline constexpr int kDemoFrames = 360;

QByteArray demoMovie(DemoLanguage language, bool compressed);

} // namespace zv::swf
