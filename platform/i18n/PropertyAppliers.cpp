/*
 * Sends a translated value to a component through a setter chosen by class and property path.
 * ApplyProperty walks the component's meta-object chain from its own class upward. At each class
 * it first tries a Qt property that this class itself declares under exactly the path's name. It
 * then tries an applier registered under that class's name and the path pattern, where indices are
 * collapsed to "[]". A failing own property falls through, but the first applier found decides the
 * result, so a subclass's applier shadows its bases'. Appliers live in one registry that is built
 * lazily and seeded with built-ins; RegisterPropertyApplier adds entries to it or replaces them.
 */
#include "platform/i18n/PropertyAppliers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QVariant>

namespace zv::i18n {

namespace {

// Null when the value holds a string list or a number; the text appliers turn that into a false
// result.
const QString* textOf(const TextValue& value)
{
    return std::get_if<QString>(&value);
}

// "Panels[1].Text" -> "Panels[].Text"
QString pathPattern(const QString& path)
{
    // Built once. Every "[digits]" is replaced, not just the first, so "Panels[12].Text" becomes
    // "Panels[].Text".
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    QString pattern = path;
    pattern.replace(index, QStringLiteral("[]"));
    return pattern;
}

// The static_cast holds because each built-in is registered under the Qt class name of its Widget
// type. ApplyProperty only calls an applier for a class that is in the component's own meta-object
// chain.
template <typename Widget, typename Setter> PropertyApplier textApplier(Setter setter)
{
    return [setter](QObject& component, const QString&, const TextValue& value) {
        const QString* text = textOf(value);
        if (!text)
            return false;
        setter(static_cast<Widget&>(component), *text);
        return true;
    };
}

// A page of a tab widget shows its caption as the tab's text.
bool setPageCaption(QWidget& page, const QString& caption)
{
    // A QTabWidget keeps its pages in an inner stack widget, so the page's parent is that stack
    // and the tab widget is its grandparent. Any other widget yields -1 and false, and the Caption
    // applier then falls back to setWindowTitle.
    QWidget* stack = page.parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = tabs ? tabs->indexOf(&page) : -1;
    if (index < 0)
        return false;
    tabs->setTabText(index, caption);
    return true;
}

bool setComboItems(QComboBox& combo, const QStringList& items)
{
    // Signals are blocked so that the form's own handlers do not run while items are replaced.
    // With the same count, texts change in place and the current index and item data stay. With
    // another count the list is rebuilt and the old index is kept only while it is in range:
    // current 3 with 2 new items gives -1.
    const QSignalBlocker quiet(combo);
    if (combo.count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            combo.setItemText(i, items[i]);
        return true;
    }
    const int current = combo.currentIndex();
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(current < items.size() ? current : -1);
    return true;
}

bool setListItems(QListWidget& list, const QStringList& items)
{
    // Same rules as setComboItems, applied to the current row of a list widget.
    const QSignalBlocker quiet(list);
    if (list.count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            list.item(i)->setText(items[i]);
        return true;
    }
    const int current = list.currentRow();
    list.clear();
    list.addItems(items);
    list.setCurrentRow(current < items.size() ? current : -1);
    return true;
}

// Keyed by (Qt class name, path pattern), so one applier serves every index of an indexed path.
class Registry {
public:
    Registry() { addBuiltIns(); }

    void add(const QString& className, const QString& pattern, PropertyApplier applier)
    {
        // insert overwrites an existing key, so a later registration replaces a built-in.
        appliers_.insert({className, pattern}, std::move(applier));
    }

    const PropertyApplier* find(const QString& className, const QString& pattern) const
    {
        const auto found = appliers_.constFind({className, pattern});
        return found == appliers_.constEnd() ? nullptr : &*found;
    }

private:
    void addBuiltIns()
    {
        const auto caption = QStringLiteral("Caption");
        const auto captionText = QStringLiteral("Caption.Text");
        const auto text = QStringLiteral("Text");

        // A window always gets a window title; isWindow short-circuits, so setPageCaption is never
        // tried for it. A child widget that is a tab page gets its tab text instead.
        add(QStringLiteral("QWidget"), caption, textApplier<QWidget>([](QWidget& w, const QString& t) {
                if (w.isWindow() || !setPageCaption(w, t))
                    w.setWindowTitle(t);
            }));
        add(QStringLiteral("QWidget"), QStringLiteral("Title"),
            textApplier<QWidget>([](QWidget& w, const QString& t) { w.setWindowTitle(t); }));
        add(QStringLiteral("QWidget"), QStringLiteral("Hint"),
            textApplier<QWidget>([](QWidget& w, const QString& t) { w.setToolTip(t); }));
        add(QStringLiteral("QAction"), QStringLiteral("Hint"),
            textApplier<QAction>([](QAction& a, const QString& t) { a.setToolTip(t); }));
        add(QStringLiteral("QAction"), caption,
            textApplier<QAction>([](QAction& a, const QString& t) { a.setText(t); }));
        add(QStringLiteral("QMenu"), caption, textApplier<QMenu>([](QMenu& m, const QString& t) { m.setTitle(t); }));
        add(QStringLiteral("QGroupBox"), caption,
            textApplier<QGroupBox>([](QGroupBox& g, const QString& t) { g.setTitle(t); }));
        // These three paths share one setter for buttons and labels. A QPushButton meets the
        // QAbstractButton entry before QWidget's Caption.
        for (const QString& path : {caption, captionText, text}) {
            add(QStringLiteral("QAbstractButton"), path,
                textApplier<QAbstractButton>([](QAbstractButton& b, const QString& t) { b.setText(t); }));
            add(QStringLiteral("QLabel"), path, textApplier<QLabel>([](QLabel& l, const QString& t) { l.setText(t); }));
        }
        add(QStringLiteral("QLineEdit"), text,
            textApplier<QLineEdit>([](QLineEdit& e, const QString& t) { e.setText(t); }));

        const auto items = QStringLiteral("Items.Strings");
        add(QStringLiteral("QComboBox"), items, [](QObject& c, const QString&, const TextValue& v) {
            const auto* list = std::get_if<QStringList>(&v);
            return list && setComboItems(static_cast<QComboBox&>(c), *list);
        });
        add(QStringLiteral("QListWidget"), items, [](QObject& c, const QString&, const TextValue& v) {
            const auto* list = std::get_if<QStringList>(&v);
            return list && setListItems(static_cast<QListWidget&>(c), *list);
        });
        // The panels are the status bar's direct QLabel children in child order. "Panels[1].Text"
        // sets the second label; an index past the last label, or a non-text value, gives false.
        add(QStringLiteral("QStatusBar"), QStringLiteral("Panels[].Text"),
            [](QObject& c, const QString& path, const TextValue& v) {
                const QString* t = textOf(v);
                const QList<QLabel*> panels = c.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
                const int index = pathIndex(path);
                if (!t || index < 0 || index >= panels.size())
                    return false;
                panels[index]->setText(*t);
                return true;
            });
    }

    QHash<std::pair<QString, QString>, PropertyApplier> appliers_;
};

Registry& registry()
{
    // A function-local static is built on first use, so the built-ins exist before any
    // RegisterPropertyApplier call.
    static Registry instance;
    return instance;
}

QVariant toVariant(const TextValue& value)
{
    // Wraps whichever alternative is held: QString, QStringList, qint64 or double.
    return std::visit([](const auto& v) { return QVariant::fromValue(v); }, value);
}

// A Qt property of exactly the path's name, declared by this class itself.
bool setOwnProperty(QObject& component, const QMetaObject& cls, const QString& path, const TextValue& value)
{
    // indexOfProperty gives -1 for an unknown name and an index below propertyOffset for an
    // inherited property. Both fail the check, so an inherited property is only tried once the
    // walk reaches its declaring class.
    const int index = cls.indexOfProperty(path.toLatin1().constData());
    if (index < cls.propertyOffset())
        return false;
    QMetaProperty property = cls.property(index);
    QVariant variant = toVariant(value);
    // A read-only property, or a value that QVariant cannot convert to the property's type (qint64
    // 30 converts for an int property), falls through to the applier lookup of the same class.
    if (!property.isWritable() || !variant.convert(property.metaType()))
        return false;
    return property.write(&component, variant);
}

} // namespace

int pathIndex(const QString& path)
{
    // Only the first bracket counts: "Panels[12].Text" gives 12 and "Caption" gives -1.
    static const QRegularExpression index(QStringLiteral("\\[(\\d+)\\]"));
    const QRegularExpressionMatch match = index.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void RegisterPropertyApplier(const QString& className, const QString& path, PropertyApplier applier)
{
    // Stored under the pattern, so registering "Panels[3].Text" serves every index.
    registry().add(className, pathPattern(path), std::move(applier));
}

bool ApplyProperty(QObject& component, const QString& path, const TextValue& value)
{
    const QString pattern = pathPattern(path);
    // Example: "Hint" on a QPushButton. QPushButton and QAbstractButton have neither a Hint
    // property nor an applier; QWidget's Hint applier then sets the tool tip.
    for (const QMetaObject* cls = component.metaObject(); cls; cls = cls->superClass()) {
        if (setOwnProperty(component, *cls, path, value))
            return true;
        // Once found, the applier's result is final, even when it is false; base classes are not
        // tried.
        if (const PropertyApplier* applier = registry().find(QString::fromLatin1(cls->className()), pattern))
            return (*applier)(component, path, value);
    }
    return false;
}

} // namespace zv::i18n
