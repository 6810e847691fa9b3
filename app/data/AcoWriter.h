#pragma once
// Writes Photoshop colour-swatch files (.aco) with both sections: version 1 (colours only)
// followed by version 2 (colours with UTF-16 names), as the catalogue's collections are.

#include "platform/ui/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace zv::app {

struct AcoSwatch {
    quint16 colorSpace = 0; // 0 is RGB
    std::array<quint16, 4> components{};
    QString name;
};

class AcoWriteError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

// An RGB swatch; 8-bit channels are widened so that their high byte is the channel.
AcoSwatch RgbSwatch(const QString& name, int red, int green, int blue);

// Raises AcoWriteError for more than 65535 swatches or a name of 65535 or more UTF-16 units.
QByteArray EncodeAcoSwatches(const QList<AcoSwatch>& swatches);

} // namespace zv::app
