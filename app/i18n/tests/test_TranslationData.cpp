/*
 * Checks the translation data through a localizer and then drives the program's start-up path.
 * Before each fixture test, a fresh Localizer is loaded with ZepraTranslationData. The tests then
 * check every string-table resource and every form text in Greek (LCID 1032) and English (LCID 9),
 * and compare a set of samples byte for byte. The last test uses the program-wide notifier instead
 * of a fixture. It starts in English, registers a form and a message window, runs the start-up
 * switch, switches back to Greek and shuts down. Each of these steps depends on the one before it.
 */
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/ui/tests/TestApplication.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

ZV_TEST_APPLICATION;

using namespace zv::app;
using zv::i18n::TextValue;

namespace {

// Each test gets its own localizer with both language blocks, so no test sees a language switch
// made by another.
class TranslationDataTest : public ::testing::Test {
protected:
    void SetUp() override { localizer.Initialize(ZepraTranslationData()); }
    zv::i18n::Localizer localizer;
};

// Turns a lookup result into a string that can be compared. A missing form text becomes
// "<missing>", so the failure message names it. std::get throws if the TextValue holds an
// alternative other than QString.
QString text(const std::optional<TextValue>& value)
{
    return value ? std::get<QString>(*value) : QStringLiteral("<missing>");
}

} // namespace

// Greek comes first and is marked native, so NativeLanguage reports 1032. English comes second and
// is not native.
TEST_F(TranslationDataTest, LanguageTable)
{
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.NativeLanguage(), LcidGreek);
    const zv::i18n::Language& greek = localizer.LanguageAt(0);
    const zv::i18n::Language& english = localizer.LanguageAt(1);
    EXPECT_EQ(greek.id, 1032);
    EXPECT_TRUE(greek.native);
    EXPECT_EQ(greek.englishName, "Greek");
    EXPECT_EQ(greek.nativeName, "ελληνικά");
    EXPECT_EQ(english.id, 9);
    EXPECT_FALSE(english.native);
    EXPECT_EQ(english.englishName, "English");
    EXPECT_EQ(english.nativeName, "English");
}

// Checks that string ids are unique, that each Greek lookup equals the table's own text, and that
// each English lookup is present and non-empty. The form rows must also resolve to exactly their
// own Greek and English columns.
TEST_F(TranslationDataTest, EveryStringAndFormTextResolvesInBothLanguages)
{
    QSet<int> ids;
    QSet<QString> identifiers;
    for (const StringTableEntry& entry : StringTable()) {
        EXPECT_FALSE(ids.contains(entry.id)) << entry.id;
        ids.insert(entry.id);
        identifiers.insert(entry.identifier);
        // Greek is the native language, so its lookup must return the string table's text
        // unchanged.
        EXPECT_EQ(localizer.FindString(LcidGreek, entry.id), QString::fromUtf8(entry.text)) << entry.id;
        const std::optional<QString> english = localizer.FindString(LcidEnglish, entry.id);
        // An ASSERT is used because the next line reads the optional's value.
        ASSERT_TRUE(english) << entry.id;
        EXPECT_FALSE(english->isEmpty()) << entry.id;
    }
    // Both counts must be 94. The id set catches a repeated id, and the identifier set catches two
    // ids that share one identifier.
    EXPECT_EQ(ids.size(), 94);
    EXPECT_EQ(identifiers.size(), 94);
    QSet<int> englishIds;
    for (const EnglishString& english : EnglishStrings())
        englishIds.insert(english.id);
    // The two sets must be equal. A missing English text or an English text with no matching
    // resource both make them differ.
    EXPECT_EQ(englishIds, ids) << "one English text for every resource, and no stray one";

    QSet<QString> keys;
    for (const FormTextRow& row : FormTextRows()) {
        // A row for the form itself has an empty component, so its key has two dots in a row, e.g.
        // "frmGrayScale..Caption".
        const QString key = QString("%1.%2.%3").arg(row.form, row.component, row.property);
        EXPECT_FALSE(keys.contains(key)) << qPrintable(key);
        keys.insert(key);
        EXPECT_EQ(text(localizer.FindFormText(LcidGreek, row.form, row.component, row.property)),
                  QString::fromUtf8(row.greek))
            << qPrintable(key);
        EXPECT_EQ(text(localizer.FindFormText(LcidEnglish, row.form, row.component, row.property)),
                  QString::fromUtf8(row.english))
            << qPrintable(key);
    }
    // 139 distinct keys. A duplicated row would fail the check above and leave the count at 138.
    EXPECT_EQ(keys.size(), 139);
}

// Compares UTF-8 bytes, so spacing counts. For example, "Internal error. Process aborted " keeps
// its trailing space and "Αναζήτηση  " keeps its two spaces.
TEST_F(TranslationDataTest, SampleTextsAreByteExact)
{
    struct StringCase {
        int id;
        const char* module;
        const char* identifier;
        const char* greek;
        const char* english;
    };
    const StringCase strings[] = {
        {64336, "fImage", "StrMsgMailCouldNotBeSent", "Δεν ήταν δυνατή η αποστολή του email", "Could not sent email."},
        {64345, "fImage", "StrSaveProjectAs", "Αποθήκευση έργου ZEPRA Viewer ως", "Save new ZEPRA Viewer project as"},
        {64349, "fImage", "StrAppliedColors", "Εφαρμοσμένα χρώματα. (αριστερά προς δεξιά )",
         "Applied colors. (left to right)"},
        {64350, "fImage", "StrMsgProjectNotSavedWarning",
         "Έχετε ήδη επεξεργαστεί ένα έργο. Αν συνεχίσετε θα χαθούν όλες οι αλλαγές σας. Θέλετε να συνεχίσετε με την "
         "επιλογή σας;",
         "You have made changes to the project. If you continue all changes are going to be lost. Would you like to "
         "proceed? "},
        {64364, "fImage", "StrMsgInternalError", "Internal error. Process aborted ",
         "Internal error. Process aborted "},
        {64658, "uResStrings", "StrNoColousFound", "Δεν βρέθηκαν αποχρώσεις με αυτά τα κριτήρια.",
         "Could not find the specified colors."},
        {64662, "uResStrings", "StrMsgCouldNotOpenVideoFile", "Δεν ηταν δυνατή η αναπαραγωγή του Video αρχείου.",
         "Could not play video file."},
        {64663, "uResStrings", "StrSaveProjectFilter", "Αρχείο έργου ZEPRA Viewer(*.zprj)|*.zprj",
         "ZEPRA Viewer project (*.zprj)|*.zprj"},
        {64668, "uResStrings", "StrAdForExterior",
         "Για τις  Εξωτερικές Επιφάνειες η ZEPRA σας προτείνει :", "ZEPRA recommends for the Exterior Surfaces"},
        {64679, "uResStrings", "StrApplicationTitle", "ZEPRA Viewer", "ZEPRA Viewer® 2009"},
        {64682, "uResStrings", "StrMsgNoExtensionAssociationFound",
         "Δεν βρέθηκε αντιστοίχηση των αρχείων με επέκταση %s με το ZEPRA Viewer. Αν επιθυμείται να αντιστοιχήσετε "
         "την επέκταση %s με το ZEPRA Viewer πατήστε Ναι αλλιώς πατήστε Όχι.",
         "Extension %s has not been associated with ZEPRA Viewer. Would you like to associate %s with ZEPRA Viewer?"},
        {64684, "uResStrings", "StrScreenSaverFile", "screen-saver.current.swf", "screen-saver.current.en.swf"},
        {64686, "uResStrings", "WARNINGSTRING2", MakerRightsNotice, MakerRightsNotice},
        {64671, "uSurfaceInfo", "StrMsgInvalidSurfaceInfoFileStructure", "Invalid SurfaceInfo File Structure",
         "Invalid SurfaceInfo File Structure"},
        {64360, "qrExportJPG", "SqrJPGExportFilter", "JPG Export filter", "JPG Export filter"},
        {64395, "QuickReport", "SqrSearchForTextCaption", "Αναζήτηση κειμένου", "Search for Text"},
        {64396, "QuickReport", "SqrPreviewCaption", "Προεπισκόπηση εκτύπωσης : ", "Report Preview : "},
    };
    // Each sample's module and identifier must match the string-table entry with the same id.
    for (const StringCase& c : strings) {
        const StringTableEntry* entry = nullptr;
        // Scans the whole table and keeps the last entry whose id matches. The previous test
        // proves the ids are unique.
        for (const StringTableEntry& e : StringTable())
            entry = e.id == c.id ? &e : entry;
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_STREQ(entry->module, c.module) << c.id;
        EXPECT_STREQ(entry->identifier, c.identifier) << c.id;
        // Both languages are compared as raw UTF-8 bytes, not as QString text.
        EXPECT_EQ(localizer.FindString(LcidGreek, c.id)->toUtf8(), QByteArray(c.greek)) << c.id;
        EXPECT_EQ(localizer.FindString(LcidEnglish, c.id)->toUtf8(), QByteArray(c.english)) << c.id;
    }

    struct FormCase {
        const char* form;
        const char* component;
        const char* property;
        const char* greek;
        const char* english;
    };
    // Includes a row for the form itself (empty component) and nested property paths such as
    // "Caption.Text" and "Panels[1].Text". These are passed as one property string.
    const FormCase forms[] = {
        {"Form1", "btnViewerHelp", "Caption", "Mail", "Email"},
        {"Form1", "AdvGlowButton13", "Caption", "> βασικό μενού", "> main menu"},
        {"Form1", "btnBackScr2", "Caption", "<πίσω", "< back"},
        {"frameToolBox", "Label4", "Caption", "Αναζήτηση  ", "Search"},
        {"frameToolBox", "FileOpen", "Hint", "Ανοιγμα φωτογραφίας έργου...", "Open project photo..."},
        {"frameToolBox", "Ellipse", "Hint", "Ελλειψη", "Ellipse"},
        {"frameToolBox", "FileSaveAsPhoto", "Caption", "Αποθήκευση φωτογραφίας ως (jpg)...", "Save photo as (jpg)..."},
        {"frameToolBox", "AdvSmoothLabel1", "Caption.Text", "Ανοχή", "Tolerance"},
        {"frmImage", "RadioButton6", "Caption", "Λίστα", "List"},
        {"frmImage", "sPrjD", "Title", "Αποθήκευση νέου έργου ZEPRA Viewer", "Saving ZEPRA Viewer project"},
        {"frmGrayScale", "", "Caption", "Αποχρωματσμός", "Decolorize"},
        {"frmSaveSurface", "AdvSmoothLabel3", "Caption.Text", "Αποχρωματισμός νέων περιοχών της επιλεγμένης επιφάνειας",
         "Decolorization of selected surface's new areas"},
        {"repViewerNuvo", "QRLabel5", "Caption", "(Από αριστερά προς τα δεξϊά)", "(From left to right)"},
        {"repViewerAltus", "QRLabel6", "Caption", "Η αρχική σας φωτογραφία:", "Your original photo:"},
        {"QRQbtPreview", "PreviousPage", "Hint", "Προηγούμενη Σελίδα", "Previous page"},
        {"QRQbtPreview", "StatusBar", "Panels[1].Text", "Σελίδα", "Page"},
        {"frmWaitMessage", "JvHTLabel1", "Caption",
         "<ALIGN=\"Center\"><B>Παρακαλούμε περιμένετε όσο προετοιμάζονται οι φωτογραφίες που επιλέξατε ...</B>",
         "<ALIGN=\"Center\"><B>Please wait while your selection is prepared ...</B>"},
    };
    // A missing text comes back as "<missing>" and so fails the comparison.
    for (const FormCase& c : forms) {
        EXPECT_EQ(text(localizer.FindFormText(LcidGreek, c.form, c.component, c.property)).toUtf8(),
                  QByteArray(c.greek))
            << c.form << "." << c.component;
        EXPECT_EQ(text(localizer.FindFormText(LcidEnglish, c.form, c.component, c.property)).toUtf8(),
                  QByteArray(c.english))
            << c.form << "." << c.component;
    }

    // The footnotes end with the rights notice, the same in both languages: it carries no
    // word of either, only the maker's name.
    EXPECT_FALSE(QString::fromUtf8(MakerRightsNotice)
                     .remove(QStringLiteral("ZEPRA"))
                     .contains(QRegularExpression(QStringLiteral("\\p{L}"))))
        << MakerRightsNotice;
    // Four footnote captions, three on Form1 and one on frmImage, must end with the notice in both
    // languages.
    for (const auto language : {LcidGreek, LcidEnglish}) {
        for (const char* label : {"Label1", "Label10", "Label21"})
            EXPECT_TRUE(text(localizer.FindFormText(language, "Form1", label, "Caption")).endsWith(MakerRightsNotice));
        EXPECT_TRUE(
            text(localizer.FindFormText(language, "frmImage", "Label7", "Caption")).endsWith(MakerRightsNotice));
    }
}

// The program's path: the notifier starts the program's localizer, forms register, the
// start-up switch translates them and the title, and resource strings follow.
TEST(ProgramLanguage, StartUpInEnglish)
{
    // Before start-up, a resource string reads its Greek text from the string table.
    EXPECT_EQ(fImage::StrMsgEmailSubject.text(), "Φωτογραφία από το ZEPRAViewer")
        << "the string table before the start";
    // The LCID source returns "en" and the loader returns a hold for any path, so the English
    // library counts as loaded and CurLCID becomes 9.
    uFrmLocNotifierInitialization([] { return std::optional<QString>("en"); },
                                  [](const QString&) { return std::make_shared<int>(0); }, "/opt/zepra");
    ASSERT_EQ(CurLCID(), LcidEnglish);
    zv::i18n::Localizer& localizer = zv::i18n::TheLocalizer();
    // The title resource is set after start-up. The title still shows the native text until the
    // first switch.
    localizer.SetApplicationTitleResource(uResStrings::StrApplicationTitle.id);
    // Hooks switches to NotifyLocaleChange. Without this, the switch to Greek below would post no
    // message.
    localizer.SetLanguageSwitched([] { NotifyLocaleChange(); });
    EXPECT_EQ(zv::ui::ApplicationTitle(), "ZEPRA Viewer");

    QDialog dialog;
    dialog.setObjectName("frmSaveSurface");
    auto* opNew = new QRadioButton(&dialog);
    opNew->setObjectName("opNew");
    auto* name = new QLabel(&dialog);
    name->setObjectName("lblCurrentSelectedColor");
    auto* save = new QPushButton(&dialog);
    save->setObjectName("btnSave");
    // Registering applies the localizer's current texts at once. The start-up switch has not run
    // yet, so these are Greek.
    localizer.RegisterForm(dialog, {"frmSaveSurface", {}, {}});
    EXPECT_EQ(dialog.windowTitle(), "Αποθήκευση Επιφάνειας");
    EXPECT_EQ(save->text(), "> Αποθήκευση");

    int messages = 0;
    zv::ui::MessageTarget window;
    // Counts WM_LANGUAGECHANGED messages that actually reach this window.
    window.SetMessageHandler(WM_LANGUAGECHANGED, [&](zv::ui::TMessage&) { ++messages; });
    RegisterLocaleWindow(window.WindowHandle());

    // The start-up switch to English translates the registered dialog, the title and the resource
    // strings. It posts no message, so the count stays 0 even after the queue is processed.
    localizer.SwitchTo(CurLCID());
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(dialog.windowTitle(), "Save surface");
    EXPECT_EQ(opNew->text(), "Create new surface");
    EXPECT_EQ(name->text(), "Surface name");
    EXPECT_EQ(save->text(), "> Save");
    EXPECT_EQ(zv::ui::ApplicationTitle(), "ZEPRA Viewer® 2009");
    // Converting the resource to QString and loading it by id both follow the switch. Id 64684 is
    // checked because its file name differs between the two languages.
    EXPECT_EQ(QString(fImage::StrMsgEmailSubject), "ZEPRA Viewer photograph");
    EXPECT_EQ(LoadResString(64684), "screen-saver.current.en.swf");

    // A real change of language posts one message, delivered by ProcessMessages. CurLCID follows
    // the localizer.
    localizer.SwitchTo(LcidGreek);
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(CurLCID(), LcidGreek);
    EXPECT_EQ(fImage::StrMsgEmailSubject.text(), "Φωτογραφία από το ZEPRAViewer");
    EXPECT_EQ(opNew->text(), "Δημιουργία νέας επιφάνειας");

    // Shuts the notifier down before the window is unregistered and the switch hook is cleared.
    uFrmLocNotifierFinalization();
    UnregisterLocaleWindow(window.WindowHandle()); // after shut-down: nothing happens
    localizer.SetLanguageSwitched({});
    // After shut-down, LoadResString(1) returns an empty string.
    EXPECT_EQ(LoadResString(1), QString());
}
