/*
 * Splits text at one separator using 1-based positions; SplitTokens drives NextToken, while
 * GetToken counts fields on its own.
 */
#include "app/data/qbtTokenFns.h"

namespace zv::app {

void NextToken(const QString& text, QChar separator, qsizetype& position, QString& token)
{
    token.clear();
    const qsizetype length = text.size();
    while (position >= 1 && position <= length && text[position - 1] == separator)
        ++position;
    if (position < 1 || position > length)
        return;
    const qsizetype end = text.indexOf(separator, position - 1); // 0-based, or -1
    if (end < 0) {
        token = text.mid(position - 1);
        position = length + 2;
    } else {
        token = text.mid(position - 1, end - (position - 1));
        // The separator at 0-based end is 1-based end + 1, so the next piece starts at end + 2:
        // "a;;b" read from 1 gives "a" and position 3.
        position = end + 2;
    }
}

void SplitTokens(const QString& text, QChar separator, QStringList& list)
{
    QString token;
    for (qsizetype position = 1; position <= text.size();) {
        NextToken(text, separator, position, token);
        list.append(token);
    }
}

QString GetToken(const QString& text, qsizetype n, QChar separator)
{
    qsizetype count = 0;
    QString field;
    for (const QChar c : text) {
        if (c == separator) {
            if (++count == n)
                return field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The text after the last separator is the final field, so "a||b" has fields "a", "", "b"; an
    // n below 1 never matches.
    if (++count == n)
        return field;
    throw TokenError("Token requested was not found");
}

} // namespace zv::app
