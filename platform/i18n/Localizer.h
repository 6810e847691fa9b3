#pragma once
// Translation of a running user interface between the languages of one set of
// translation data. The data holds a language table and, per language, the string
// resources (by id) and the form texts (form name -> component name -> property path).
// Switching retranslates every live registered form and every string resource at
// once, on the calling thread, then fires the language-switched handler once.
//
// A form takes part by registering its root widget under its form name. Its components
// are found by object name below the root (not inside other registered forms, such as
// an embedded frame); each property is set through the applier registered for the
// component's class and the property path (see PropertyAppliers.h). Properties that the
// form's own code fills at run time are left alone; the form's refill hook runs after its
// texts have been set so that the code can fill them again.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

namespace zv::i18n {

using LocaleId = int;

// The value of a form text: a text, a string list, an integer or a real number.
using TextValue = std::variant<QString, QStringList, qint64, double>;

struct Language {
    LocaleId id = 0;
    bool native = false;
    QString englishName;
    QString nativeName;
};

struct StringResource {
    QString module;
    int id = 0;
    QString identifier;
    QString text;
};

struct FormText {
    QString form;
    QString component; // empty for the form itself
    QString property;  // a property path: Caption, Hint, Items.Strings, Panels[1].Text...
    TextValue value;
};

// One language's complete set of values.
struct LanguageBlock {
    Language language;
    QList<StringResource> strings;
    QList<FormText> formTexts;
};

// The language table is the order of the blocks.
using TranslationData = QList<LanguageBlock>;

// What a form tells the localizer when it registers.
struct FormBinding {
    QString formName;
    // (component, property) pairs that the form's code fills; component empty for the form.
    QSet<std::pair<QString, QString>> codeFilled;
    // Runs after every switch, once the form's texts are set.
    std::function<void()> refill;
};

class Localizer {
public:
    Localizer();
    ~Localizer();
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    // Takes the translation data; the current language becomes the native one (the
    // texts the forms are built with). A second call does nothing.
    void Initialize(const TranslationData& data);

    // The language marked native, 0 when none is.
    LocaleId NativeLanguage() const;
    int LanguageCount() const { return int(languages_.size()); }
    LocaleId LanguageId(int index) const;
    const Language& LanguageAt(int index) const;
    LocaleId CurrentLanguage() const { return current_; }

    // Retranslates every live registered form and every string resource into the
    // language, refreshes the application title, then fires the switched handler once.
    // What one form's translation or refill raises goes to the error handler and the
    // other forms are still translated. A language that the data does not list changes
    // nothing and returns false.
    bool SwitchTo(LocaleId language);

    // The one language-switched handler (an empty one removes it). A handler set with an
    // owner lives no longer than the owner: it is never called once the owner is gone.
    void SetLanguageSwitched(std::function<void()> handler, QObject* owner = nullptr);
    // Removes the handler if owner set it (another owner's handler stays).
    void RemoveLanguageSwitched(const QObject* owner);

    // The current language's text of a string resource; the native text when the
    // current language lacks it; nothing for an id no language has.
    std::optional<QString> FindString(int id) const;
    // The value of a form text in the current language (native as fallback).
    std::optional<TextValue> FindFormText(const QString& form, const QString& component, const QString& property) const;
    // The same in a given language, without fallback (for checking the data).
    std::optional<QString> FindString(LocaleId language, int id) const;
    std::optional<TextValue> FindFormText(LocaleId language, const QString& form, const QString& component,
                                          const QString& property) const;

    // The application title follows this string resource at every switch.
    void SetApplicationTitleResource(int id);

    // Registers a live form and gives it the current language's texts at once. It takes
    // part in every switch until it is destroyed or unregistered; registering the same
    // root again replaces its binding.
    void RegisterForm(QWidget& root, FormBinding binding);
    void UnregisterForm(QWidget& root);

    // The live registered forms, by form name (a name registered twice lists one root).
    QHash<QString, QWidget*> RegisteredForms() const;
    // The component of a live registered form that a switch gives a form text to (the
    // form's root for an empty name); nullptr when the form or the component is missing.
    QObject* FindComponent(const QString& form, const QString& component) const;

private:
    struct Block {
        Language language;
        QHash<int, QString> strings;
        // form -> texts in the order of the data
        QHash<QString, QList<FormText>> forms;
    };
    struct Registration {
        QPointer<QWidget> root;
        FormBinding binding;
    };

    const Block* blockOf(LocaleId language) const;
    const Block* nativeBlock() const;
    void translate(const Registration& form, const Block& block) const;
    QObject* findComponent(QWidget& root, const QString& name) const;
    bool isRegisteredRoot(const QObject* object) const;
    void pruneDead();
    void applyTitle() const;

    bool initialized_ = false;
    QList<Language> languages_;
    QList<Block> blocks_;
    LocaleId current_ = 0;
    std::function<void()> switched_;
    bool switchedOwned_ = false;
    QPointer<QObject> switchedOwner_;
    std::optional<int> titleResource_;
    QList<Registration> forms_;
};

// The program's one localizer.
Localizer& TheLocalizer();

} // namespace zv::i18n
