/*
 * Checks the token helpers against tables. SplitTokens appends the pieces of a text to a list, and
 * NextToken reads the piece at a 1-based position and moves the position on. GetToken returns the
 * n-th field or raises TokenError.
 */
#include "app/data/qbtTokenFns.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zv::app;

TEST(SplitTokens, Table)
{
    // Runs of separators act as one, so "a;;b" gives two pieces. Yet "a;;" ends with an empty
    // piece while "a;" does not.
    struct Case {
        const char* text;
        QStringList pieces;
    } const cases[] = {
        {"a;;b", {"a", "b"}},
        {";a", {"a"}},
        {"a;", {"a"}},
        {"a;;", {"a", ""}},
        {";", {""}},
        {";;", {""}},
        {"", {}},
        {" a ; b ", {" a ", " b "}},
        {"a;b;;;c;;", {"a", "b", "c", ""}},
    };
    for (const Case& c : cases) {
        QStringList list;
        SplitTokens(QString::fromUtf8(c.text), ';', list);
        EXPECT_EQ(list, c.pieces) << c.text;
    }
}

TEST(SplitTokens, AppendsToWhatTheListHolds)
{
    QStringList list{"kept"};
    SplitTokens("x;y", ';', list);
    EXPECT_EQ(list, QStringList({"kept", "x", "y"}));
}

TEST(NextToken, PositionAfterEachPiece)
{
    // Positions count from 1. After the last piece the position lands two past the end of the
    // text, so "ab;cd" read from 4 gives "cd" and 7.
    struct Case {
        const char* text;
        qsizetype from;
        const char* token;
        qsizetype position;
    } const cases[] = {
        {"ab;cd", 1, "ab", 4}, {"ab;cd", 4, "cd", 7}, {";;x", 1, "x", 5},
        {"a;;", 3, "", 4},     {"", 1, "", 1},        {"abc", 2, "bc", 5},
    };
    for (const Case& c : cases) {
        qsizetype position = c.from;
        QString token = "stale";
        NextToken(QString::fromUtf8(c.text), ';', position, token);
        EXPECT_EQ(token, QString::fromUtf8(c.token)) << c.text << " from " << c.from;
        EXPECT_EQ(position, c.position) << c.text << " from " << c.from;
    }
}

TEST(GetToken, Table)
{
    // Fields count from 1 and empty fields count too, so "" holds one empty field. A field number
    // of 0, a negative number or one past the last field raises.
    struct Case {
        const char* text;
        qsizetype n;
        std::optional<QString> field; // nothing: raises
    } const cases[] = {
        {"a|b|c", 1, "a"}, {"a|b|c", 2, "b"}, {"a|b|c", 3, "c"},   {"a|b|c", 4, {}}, {"a|b|c", 0, {}},
        {"a|b|c", -1, {}}, {"a||c", 2, ""},   {"|a", 1, ""},       {"a|", 2, ""},    {"a|", 3, {}},
        {"", 1, ""},       {"", 2, {}},       {" x |y", 1, " x "},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.field) {
            EXPECT_EQ(GetToken(text, c.n, '|'), *c.field) << c.text << " field " << c.n;
        } else {
            try {
                GetToken(text, c.n, '|');
                ADD_FAILURE() << c.text << " field " << c.n << " did not raise";
            } catch (const TokenError& e) {
                EXPECT_STREQ(e.what(), "Token requested was not found");
            }
        }
    }
}
