#pragma once
// How a translated value reaches a component: per class and property path. A class
// that declares a Qt property with the exact name of the path (the component library's
// Hint, for instance) is written through it; otherwise the applier registered for the
// nearest class of the component's class chain is used. Indices in a path are matched
// as a whole: an applier for "Panels[].Text" serves "Panels[0].Text", "Panels[1].Text"...
//
// Built in: Caption (window title, tab text of a page, button, label, group box, action
// and menu text), Caption.Text and Text (label, button, line edit), Hint (tool tip of
// widgets and actions), Title (window title), Items.Strings (combo box and list widget
// items, the current item and the item data kept) and Panels[].Text (the status bar's
// labels in the order they were added).

#include "platform/i18n/Localizer.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zv::i18n {

// Sets the value on the component (path is the full property path); false when the
// value's kind does not suit the property.
using PropertyApplier = std::function<bool(QObject& component, const QString& path, const TextValue& value)>;

// Registers (or replaces) the applier of a class (its Qt class name) and property path.
void RegisterPropertyApplier(const QString& className, const QString& path, PropertyApplier applier);

// Applies the value; false when no applier fits the component and path, or the value's
// kind does not suit it.
bool ApplyProperty(QObject& component, const QString& path, const TextValue& value);

// The index of a path's first "[n]", or -1.
int pathIndex(const QString& path);

} // namespace zv::i18n
