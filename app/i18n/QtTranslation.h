#pragma once
// Qt's own dialog texts (message-box buttons, file, print and page-setup dialogs, the input
// box) and the messages of our platform layers in the interface language. Qt speaks
// English by itself; the Greek texts come from the translation built into the program
// folder ("translations/qt_el.qm").

#include <QString>

namespace zv::app {

// The translation file of a language in the program folder; empty for English and for an
// unknown language.
QString QtTranslationPath(const QString& programFolder, int lcid);

// Replaces the installed translation by the language's, and makes the language Qt's default
// locale, in which it names file types (the pickers' and the file dialogs' type column);
// false when the language needs a translation and it cannot be read (Qt's English texts
// then show).
bool UseQtTranslation(const QString& programFolder, int lcid);

} // namespace zv::app
