#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace zv::reports {

struct SearchDialogTexts {
    QString title;
    QString label;
    QString matchCase;
    QString find;
    QString cancel;
};

struct SearchRequest {
    QString text;
    bool matchCase = false;
};

// The engine's modal text-search dialog; nothing when cancelled. prepare sees the dialog,
// built, before it is shown (the program makes its title show whole).
std::optional<SearchRequest> askSearchText(QWidget* parent, const SearchDialogTexts& texts,
                                           const std::function<void(QDialog&)>& prepare = {});

// Whether needle occurs inside one of the texts; case is folded (Greek included) unless matchCase.
bool textsContain(const QStringList& texts, const QString& needle, bool matchCase);

} // namespace zv::reports
