/*
 * Tests the text helpers. format fills a printf-like pattern from typed arguments: precision pads
 * digits, width pads with spaces, %- aligns left, %f gives two decimals by default and %x gives
 * upper-case hex. A missing, mismatched or unknown conversion raises FormatError. The ASCII case
 * helpers leave every non-ASCII letter alone. Windows-1253 decoding is checked byte by byte
 * against the C library's iconv converter, along with the encoding round trip. splitLines is
 * checked against a table of line-break cases.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace zv::ui;

TEST(Format, Table)
{
    struct Case {
        const char* pattern;
        std::initializer_list<FormatArg> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%s", {"abc"}, "abc"},
        {"%d", {42}, "42"},
        {"%d", {-7}, "-7"},
        {"%.4d", {7}, "0007"},
        {"%.4d", {-7}, "-0007"},
        {"%.4d", {123456}, "123456"},
        {"si%.10d.qbt", {12}, "si0000000012.qbt"},
        {"%3.3d", {5}, "005"},
        {"%5d|%-5d|", {12, 12}, "   12|12   |"},
        {"%.2f", {3.14159}, "3.14"},
        {"%f", {2.0}, "2.00"},
        {"%.2s", {"abc"}, "ab"},
        {"%szv%.4d.bpl", {"/opt/zv/", 9}, "/opt/zv/zv0009.bpl"},
        {"100%%", {}, "100%"},
        {"%x", {255}, "FF"},
    };
    // Streaming the pattern into the failure message names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
    // The minimum qint64 has no positive counterpart, so this checks that the sign and digits are
    // produced without negating past the range.
    EXPECT_EQ(format("%d", {std::numeric_limits<qint64>::min()}), "-9223372036854775808");
}

TEST(Format, BadPatternsRaise)
{
    EXPECT_THROW(format("%d", {}), FormatError);
    EXPECT_THROW(format("%d", {"text"}), FormatError);
    EXPECT_THROW(format("%s", {1}), FormatError);
    EXPECT_THROW(format("%q", {1}), FormatError);
    EXPECT_THROW(format("50%", {}), FormatError);
}

TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(asciiUpper(QString::fromUtf8("/ik-αβγ-é")), QString::fromUtf8("/IK-αβγ-é"));
    EXPECT_EQ(asciiLower(QString::fromUtf8("CT.QDB-ΑΒΓ")), QString::fromUtf8("ct.qdb-ΑΒΓ"));
    EXPECT_TRUE(asciiSameText("CT.qdb", "ct.QDB"));
    EXPECT_FALSE(asciiSameText(QString::fromUtf8("αβγ"), QString::fromUtf8("ΑΒΓ")));
    EXPECT_FALSE(asciiSameText("ab", "abc"));
    EXPECT_LT(asciiCompareText("abc", "ABD"), 0);
    EXPECT_GT(asciiCompareText("b", "A"), 0);
    EXPECT_LT(asciiCompareText("ab", "AB_"), 0);
    EXPECT_EQ(asciiCompareText("", ""), 0);
}

namespace {

// glibc's own CP1253 converter serves as the reference.
QString iconvDecode(unsigned char byte, bool* defined)
{
    // iconv_open returns iconv_t(-1) when the C library has no converter for this pair, and the
    // empty result then tells the caller to skip.
    iconv_t cd = iconv_open("UTF-16LE", "CP1253");
    if (cd == iconv_t(-1))
        return {};
    char in[1] = {char(byte)};
    char16_t out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    // Both counts are in bytes. The output holds several UTF-16 units, but only the first is
    // returned.
    size_t inLeft = 1, outLeft = sizeof out;
    *defined = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1);
    iconv_close(cd);
    return *defined ? QString(QChar(out[0])) : QString();
}

} // namespace

TEST(Windows1253, MatchesReferenceAndRoundTrips)
{
    bool defined = false;
    // 'A' exists in every code page, so an empty result here can only mean the converter is
    // missing.
    if (iconvDecode('A', &defined).isEmpty())
        GTEST_SKIP() << "no CP1253 converter in this C library";
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString ours = decodeWindows1253(one);
        const QString ref = iconvDecode(static_cast<unsigned char>(b), &defined);
        // Bytes the reference defines must decode alike and encode back to the same byte. Bytes it
        // leaves undefined must decode to U+FFFD.
        if (defined) {
            EXPECT_EQ(ours, ref) << "byte " << b;
            EXPECT_EQ(encodeWindows1253(ours), one) << "byte " << b;
        } else {
            EXPECT_EQ(ours, QString(QChar(0xFFFD))) << "byte " << b;
        }
    }
    // Each Greek letter of the word encodes to exactly one byte.
    EXPECT_EQ(encodeWindows1253(QString::fromUtf8("Σαλόνι")).toHex(), "d3e1ebfcede9");
    // A character the code page lacks becomes '?', while the euro sign has a byte of its own.
    EXPECT_EQ(encodeWindows1253(QString::fromUtf8("ж€")), QByteArray("?\x80"));
}

TEST(Windows1253, TellsWhetherATextFitsTheCodePage)
{
    EXPECT_TRUE(isWindows1253Text(QString::fromUtf8("Τοίχος σαλονιού? € ΐ")));
    EXPECT_TRUE(isWindows1253Text(QString()));
    for (const char* outside : {"ж", "ő", "\xEF\xBF\xBD", "\xF0\x9F\x8E\xA8", "Ή\xE2\x80\x8B"})
        EXPECT_FALSE(isWindows1253Text(QString::fromUtf8(outside))) << outside;
}

TEST(SplitLines, PlatformRules)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    // From the cases: "\r\n" counts as one break and a lone "\r" or "\n" as one. A final break
    // adds no empty line, but "\n\r" is two breaks, so it yields an empty line in between.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}
