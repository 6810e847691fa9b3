#pragma once

#include <QFont>
#include <QString>

namespace zv::reports {

// The layouts name Windows families; these are their metric-compatible free twins.
QString mapFontFamily(const QString& family);

// A font sized in pixels at 96 dpi, unhinted so that text measures alike on screen and paper.
QFont makeFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false);

} // namespace zv::reports
