#pragma once
// The text of a colour-list item and of a favourites line: one or more groups written
// "%s;%d@" (name, ";", the colour in signed decimal, "@"), nothing before, between or after
// them. Catalogue and favourites items hold one group, combination items one per colour.
//
// The format has no escape, so a group ends at the first "@" that follows ";" and a decimal
// integer: a name may then hold ";" and "@" of its own. For names without them this is the
// plain reading of the format.

#include "app/data/ColorInfo.h"

#include <QList>
#include <QString>

#include <optional>

namespace zv::app {

struct SwatchGroup {
    QString Name;
    TColorValue Color = 0;
};

QString SwatchItemText(const QString& name, TColorValue color);
QString SwatchItemText(const QList<SwatchGroup>& groups);

// Reads the group that starts at the 1-based position from (0 or less counts as 1) and
// returns the position just after its "@", or 0 when no group follows (name and color keep
// their values then).
int ParseSwatchGroup(const QString& text, int from, QString& name, TColorValue& color);

// The number of groups that successive ParseSwatchGroup calls read from position 1.
int CountSwatchGroups(const QString& text);

// Every group of text, in order.
QList<SwatchGroup> SwatchGroups(const QString& text);

// The groups of a text that is nothing but groups, at least one; nothing otherwise. Lines
// from outside (a project's favourites) are taken only when they pass this.
std::optional<QList<SwatchGroup>> ParseSwatchItem(const QString& text);

// The item text of a catalogue or combination row (catalogue indices joined by ";"): one
// group per index that names an element of colorInfo; an index outside it, such as the -1
// of a combination colour the catalogue lacks, and a piece that is no integer, are left out.
QString SwatchItemTextOfRow(const QString& row, const TqbtColorInfo& colorInfo);

} // namespace zv::app
