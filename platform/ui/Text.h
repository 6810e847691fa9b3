#pragma once
// Text helpers with the exact rules the stored data and the messages need: formatting,
// ASCII-only case folding, the Windows-1253 code page of stored texts, and line splitting.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>
#include <variant>

namespace zv::ui {

// One argument of format(): an integer, a floating-point value or a string.
class FormatArg {
public:
    FormatArg(int v) : value_(qint64(v)) {}
    FormatArg(qint64 v) : value_(v) {}
    FormatArg(unsigned v) : value_(qint64(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const QString& v) : value_(v) {}
    FormatArg(const char* v) : value_(QString::fromUtf8(v)) {}
    const std::variant<qint64, double, QString>& value() const { return value_; }

private:
    std::variant<qint64, double, QString> value_;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Formats the message patterns: "%" [ "-" ] [ width ] [ "." precision ] type,
// types d (precision = minimum digits, zero-padded), s (precision = maximum length),
// f (precision = decimals, default 2) and x (hexadecimal, upper case); "%%" is a percent
// sign. A missing or mismatched argument raises FormatError.
QString format(const QString& pattern, std::initializer_list<FormatArg> args);

// Upper-/lower-casing and comparison that touch only ASCII a-z; everything else
// (Greek included) compares exactly.
QString asciiUpper(const QString& s);
QString asciiLower(const QString& s);
bool asciiSameText(const QString& a, const QString& b);
// <0, 0, >0 by UTF-16 code unit order after ASCII folding.
int asciiCompareText(const QString& a, const QString& b);

// Windows-1253 (Greek). Bytes the code page leaves undefined decode to U+FFFD;
// characters it cannot represent encode to '?'.
QString decodeWindows1253(const QByteArray& bytes);
QByteArray encodeWindows1253(const QString& text);
// Whether every character of the text has a byte in the code page.
bool isWindows1253Text(const QString& text);

// Splits a text into lines: CR LF, LF or CR end a line; a final
// terminator adds no empty line; an empty text gives no lines.
QStringList splitLines(const QString& text);

} // namespace zv::ui
