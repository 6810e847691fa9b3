/*
 * Reads and writes swatch texts made of name;colour@ groups. ParseSwatchGroup finds each group by
 * trying every "@" with closingColor. The counting, listing and whole-item readers all chain it
 * from position 1, passing each returned position back as the next start. Positions exchanged with
 * callers are 1-based; indices inside are 0-based.
 */
#include "app/data/SwatchText.h"

#include <QStringView>

#include <limits>

namespace zv::app {

namespace {

// The colour of a group whose "@" is at index at (0-based) and whose text starts at begin:
// the decimal integer between the group's last ";" and the "@". Sets semicolon to the index
// of that ";". False when the characters before the "@" are no ";" and integer.
bool closingColor(QStringView text, qsizetype begin, qsizetype at, qsizetype& semicolon, TColorValue& color)
{
    qsizetype digitsBegin = at;
    // Only ASCII digits count, and the scan stops at begin, so digits of an earlier group are
    // never borrowed; for "Red;255@" with begin 0 and at 7, digitsBegin stops at 4.
    while (digitsBegin > begin && text[digitsBegin - 1].isDigit() && text[digitsBegin - 1].unicode() < 128)
        --digitsBegin;
    const qsizetype digits = at - digitsBegin;
    if (digits == 0 || digits > 10)
        return false;
    qsizetype sign = digitsBegin;
    if (sign > begin && text[sign - 1] == QLatin1Char('-'))
        --sign;
    // An integer at the group's very start, or one without ";" before it, leaves this "@" inside
    // the name.
    if (sign == begin || text[sign - 1] != QLatin1Char(';'))
        return false;
    bool ok = false;
    const qint64 value = text.mid(sign, at - sign).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<TColorValue>::min() || value > std::numeric_limits<TColorValue>::max())
        return false;
    semicolon = sign - 1;
    color = TColorValue(value);
    return true;
}

} // namespace

QString SwatchItemText(const QString& name, TColorValue color)
{
    return name + QLatin1Char(';') + QString::number(color) + QLatin1Char('@');
}

QString SwatchItemText(const QList<SwatchGroup>& groups)
{
    QString text;
    for (const SwatchGroup& g : groups)
        text += SwatchItemText(g.Name, g.Color);
    return text;
}

int ParseSwatchGroup(const QString& text, int from, QString& name, TColorValue& color)
{
    const qsizetype begin = from <= 0 ? 0 : qsizetype(from) - 1;
    // A failed "@" stays in the name and the search moves on: "a@b;5@" fails at the first "@" and
    // then reads name "a@b" with colour 5.
    for (qsizetype at = text.indexOf(QLatin1Char('@'), begin); at >= 0; at = text.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype semicolon = 0;
        TColorValue value = 0;
        if (closingColor(text, begin, at, semicolon, value)) {
            name = text.mid(begin, semicolon - begin);
            color = value;
            // The "@" at 0-based at is 1-based at + 1; for "Red;255@" this returns 9, one past the
            // text.
            return int(at + 2);
        }
    }
    return 0;
}

int CountSwatchGroups(const QString& text)
{
    int count = 0;
    QString name;
    TColorValue color = 0;
    for (int from = ParseSwatchGroup(text, 1, name, color); from > 0; from = ParseSwatchGroup(text, from, name, color))
        ++count;
    return count;
}

QList<SwatchGroup> SwatchGroups(const QString& text)
{
    QList<SwatchGroup> groups;
    SwatchGroup g;
    for (int from = ParseSwatchGroup(text, 1, g.Name, g.Color); from > 0;
         from = ParseSwatchGroup(text, from, g.Name, g.Color))
        groups.append(g);
    return groups;
}

std::optional<QList<SwatchGroup>> ParseSwatchItem(const QString& text)
{
    QList<SwatchGroup> groups;
    SwatchGroup g;
    int next = 1;
    for (int from = ParseSwatchGroup(text, 1, g.Name, g.Color); from > 0;
         from = ParseSwatchGroup(text, from, g.Name, g.Color)) {
        groups.append(g);
        next = from;
    }
    // Text between groups is read into the next name, so only trailing text can remain; next
    // equals size + 1 exactly when the last group ends the text.
    if (groups.isEmpty() || next != text.size() + 1)
        return std::nullopt;
    return groups;
}

QString SwatchItemTextOfRow(const QString& row, const TqbtColorInfo& colorInfo)
{
    QString text;
    for (QStringView piece : QStringView(row).split(QLatin1Char(';'))) {
        bool ok = false;
        // A piece that is no integer, like the empty one in "2;;3", is skipped.
        const int index = piece.toInt(&ok);
        if (ok && index >= 0 && index < colorInfo.size())
            text += SwatchItemText(colorInfo[index].Name, colorInfo[index].Color);
    }
    return text;
}

} // namespace zv::app
