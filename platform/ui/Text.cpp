/*
 * Formats printf-style text, compares and changes case for ASCII letters only, converts between
 * Windows-1253 bytes and Unicode, and splits text into lines. format walks the pattern once and
 * takes one argument per conversion, in order. It throws FormatError for a bad conversion, a
 * missing argument or an argument of the wrong kind. The code page functions share one table of
 * the 128 upper code points, read by index when decoding and searched when encoding.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zv::ui {

namespace {

[[noreturn]] void badFormat(const QString& pattern)
{
    throw FormatError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern).toStdString());
}

QString pad(const QString& s, int width, bool left)
{
    if (s.size() >= width)
        return s;
    // Padding is with spaces only, and a piece already at least width long is never cut.
    const QString fill(width - s.size(), QLatin1Char(' '));
    return left ? s + fill : fill + s;
}

QString integerText(qint64 v, int precision)
{
    const bool negative = v < 0;
    // Magnitude as unsigned so the most negative value stays exact.
    const quint64 magnitude = negative ? quint64(0) - quint64(v) : quint64(v);
    QString digits = QString::number(magnitude);
    // The sign goes before the zeros, so -5 with precision 3 gives "-005".
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString format(const QString& pattern, std::initializer_list<FormatArg> args)
{
    QString out;
    auto next = args.begin();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // A lone % at the end of the pattern is an error.
        if (++i >= n)
            badFormat(pattern);
        if (pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        bool left = false;
        if (pattern[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        // isDigit also accepts non-ASCII digits; the < 128 test keeps the width to 0-9.
        while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128)
            width = width * 10 + (pattern[i++].unicode() - '0');
        int precision = -1;
        if (i < n && pattern[i] == QLatin1Char('.')) {
            precision = 0;
            ++i;
            while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128)
                precision = precision * 10 + (pattern[i++].unicode() - '0');
        }
        // Arguments left over once the pattern ends are ignored; running out of arguments throws.
        if (i >= n || next == args.end())
            badFormat(pattern);
        const auto& value = (next++)->value();
        QString piece;
        // Conversion letters are case-insensitive, so %-6.2F takes 3.14159 to "3.14  ".
        switch (pattern[i].toLower().unicode()) {
        case 'd':
            if (!std::holds_alternative<qint64>(value))
                badFormat(pattern);
            piece = integerText(std::get<qint64>(value), precision);
            break;
        case 'x':
            if (!std::holds_alternative<qint64>(value))
                badFormat(pattern);
            piece = QString::number(std::get<qint64>(value), 16).toUpper();
            if (precision > piece.size())
                piece.prepend(QString(precision - piece.size(), QLatin1Char('0')));
            break;
        case 's':
            if (!std::holds_alternative<QString>(value))
                badFormat(pattern);
            piece = std::get<QString>(value);
            // For %s the precision is a maximum length, so %.3s of "abcdef" gives "abc".
            if (precision >= 0)
                piece.truncate(precision);
            break;
        case 'f': {
            double v = 0;
            if (std::holds_alternative<double>(value))
                v = std::get<double>(value);
            else if (std::holds_alternative<qint64>(value))
                v = double(std::get<qint64>(value));
            else
                badFormat(pattern);
            // Without a precision, f gives two decimals; an integer argument is widened to double
            // first.
            piece = QString::number(v, 'f', precision < 0 ? 2 : precision);
            break;
        }
        default: badFormat(pattern);
        }
        out += pad(piece, width, left);
    }
    return out;
}

QString asciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString asciiLower(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

int asciiCompareText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Letters are folded to upper case, so '_' (0x5F) sorts after every letter, and a shorter
        // string that is a prefix of the other sorts first: "ab" comes before "abc".
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool asciiSameText(const QString& a, const QString& b)
{
    // The size test settles strings of different length without a scan.
    return a.size() == b.size() && asciiCompareText(a, b) == 0;
}

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// Upper half of Windows-1253, 0x80..0xFF.
constexpr std::array<char16_t, 128> kWin1253 = {
    0x20AC, kUndefined, 0x201A,     0x0192,     0x201E,     0x2026,     0x2020,     0x2021,     kUndefined,
    0x2030, kUndefined, 0x2039,     kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, 0x2018,
    0x2019, 0x201C,     0x201D,     0x2022,     0x2013,     0x2014,     kUndefined, 0x2122,     kUndefined,
    0x203A, kUndefined, kUndefined, kUndefined, kUndefined, 0x00A0,     0x0385,     0x0386,     0x00A3,
    0x00A4, 0x00A5,     0x00A6,     0x00A7,     0x00A8,     0x00A9,     kUndefined, 0x00AB,     0x00AC,
    0x00AD, 0x00AE,     0x2015,     0x00B0,     0x00B1,     0x00B2,     0x00B3,     0x0384,     0x00B5,
    0x00B6, 0x00B7,     0x0388,     0x0389,     0x038A,     0x00BB,     0x038C,     0x00BD,     0x038E,
    0x038F, 0x0390,     0x0391,     0x0392,     0x0393,     0x0394,     0x0395,     0x0396,     0x0397,
    0x0398, 0x0399,     0x039A,     0x039B,     0x039C,     0x039D,     0x039E,     0x039F,     0x03A0,
    0x03A1, kUndefined, 0x03A3,     0x03A4,     0x03A5,     0x03A6,     0x03A7,     0x03A8,     0x03A9,
    0x03AA, 0x03AB,     0x03AC,     0x03AD,     0x03AE,     0x03AF,     0x03B0,     0x03B1,     0x03B2,
    0x03B3, 0x03B4,     0x03B5,     0x03B6,     0x03B7,     0x03B8,     0x03B9,     0x03BA,     0x03BB,
    0x03BC, 0x03BD,     0x03BE,     0x03BF,     0x03C0,     0x03C1,     0x03C2,     0x03C3,     0x03C4,
    0x03C5, 0x03C6,     0x03C7,     0x03C8,     0x03C9,     0x03CA,     0x03CB,     0x03CC,     0x03CD,
    0x03CE, kUndefined,
};

} // namespace

QString decodeWindows1253(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes below 0x80 are taken as their own code. Byte 0x80 + i reads table entry i, and
        // unassigned bytes give U+FFFD.
        out += QChar(b < 0x80 ? char16_t(b) : kWin1253[b - 0x80]);
    }
    return out;
}

namespace {

// The code page's byte for u, or nothing.
std::optional<char> windows1253Byte(char16_t u)
{
    if (u < 0x80)
        return char(u);
    for (int i = 0; i < 128; ++i)
        if (kWin1253[i] == u && u != kUndefined)
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace

QByteArray encodeWindows1253(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out += windows1253Byte(c.unicode()).value_or('?');
    return out;
}

bool isWindows1253Text(const QString& text)
{
    // Empty text gives true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return windows1253Byte(c.unicode()).has_value(); });
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // CR, LF and CRLF each end one line, so "a\r\n\nb" gives "a", "", "b".
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A trailing terminator adds no empty line: "a\n" gives just "a", and empty text gives an
    // empty list.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace zv::ui
