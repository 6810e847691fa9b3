#pragma once

#include <QString>

#include <optional>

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

// The engine's modal text-search dialog; nothing when cancelled.
std::optional<SearchRequest> askSearchText(QWidget* parent, const SearchDialogTexts& texts);

// Whether needle occurs inside one of the texts; case is folded (Greek included) unless matchCase.
bool textsContain(const QStringList& texts, const QString& needle, bool matchCase);

} // namespace zv::reports
