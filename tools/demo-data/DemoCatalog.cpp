/*
 * Builds the demo colour catalogue from formulas, with no randomness. Five swatch collections come
 * from HSL series, and three combination lists name swatches by their index in those collections,
 * so they depend on the collections' order and sizes. Two images are drawn with the demo font.
 * WriteCatalogArchive() encodes all of these as entries and writes them as one archive.
 */
#include "tools/demo-data/DemoCatalog.h"

#include "tools/demo-data/DemoArchive.h"

#include "platform/ui/Text.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace zv::demo {
namespace {

using zv::app::AcoSwatch;
using zv::app::RgbSwatch;

// A non-ASCII swatch name, used as the last colour of each eco line and encoded with
// encodeWindows1253() on writing.
const QString kWhite = QString::fromUtf8("Λευκό");

AcoSwatch Hsl(const QString& name, double hue, double saturation, double lightness)
{
    // Maps any hue from -360 upward into [0,360): 1068 gives 348. Adding 360 first makes a
    // negative hue above -360 wrap upward.
    const QColor c =
        QColor::fromHslF(float(std::fmod(hue + 360.0, 360.0) / 360.0), float(saturation), float(lightness));
    // QColor's 0-255 channels.
    return RgbSwatch(name, c.red(), c.green(), c.blue());
}

// count swatches named by name(i), coloured by colour(i) (hue, saturation, lightness).
struct Hsla {
    double h, s, l;
};
// Calls name(i) and colour(i) once each for i = 0 to count-1, in order.
QList<AcoSwatch> Series(int count, const std::function<QString(int)>& name, const std::function<Hsla(int)>& colour)
{
    QList<AcoSwatch> swatches;
    for (int i = 0; i < count; ++i) {
        const Hsla c = colour(i);
        swatches.append(Hsl(name(i), c.h, c.s, c.l));
    }
    return swatches;
}

QString Numbered(const char* prefix, int number, int width)
{
    // Zero-pads to width digits: ("LM ", 7, 3) gives "LM 007".
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Lightness in steps from light to mid, repeating every `steps` colours.
double Ladder(int i, int steps, double lightest, double darkest)
{
    // i%steps picks the step, from lightest at 0 to darkest at steps-1. Ladder(4, 6, 0.9, 0.55) =
    // 0.9 - 0.35*4/5 = 0.62. steps must be at least 2, or the division is by zero.
    return lightest - (lightest - darkest) * (i % steps) / (steps - 1);
}

// The indices that DemoCombinations() relies on are: Classic 0-35, Modern 36-63, Art Deco 64-93,
// Neo Classic 94-123, Traditional 124-159 and the four extra names 160-163, for 164 swatches in
// all.
QList<AcoSwatch> LumiraCollection()
{
    QList<AcoSwatch> all;
    // Classic: warm, muted, traditional.
    all += Series(
        36, [](int i) { return Numbered("CL ", i + 1, 2); },
        [](int i) {
            // The hue steps 24° per group of six. For example, i=7 gives hue 42, saturation 0.26
            // and lightness 0.83.
            return Hsla{18.0 + (i / 6) * 24.0, 0.22 + 0.04 * (i % 3), Ladder(i, 6, 0.9, 0.55)};
        });
    // Modern: the fourteen codes 900 ... 965, each in a light and a deeper tone; cool greys.
    for (int code = 900; code <= 965; code += 5)
        for (const char* tone : {"A", "B"}) {
            // k runs from 0 to 13 for codes 900 to 965.
            const int k = (code - 900) / 5;
            const bool deep = tone[0] == 'B';
            // Names like "900-A" and "900-B"; the B tone is darker at 0.62.
            all.append(Hsl(QStringLiteral("%1-%2").arg(code).arg(QLatin1String(tone)), 195.0 + k * 6.0,
                           0.06 + 0.012 * k, deep ? 0.62 : 0.84));
        }
    // Art Deco: other three-digit codes, jewel tones.
    all += Series(
        30, [](int i) { return QStringLiteral("%1-A").arg(101 + i); },
        [](int i) {
            // Hues above 360 are wrapped by Hsl().
            return Hsla{i * 36.0 + (i / 10) * 12.0, 0.45, Ladder(i, 3, 0.78, 0.5)};
        });
    // Neo Classic: soft pastels.
    all += Series(
        30, [](int i) { return Numbered("NC ", i + 1, 2); },
        [](int i) {
            return Hsla{i * 12.0, 0.38, Ladder(i, 3, 0.9, 0.8)};
        });
    // Traditional: four-digit codes, earth and stone.
    all += Series(
        36, [](int i) { return QString::number(1001 + i); },
        [](int i) {
            return Hsla{15.0 + (i % 9) * 7.0, 0.18 + 0.05 * (i / 12), Ladder(i, 4, 0.86, 0.52)};
        });
    // One name for each of the rules that files no node, and one that matches none.
    all.append(Hsl(QStringLiteral("S DEMO 1"), 40, 0.3, 0.8));
    all.append(Hsl(QStringLiteral("RAL DEMO 1"), 210, 0.1, 0.7));
    all.append(Hsl(QStringLiteral("PALEXOR DEMO 1"), 20, 0.35, 0.6));
    all.append(Hsl(QStringLiteral("DEMO BASE"), 45, 0.1, 0.92));
    return all;
}

QList<AcoSwatch> Lm156()
{
    return Series(
        156, [](int i) { return Numbered("LM ", i + 1, 3); },
        [](int i) {
            // 13 hue groups of 12 swatches, 360/13 degrees apart. Within a group, saturation rises
            // from 0.3 to 0.55 and lightness falls from 0.93 to 0.42.
            return Hsla{(i / 12) * (360.0 / 13), 0.3 + 0.25 * ((i % 12) / 11.0), Ladder(i, 12, 0.93, 0.42)};
        });
}

QList<AcoSwatch> Junior()
{
    return Series(
        24, [](int i) { return Numbered("JT ", i + 1, 2); },
        [](int i) {
            return Hsla{i * 15.0, 0.75, i % 2 == 0 ? 0.62 : 0.74};
        });
}

// Continues the numbering after "S DEMO 1" in the first collection, with "S DEMO 2" to "S DEMO 6".
QList<AcoSwatch> Rgb()
{
    QList<AcoSwatch> all = Series(
        5, [](int i) { return QStringLiteral("S DEMO %1").arg(i + 2); },
        [](int i) {
            return Hsla{30.0 + i * 50.0, 0.25, 0.75};
        });
    all += Series(
        6, [](int i) { return Numbered("RGB ", i + 1, 2); },
        [](int i) {
            return Hsla{i * 60.0, 0.6, 0.5};
        });
    return all;
}

QList<AcoSwatch> Rgb2()
{
    return Series(
        8, [](int i) { return Numbered("RGB2 ", i + 1, 2); },
        [](int i) {
            // A grey ramp with lightness from 0.1 to 0.87.
            return Hsla{0, 0, 0.1 + i * 0.11};
        });
}

QString Name(const QList<DemoCollection>& collections, int collection, int index)
{
    const auto& swatches = collections[collection].swatches;
    // An index past the end wraps around: 160 in a 156-swatch collection gives swatch 4.
    return swatches[index % swatches.size()].name;
}

} // namespace

// Collection indices 0, 1 and 2 in DemoCombinations() follow this order.
QList<DemoCollection> DemoCollections()
{
    return {
        {"lm-collection", LumiraCollection()},
        {"lm-156", Lm156()},
        {"junior", Junior()},
        {"rgb", Rgb()},
        {"rgb2", Rgb2()},
    };
}

QList<DemoCombination> DemoCombinations()
{
    const QList<DemoCollection> c = DemoCollections();
    QList<DemoCombination> combos{{"ecocombo", {}}, {"excombo", {}}, {"incombo", {}}};
    // Eco: from the LM 156 fan, with white.
    for (int i = 0; i < 12; ++i)
        combos[0].lines.append(Name(c, 1, i * 13 + 1) + QStringLiteral(";") + Name(c, 1, i * 13 + 5)
                               + QStringLiteral(" ; ") + Name(c, 1, i * 11 + 9) + QStringLiteral(";") + kWhite);
    // Exterior: Traditional stones with Classic accents and a Modern grey.
    for (int i = 0; i < 10; ++i)
        combos[1].lines.append(Name(c, 0, 124 + i * 3) + QStringLiteral("; ") + Name(c, 0, i * 4 + 2)
                               + QStringLiteral(";") + Name(c, 0, 36 + i * 2 + 1));
    // Interior: Neo Classic pastels, Art Deco accents, a junior tint for children's rooms.
    for (int i = 0; i < 12; ++i)
        combos[2].lines.append(QStringLiteral(" ") + Name(c, 0, 94 + i * 2) + QStringLiteral(";")
                               + Name(c, 0, 64 + i * 2) + QStringLiteral(";")
                               + Name(c, i % 3 == 0 ? 2 : 0, i % 3 == 0 ? i : 94 + i * 2 + 1) + QStringLiteral(" "));
    return combos;
}

QImage DrawDemoLogo()
{
    QImage logo(480, 180, QImage::Format_ARGB32);
    // Transparent background, so only the stroke, the text and the badge are opaque.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // A brush stroke in the catalogue's spread of hues.
    QPainterPath stroke;
    stroke.moveTo(18, 120);
    stroke.cubicTo(90, 40, 200, 150, 300, 70);
    stroke.cubicTo(360, 30, 420, 60, 462, 40);
    stroke.lineTo(466, 70);
    stroke.cubicTo(420, 90, 370, 70, 310, 110);
    stroke.cubicTo(210, 175, 100, 90, 26, 150);
    stroke.closeSubpath();
    QLinearGradient hues(0, 0, 480, 0);
    hues.setColorAt(0, QColor(226, 120, 42, 220));
    hues.setColorAt(0.5, QColor(200, 60, 80, 220));
    hues.setColorAt(1, QColor(60, 110, 190, 220));
    painter.fillPath(stroke, hues);
    // Drawn in the family that LoadDemoFonts() registers; setPixelSize() replaces the 10-point
    // size.
    QFont font(QString::fromLatin1(DemoFontFamily), 10, QFont::Bold);
    font.setPixelSize(84);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 36));
    painter.drawText(QRect(0, 20, 480, 110), Qt::AlignCenter, QStringLiteral("ZEPRA"));
    font.setPixelSize(20);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.setBrush(QColor(200, 30, 40));
    painter.setPen(Qt::NoPen);
    // A red rounded badge with no outline; its label is drawn over it in white.
    painter.drawRoundedRect(QRect(180, 138, 120, 30), 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(QRect(180, 138, 120, 30), Qt::AlignCenter, QStringLiteral("DEMO"));
    return logo;
}

QImage DrawDemoSlogan()
{
    QImage slogan(640, 153, QImage::Format_ARGB32);
    slogan.fill(Qt::transparent);
    QPainter painter(&slogan);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QString::fromLatin1(DemoFontFamily), 10, QFont::Bold);
    font.setPixelSize(58);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 48));
    painter.drawText(QRect(0, 10, 640, 80), Qt::AlignCenter, QStringLiteral("brush free"));
    font.setPixelSize(44);
    font.setItalic(true);
    painter.setFont(font);
    QLinearGradient hues(120, 0, 520, 0);
    hues.setColorAt(0, QColor(226, 120, 42));
    hues.setColorAt(0.5, QColor(200, 60, 80));
    hues.setColorAt(1, QColor(60, 110, 190));
    // A pen with a gradient brush colours the glyphs by x position, from 120 to 520.
    painter.setPen(QPen(QBrush(hues), 1));
    // The rectangle is 560 wide, so the word is centred at x=280, to the left of the badge.
    painter.drawText(QRect(0, 78, 560, 64), Qt::AlignCenter, QStringLiteral("Color"));
    font.setItalic(false);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 40));
    painter.drawRoundedRect(QRect(520, 100, 90, 26), 5, 5);
    painter.setPen(Qt::white);
    painter.drawText(QRect(520, 100, 90, 26), Qt::AlignCenter, QStringLiteral("DEMO"));
    return slogan;
}

void WriteCatalogArchive(const QString& archivePath)
{
    QList<MemoryEntry> entries;
    for (const DemoCollection& collection : DemoCollections())
        entries.append({QString::fromLatin1(collection.entry), zv::app::EncodeAcoSwatches(collection.swatches)});
    for (const DemoCombination& combination : DemoCombinations())
        entries.append(
            {QString::fromLatin1(combination.entry),
             zv::ui::encodeWindows1253(combination.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))});
    entries.append({QStringLiteral("logo-zepra"), PngBytes(DrawDemoLogo())});
    entries.append({QStringLiteral("brushfree.Color"), PngBytes(DrawDemoSlogan())});
    // Entries are stored in this order: the collections, the combinations, the logo and the
    // slogan.
    WriteMemoryArchive(archivePath, entries);
}

} // namespace zv::demo
