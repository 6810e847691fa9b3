#pragma once
// The PNG picture class. Its alpha channel always takes part in drawing; loading the
// library (or starting the program) registers it for ".png" with the picture class.

#include "components/qbtExport.h"
#include "platform/ui/Graphics.h"

class QBT_EXPORT TPNGObject : public zv::ui::TGraphic {
public:
    TPNGObject();
    std::unique_ptr<zv::ui::TGraphic> clone() const override;
    const char* FormatName() const override;
    // The alpha channel decides, not the flag.
    bool Transparent() const override;

protected:
    bool Accepts(const QByteArray& bytes) const override;
};
