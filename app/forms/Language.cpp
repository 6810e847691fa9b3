/*
 * Keeps the forms' language state in one process-wide LanguageState: the current language id, the
 * windows registered with the notifier, whether the notifier has stopped, and the handler for a
 * switch. StartLanguage resets all of it, so SetLanguageSwitched has to come after it.
 * StopLanguage clears the window list and makes later registrations and removals do nothing.
 */
#include "app/forms/Language.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

namespace zv::app {

namespace {

struct LanguageState {
    int curLcid = LcidGreek;
    QList<zv::ui::Handle> windows;
    bool stopped = false;
    std::function<void()> switched;
};

LanguageState& state()
{
    static LanguageState s;
    return s;
}

} // namespace

QString ResText(int id)
{
    // A fixed table: an id that is not listed gives an empty string, and the %s marks are left for
    // the caller to fill in.
    static const QHash<int, QString> texts = {
        {StrApplicationTitle, QStringLiteral("ZEPRA Viewer")},
        {StrZEPRAViewerManualFile, QStringLiteral("ZEPRA_viewer_gr.pdf")},
        {StrMsgNoHelpFileOpen, QStringLiteral("Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας.")},
        {StrMsgNoExtensionAssociationFound,
         QStringLiteral("Δεν βρέθηκε αντιστοίχηση των αρχείων με επέκταση %s με το ZEPRA Viewer. Αν επιθυμείται να "
                        "αντιστοιχήσετε την επέκταση %s με το ZEPRA Viewer πατήστε Ναι αλλιώς πατήστε Όχι.")},
        {StrMsgCouldNotAssociateExtension,
         QStringLiteral("Δεν κατέστη δυνατή η αντιστοίχηση της επέκτασης %s. Παρακαλώ τρέξτε το πρόγραμμα με "
                        "δικαιώματα διαχειριστή.")},
        {StrScreenSaverFile, QStringLiteral("screen-saver.current.swf")},
        {StrMsgProjectNotSavedWarning,
         QStringLiteral("Έχετε ήδη επεξεργαστεί ένα έργο. Αν συνεχίσετε θα χαθούν όλες οι αλλαγές σας. Θέλετε να "
                        "συνεχίσετε με την επιλογή σας;")},
        {StrSaveProjectFilter, QStringLiteral("Αρχείο έργου ZEPRA Viewer(*.zprj)|*.zprj")},
    };
    return texts.value(id);
}

void StartLanguage(const std::function<std::optional<QString>()>&)
{
    // The defaults are LcidGreek, no windows, not stopped and no switched handler.
    state() = LanguageState{};
}

void StopLanguage()
{
    state().windows.clear();
    state().stopped = true;
}

int CurLCID()
{
    return state().curLcid;
}

void RegisterLocaleWindow(zv::ui::Handle window)
{
    // A window registered twice is kept only once.
    if (!state().stopped && !state().windows.contains(window))
        state().windows.append(window);
}

void UnregisterLocaleWindow(zv::ui::Handle window)
{
    if (!state().stopped)
        state().windows.removeAll(window);
}

void RegisterTranslatedForm(QWidget&, const QString&, std::function<void()>) {}

void SwitchLanguage(int)
{
    // The application name is set from the title resource before the switched handler runs.
    QCoreApplication::setApplicationName(ResText(StrApplicationTitle));
    if (state().switched)
        state().switched();
}

void SetLanguageSwitched(std::function<void()> handler)
{
    state().switched = std::move(handler);
}

void NotifyLocaleChange() {}

} // namespace zv::app
