/*
 * Holds translated strings and form texts for each language and applies them to registered widget
 * trees. Initialize builds one Block per language, with strings keyed by id and form texts grouped
 * by form name, and selects the native language. Lookups try the current language first and then
 * fall back to the native one. RegisterForm records a root widget with its binding and translates
 * it at once. SwitchTo retranslates every live form, runs their refill hooks, refreshes the
 * application title and calls the switched handler; entries whose root has become null are skipped
 * and pruned.
 */
#include "platform/i18n/Localizer.h"

#include "platform/i18n/PropertyAppliers.h"
#include "platform/ui/Application.h"

namespace zv::i18n {

Localizer::Localizer() = default;

Localizer::~Localizer() = default;

void Localizer::Initialize(const TranslationData& data)
{
    // Only the first call takes effect; data passed later is ignored.
    if (initialized_)
        return;
    initialized_ = true;
    for (const LanguageBlock& source : data) {
        Block block;
        block.language = source.language;
        for (const StringResource& s : source.strings)
            block.strings.insert(s.id, s.text);
        for (const FormText& t : source.formTexts)
            block.forms[t.form].append(t);
        languages_.append(source.language);
        blocks_.append(std::move(block));
    }
    current_ = NativeLanguage();
}

LocaleId Localizer::NativeLanguage() const
{
    for (const Language& language : languages_) {
        if (language.native)
            return language.id;
    }
    // 0 means no language is marked native; nativeBlock and FindFormText test for it.
    return 0;
}

LocaleId Localizer::LanguageId(int index) const
{
    return LanguageAt(index).id;
}

const Language& Localizer::LanguageAt(int index) const
{
    return languages_.at(index);
}

const Localizer::Block* Localizer::blockOf(LocaleId language) const
{
    for (const Block& block : blocks_) {
        if (block.language.id == language)
            return &block;
    }
    return nullptr;
}

const Localizer::Block* Localizer::nativeBlock() const
{
    const LocaleId native = NativeLanguage();
    return native == 0 ? nullptr : blockOf(native);
}

bool Localizer::SwitchTo(LocaleId language)
{
    // For an unknown language the call returns false and leaves current_ and all forms unchanged.
    const Block* block = blockOf(language);
    if (!block)
        return false;
    current_ = language;
    // Pruning before the copy keeps forms whose widgets are gone out of the loop.
    pruneDead();
    // A copy: a refill hook may register or unregister forms.
    const QList<Registration> forms = forms_;
    for (const Registration& form : forms) {
        if (!form.root)
            continue;
        zv::ui::guarded([&] {
            translate(form, *block);
            // The root is tested again because it may have become null while its texts were
            // applied.
            if (form.root && form.binding.refill)
                form.binding.refill();
        });
    }
    applyTitle();
    // A handler registered with an owner whose pointer is now null is dropped rather than called.
    if (switchedOwned_ && !switchedOwner_)
        SetLanguageSwitched({});
    if (switched_) {
        // The handler is copied because it may replace or clear switched_ while it runs.
        const std::function<void()> handler = switched_;
        handler();
    }
    return true;
}

void Localizer::SetLanguageSwitched(std::function<void()> handler, QObject* owner)
{
    switched_ = std::move(handler);
    // An empty handler clears any owner, so RemoveLanguageSwitched then does nothing.
    switchedOwned_ = switched_ && owner;
    switchedOwner_ = switched_ ? owner : nullptr;
}

void Localizer::RemoveLanguageSwitched(const QObject* owner)
{
    // Only a handler registered with this exact owner is removed; a handler without an owner
    // stays.
    if (switchedOwned_ && switchedOwner_ == owner)
        SetLanguageSwitched({});
}

std::optional<QString> Localizer::FindString(int id) const
{
    // Example: if the current language lacks id 7 but the native one has it, the native text is
    // returned.
    if (std::optional<QString> text = FindString(current_, id))
        return text;
    if (const Block* native = nativeBlock()) {
        const auto found = native->strings.constFind(id);
        if (found != native->strings.constEnd())
            return *found;
    }
    return std::nullopt;
}

std::optional<QString> Localizer::FindString(LocaleId language, int id) const
{
    const Block* block = blockOf(language);
    if (!block)
        return std::nullopt;
    const auto found = block->strings.constFind(id);
    if (found == block->strings.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<TextValue> Localizer::FindFormText(const QString& form, const QString& component,
                                                 const QString& property) const
{
    if (std::optional<TextValue> value = FindFormText(current_, form, component, property))
        return value;
    const LocaleId native = NativeLanguage();
    return native == 0 ? std::nullopt : FindFormText(native, form, component, property);
}

std::optional<TextValue> Localizer::FindFormText(LocaleId language, const QString& form, const QString& component,
                                                 const QString& property) const
{
    const Block* block = blockOf(language);
    if (!block)
        return std::nullopt;
    // value() yields an empty list for an unknown form, which ends in nullopt.
    for (const FormText& text : block->forms.value(form)) {
        if (text.component == component && text.property == property)
            return text.value;
    }
    return std::nullopt;
}

void Localizer::SetApplicationTitleResource(int id)
{
    titleResource_ = id;
    applyTitle();
}

void Localizer::applyTitle() const
{
    if (!titleResource_)
        return;
    // A title found in neither the current nor the native language leaves the application title
    // unchanged.
    if (std::optional<QString> title = FindString(*titleResource_))
        zv::ui::SetApplicationTitle(*title);
}

void Localizer::RegisterForm(QWidget& root, FormBinding binding)
{
    pruneDead();
    Registration* entry = nullptr;
    for (Registration& form : forms_) {
        if (form.root == &root)
            entry = &form;
    }
    if (!entry) {
        forms_.append(Registration{&root, {}});
        // The pointer into forms_ is used only before forms_ changes again.
        entry = &forms_.back();
    }
    // Registering the same root again replaces its binding but keeps its place in the order.
    entry->binding = std::move(binding);
    // Only the current language's texts are applied here, with no native fallback.
    if (const Block* block = blockOf(current_))
        translate(*entry, *block);
}

void Localizer::UnregisterForm(QWidget& root)
{
    // Entries whose root is gone are removed along with this one.
    forms_.removeIf([&](const Registration& form) { return !form.root || form.root == &root; });
}

QHash<QString, QWidget*> Localizer::RegisteredForms() const
{
    QHash<QString, QWidget*> forms;
    for (const Registration& form : forms_)
        if (form.root)
            forms.insert(form.binding.formName, form.root.data());
    return forms;
}

QObject* Localizer::FindComponent(const QString& form, const QString& component) const
{
    QWidget* root = RegisteredForms().value(form);
    // An empty component name stands for the form root itself.
    if (!root || component.isEmpty())
        return root;
    return findComponent(*root, component);
}

void Localizer::pruneDead()
{
    forms_.removeIf([](const Registration& form) { return !form.root; });
}

bool Localizer::isRegisteredRoot(const QObject* object) const
{
    for (const Registration& form : forms_) {
        if (form.root == object)
            return true;
    }
    return false;
}

QObject* Localizer::findComponent(QWidget& root, const QString& name) const
{
    // Breadth first, so that a form's own component wins over a deeper namesake; the
    // components of an embedded registered form belong to that form.
    QList<QObject*> level{&root};
    while (!level.isEmpty()) {
        QList<QObject*> next;
        for (QObject* parent : level) {
            for (QObject* child : parent->children()) {
                // A registered root is skipped together with its whole subtree.
                if (isRegisteredRoot(child))
                    continue;
                if (child->objectName() == name)
                    return child;
                next.append(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

void Localizer::translate(const Registration& form, const Block& block) const
{
    const auto texts = block.forms.constFind(form.binding.formName);
    if (texts == block.forms.constEnd())
        return;
    for (const FormText& text : *texts) {
        // Stops once the root has become null.
        if (!form.root)
            return;
        // Pairs listed in codeFilled are left alone, since code fills them in.
        if (form.binding.codeFilled.contains({text.component, text.property}))
            continue;
        QObject* target = text.component.isEmpty() ? form.root.data() : findComponent(*form.root, text.component);
        if (target)
            ApplyProperty(*target, text.property, text.value);
    }
}

Localizer& TheLocalizer()
{
    // The instance is created on the first call, and there is one per process.
    static Localizer instance;
    return instance;
}

} // namespace zv::i18n
