/*
 * Builds report fonts: Arial and Calibri, matched without regard to case, become their free twins,
 * and other families pass unchanged.
 */
#include "platform/reports/Fonts.h"

namespace zv::reports {

QString mapFontFamily(const QString& family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Calibri"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Carlito");
    return family;
}

QFont makeFont(const QString& family, int pixelHeight, bool bold, bool italic)
{
    QFont font(mapFontFamily(family));
    // Pixel heights below 1 become 1, as Qt needs a positive pixel size.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace zv::reports
