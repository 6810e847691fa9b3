/*
 * Checks the text form of swatches, where each group is written as name;colour@. ParseSwatchGroup
 * reads one group from a position and returns where the next one begins. ParseSwatchItem accepts
 * only text made wholly of complete groups. SwatchItemTextOfRow builds the text from a row of
 * indexes into a colour table, and ToQColor and FromQColor convert colours stored with red in the
 * low byte.
 */
#include "app/data/SwatchText.h"

#include <gtest/gtest.h>

using namespace zv::app;

TEST(SwatchText, ParseGroupByGroup)
{
    const QString text = "A;1@B;2@";
    QString name = "none";
    TColorValue color = 7;
    // Positions count from 1, so reading "A;1@" from 1 returns 5. From 9 or 40, which are past the
    // end, the call returns 0 and leaves name and colour as the previous step left them. From 0 or
    // -3 it reads from the start.
    struct Step {
        int from;
        int next;
        const char* name;
        TColorValue color;
    } const steps[] = {
        {1, 5, "A", 1}, {5, 9, "B", 2}, {9, 0, "B", 2}, {0, 5, "A", 1}, {-3, 5, "A", 1}, {40, 0, "A", 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(ParseSwatchGroup(text, s.from, name, color), s.next) << s.from;
        EXPECT_EQ(name, s.name) << s.from;
        EXPECT_EQ(color, s.color) << s.from;
    }
    EXPECT_EQ(CountSwatchGroups(""), 0);
    EXPECT_EQ(CountSwatchGroups("A;1@B;2@C;3@"), 3);
    EXPECT_EQ(SwatchItemText(QString::fromUtf8("Λευκό"), 16777215), QString::fromUtf8("Λευκό;16777215@"));
}

TEST(SwatchText, NamesHoldingTheSeparatorsKeepTheirGroups)
{
    // Separators inside names must not split a group, whether the text is counted or parsed.
    const QList<SwatchGroup> groups = {{"a;b", 5}, {"x@y", -1}, {"", 0}, {"@;@", 255}};
    const QString text = SwatchItemText(groups);
    EXPECT_EQ(CountSwatchGroups(text), 4);
    const QList<SwatchGroup> back = SwatchGroups(text);
    ASSERT_EQ(back.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back[i].Name, groups[i].Name);
        EXPECT_EQ(back[i].Color, groups[i].Color);
    }
}

TEST(SwatchText, OnlyCompleteItemsParse)
{
    // Both ends of the 32-bit signed range parse. A number beyond that range, a '+' sign or a
    // non-ASCII digit is refused, and so is a missing or empty number.
    struct Case {
        const char* text;
        int groups; // -1: refused
    } const cases[] = {
        {"CL 01;255@", 1},
        {"A;1@B;-2@", 2},
        {";0@", 1},
        {"", -1},
        {"CL 01", -1},
        {"A;1@tail", -1},
        {"A;x@", -1},
        {"A;@", -1},
        {"A;99999999999@", -1},
        {"A;2147483647@", 1},
        {"A;-2147483648@", 1},
        {"A;2147483648@", -1},
        {"A;1", -1},
        {"A;+1@", -1},
        {"A;١@", -1},
    };
    for (const Case& c : cases) {
        const auto groups = ParseSwatchItem(QString::fromUtf8(c.text));
        EXPECT_EQ(groups ? int(groups->size()) : -1, c.groups) << c.text;
    }
}

TEST(SwatchText, RowsNeverReadOutsideTheColourView)
{
    const TqbtColorInfo info = {{"CL 01", 0x0000FF}, {"905-A", 0x00FF00}, {QString::fromUtf8("Λευκό"), 0xFFFFFF}};
    // Groups come out in the row's order. An index that is negative, past the end of the table or
    // not a number is skipped, so "1;-1;3" gives only entry 1.
    struct Case {
        const char* row;
        const char* text;
    } const cases[] = {
        {"0", "CL 01;255@"},
        {"2;0;1", "Λευκό;16777215@CL 01;255@905-A;65280@"},
        {"-1;1", "905-A;65280@"},
        {"1;-1;3", "905-A;65280@"},
        {"-1", ""},
        {"x;0", "CL 01;255@"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwatchItemTextOfRow(c.row, info), QString::fromUtf8(c.text)) << c.row;
    EXPECT_EQ(SwatchItemTextOfRow("0", {}), "");
}

TEST(ColorInfo, StoredColoursHaveRedInTheLowByte)
{
    // In 0x0080FF the low byte 0xFF is red and 0x80 is green, which gives QColor(255, 128, 0).
    EXPECT_EQ(ToQColor(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(ToQColor(16777215), QColor(Qt::white));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_EQ(FromQColor(ToQColor(0x123456)), 0x123456);
}
