/*
 * Builds swatch-file bytes as big-endian 16-bit words. A version-1 section holds the raw colours,
 * and a version-2 section repeats each colour followed by its name: a 32-bit unit count, then
 * UTF-16 units ending in zero.
 */
#include "app/data/AcoWriter.h"

#include <QCoreApplication>
#include <algorithm>

namespace zv::app {

namespace {

// Only the low 16 bits of w are written, high byte first, so callers split wider values
// themselves.
void putWord(QByteArray& out, quint32 w)
{
    out.append(char((w >> 8) & 0xFF));
    out.append(char(w & 0xFF));
}

void putColour(QByteArray& out, const AcoSwatch& s)
{
    putWord(out, s.colorSpace);
    for (quint16 c : s.components)
        putWord(out, c);
}

quint16 widen(int channel)
{
    // Multiplying by 257 copies the byte into both halves: 255 becomes 65535 and 128 becomes 32896
    // (0x8080). Out-of-range input is clamped first.
    return quint16(std::clamp(channel, 0, 255) * 257);
}

} // namespace

AcoSwatch RgbSwatch(const QString& name, int red, int green, int blue)
{
    return {0, {widen(red), widen(green), widen(blue), 0}, name};
}

QByteArray EncodeAcoSwatches(const QList<AcoSwatch>& swatches)
{
    if (swatches.size() > 0xFFFF)
        throw AcoWriteError(QCoreApplication::translate("zv::app", "Too many colours for a swatch file"));
    QByteArray out;
    putWord(out, 1);
    putWord(out, quint32(swatches.size()));
    for (const AcoSwatch& s : swatches)
        putColour(out, s);
    putWord(out, 2);
    putWord(out, quint32(swatches.size()));
    for (const AcoSwatch& s : swatches) {
        if (s.name.size() >= 0xFFFF)
            throw AcoWriteError(QCoreApplication::translate("zv::app", "Colour name too long for a swatch file"));
        putColour(out, s);
        // A name of 3 units gives 4, written as the words 0 and 4.
        const quint32 units = quint32(s.name.size()) + 1; // the closing zero counts
        putWord(out, units >> 16);
        putWord(out, units & 0xFFFF);
        for (const QChar c : s.name)
            putWord(out, c.unicode());
        putWord(out, 0);
    }
    return out;
}

} // namespace zv::app
