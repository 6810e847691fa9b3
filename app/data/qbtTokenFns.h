#pragma once
// Splitting text at a one-character separator, with 1-based positions. SplitTokens treats
// a run of separators as one; GetToken counts every field, empty ones included.

#include "platform/ui/Exception.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace zv::app {

class TokenError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

// Reads the piece that starts at or after position (1-based) and moves position past the
// separator that ends it, or to the text's length + 2 when it runs to the end. When only
// separators are left, token is empty and position stops just beyond the text.
void NextToken(const QString& text, QChar separator, qsizetype& position, QString& token);

// Appends the pieces of text to list (not emptied first).
void SplitTokens(const QString& text, QChar separator, QStringList& list);

// Field n (1-based) of text; raises TokenError "Token requested was not found".
QString GetToken(const QString& text, qsizetype n, QChar separator);

} // namespace zv::app
