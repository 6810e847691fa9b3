/*
 * Checks the localizer and the property appliers against two languages whose values differ only in
 * the suffix "A" (Alpha, native) or "B" (Beta). Any text read back therefore shows which language
 * reached it. SampleForm builds a live window with one component per built-in applier, plus an
 * embedded frame that reuses component names. Each test starts from a freshly initialized
 * localizer. The tests cover the language table, string fallback, texts given at registration and
 * at a switch, code-filled properties and the refill hook, destroyed, failing and unregistered
 * forms, owner-bound handlers, and extension of the applier registry.
 */
#include "platform/i18n/Localizer.h"
#include "platform/i18n/PropertyAppliers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exception.h"
#include "platform/ui/tests/TestApplication.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

ZV_TEST_APPLICATION;

using namespace zv::i18n;

namespace {

// Alpha's block is marked native, so its texts are what lookups fall back to.
constexpr LocaleId Alpha = 1; // native
constexpr LocaleId Beta = 2;

// Two languages whose values differ only by their suffix.
LanguageBlock block(LocaleId id, bool native, const QString& suffix)
{
    LanguageBlock b;
    b.language = {id, native, "Lang" + suffix, "lang" + suffix};
    // Ids 100 and 101 exist in both languages; 101 serves as the application title resource.
    b.strings = {{"uMod", 100, "StrOne", "one" + suffix}, {"uMod", 101, "StrTitle", "Title" + suffix}};
    const QString form = QStringLiteral("frmSample");
    // The "Missing" text has no component of that name in the window outside the frame. The
    // "frameInner" text targets the frame's Label1, not the window's. Width is numeric so that it
    // goes through a Qt property.
    b.formTexts = {
        {form, "", "Caption", "Window" + suffix},
        {form, "btnGo", "Caption", "Go" + suffix},
        {form, "btnGo", "Hint", "Go hint" + suffix},
        {form, "Label1", "Caption", "Label" + suffix},
        {form, "cbKind", "Items.Strings", QStringList{"a" + suffix, "b" + suffix}},
        {form, "lbNames", "Items.Strings", QStringList{"x" + suffix, "y" + suffix, "z" + suffix}},
        {form, "actOpen", "Hint", "Open" + suffix},
        {form, "gcPicture", "Hint", "Picture" + suffix},
        {form, "gcPicture", "Width", qint64(suffix == "A" ? 30 : 40)},
        {form, "tsPage", "Caption", "Page" + suffix},
        {form, "StatusBar", "Panels[1].Text", "Panel" + suffix},
        {form, "Missing", "Caption", "nobody" + suffix},
        {"frameInner", "Label1", "Caption", "Inner" + suffix},
    };
    // Only the native block has id 102, which tests the fallback from Beta.
    if (native)
        b.strings.append({"uMod", 102, "StrNativeOnly", "native" + suffix});
    return b;
}

TranslationData sampleData()
{
    return {block(Alpha, true, "A"), block(Beta, false, "B")};
}

// A live window with the sample form's components and an embedded frame that has a
// component of the same name.
struct SampleForm {
    // Declared first so that it exists when the other members take window.get() as their parent.
    // Every widget ends up under it, with page and panels reparented when added, so resetting the
    // window destroys the whole form.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* go = new QPushButton(window.get());
    QLabel* label = new QLabel(window.get());
    QComboBox* kind = new QComboBox(window.get());
    QListWidget* names = new QListWidget(window.get());
    QAction* open = new QAction(window.get());
    zv::ui::TGraphicControl* picture = new zv::ui::TGraphicControl(window.get());
    QTabWidget* tabs = new QTabWidget(window.get());
    QWidget* page = new QWidget;
    QStatusBar* status = new QStatusBar(window.get());
    QLabel* panel0 = new QLabel(QStringLiteral("0"));
    QLabel* panel1 = new QLabel;
    QWidget* frame = new QWidget(window.get());
    QLabel* innerLabel = new QLabel(frame);
    QLabel* innerOnly = new QLabel(QStringLiteral("inner"), frame);

    SampleForm()
    {
        window->setObjectName("frmSample");
        go->setObjectName("btnGo");
        label->setObjectName("Label1");
        kind->setObjectName("cbKind");
        // Two placeholder items with index 1 selected, so setComboItems takes the same-count path
        // and the kept selection is visible. The names list starts empty and is rebuilt.
        kind->addItems({"?", "?"});
        kind->setCurrentIndex(1);
        names->setObjectName("lbNames");
        open->setObjectName("actOpen");
        picture->setObjectName("gcPicture");
        tabs->setObjectName("pcPages");
        page->setObjectName("tsPage");
        // The page becomes tab 0, so tsPage's Caption shows as tabText(0).
        tabs->addTab(page, "?");
        status->setObjectName("StatusBar");
        // Only Panels[1] has a text, so panel0 keeping "0" shows that the index was used.
        status->addWidget(panel0);
        status->addWidget(panel1);
        frame->setObjectName("frameInner");
        // The frame reuses "Label1" and names a component "Missing" to check that a form's search
        // stops at a registered embedded form.
        innerLabel->setObjectName("Label1");
        innerOnly->setObjectName("Missing");
    }
};

class LocalizerTest : public ::testing::Test {
protected:
    // A fresh Localizer per test, initialized with both languages; Alpha is current.
    void SetUp() override { localizer.Initialize(sampleData()); }
    Localizer localizer;
};

} // namespace

TEST_F(LocalizerTest, LanguageTableAndSwitchingRules)
{
    EXPECT_EQ(localizer.NativeLanguage(), Alpha);
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.LanguageId(0), Alpha);
    EXPECT_EQ(localizer.LanguageId(1), Beta);
    EXPECT_EQ(localizer.LanguageAt(1).nativeName, "langB");
    EXPECT_EQ(localizer.CurrentLanguage(), Alpha);

    // Ignored: the count stays 2 instead of becoming 1.
    localizer.Initialize({block(7, true, "Z")}); // a second call changes nothing
    EXPECT_EQ(localizer.LanguageCount(), 2);

    int fired = 0;
    localizer.SetLanguageSwitched([&] { ++fired; });
    // 3 is not in the data: false, no language change, no handler call.
    EXPECT_FALSE(localizer.SwitchTo(3));
    EXPECT_EQ(localizer.CurrentLanguage(), Alpha);
    EXPECT_EQ(fired, 0);
    // Switching to the current language still counts, so two successful calls fire twice.
    EXPECT_TRUE(localizer.SwitchTo(Alpha)); // the same language still switches
    EXPECT_TRUE(localizer.SwitchTo(Beta));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(localizer.CurrentLanguage(), Beta);

    Localizer withoutNative;
    withoutNative.Initialize({block(5, false, "C")});
    // With no block marked native, NativeLanguage reports 0.
    EXPECT_EQ(withoutNative.NativeLanguage(), 0);
}

TEST_F(LocalizerTest, StringResourcesFollowTheLanguage)
{
    // The title is applied at once, before any switch.
    localizer.SetApplicationTitleResource(101);
    EXPECT_EQ(zv::ui::ApplicationTitle(), "TitleA");
    EXPECT_EQ(localizer.FindString(100), "oneA");
    localizer.SwitchTo(Beta);
    EXPECT_EQ(localizer.FindString(100), "oneB");
    EXPECT_EQ(zv::ui::ApplicationTitle(), "TitleB");
    // 102 is missing in Beta, so the current-language lookup falls back to native, while the
    // explicit Beta lookup has no fallback.
    EXPECT_EQ(localizer.FindString(102), "nativeA"); // missing in Beta: the native text
    EXPECT_EQ(localizer.FindString(Beta, 102), std::nullopt);
    EXPECT_EQ(localizer.FindString(999), std::nullopt);
    EXPECT_EQ(localizer.FindFormText("frmSample", "btnGo", "Hint"), TextValue(QString("Go hintB")));
    EXPECT_EQ(localizer.FindFormText(Alpha, "frmSample", "", "Caption"), TextValue(QString("WindowA")));
    // btnGo has no Title text in the data.
    EXPECT_EQ(localizer.FindFormText("frmSample", "btnGo", "Title"), std::nullopt);
}

TEST_F(LocalizerTest, SwitchRetranslatesLiveForms)
{
    SampleForm form;
    int fired = 0;
    int innerTextsWhenFired = 0;
    // Counts whether the frame's label already shows Beta when the handler runs.
    localizer.SetLanguageSwitched([&] {
        ++fired;
        innerTextsWhenFired += form.innerLabel->text() == "InnerB";
    });
    // The frame is registered as its own form before the window, so the window's search must skip
    // it.
    localizer.RegisterForm(*form.frame, {"frameInner", {}, {}});
    localizer.RegisterForm(*form.window, {"frmSample", {}, {}});

    struct Case {
        const char* what;
        std::function<QString()> read;
        const char* alpha;
        const char* beta;
    };
    // Each case reads one property; alpha is expected after registration and beta after the
    // switch. innerOnly stays "inner" because frmSample's "Missing" text must not reach into the
    // registered frame.
    const std::vector<Case> cases = {
        {"form caption", [&] { return form.window->windowTitle(); }, "WindowA", "WindowB"},
        {"button caption", [&] { return form.go->text(); }, "GoA", "GoB"},
        {"button hint", [&] { return form.go->toolTip(); }, "Go hintA", "Go hintB"},
        {"label", [&] { return form.label->text(); }, "LabelA", "LabelB"},
        {"embedded frame's namesake", [&] { return form.innerLabel->text(); }, "InnerA", "InnerB"},
        {"embedded frame's own component", [&] { return form.innerOnly->text(); }, "inner", "inner"},
        {"combo items", [&] { return form.kind->itemText(0) + form.kind->itemText(1); }, "aAbA", "aBbB"},
        {"combo selection kept", [&] { return QString::number(form.kind->currentIndex()); }, "1", "1"},
        {"list items", [&] { return form.names->item(2)->text(); }, "zA", "zB"},
        {"action hint", [&] { return form.open->toolTip(); }, "OpenA", "OpenB"},
        {"control Hint property", [&] { return form.picture->Hint(); }, "PictureA", "PictureB"},
        {"control Width property", [&] { return QString::number(form.picture->Width()); }, "30", "40"},
        {"tab page caption", [&] { return form.tabs->tabText(0); }, "PageA", "PageB"},
        {"status panel 1", [&] { return form.panel0->text() + form.panel1->text(); }, "0PanelA", "0PanelB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), c.alpha) << c.what << " at registration";

    localizer.SwitchTo(Beta);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(innerTextsWhenFired, 1) << "texts are set before the handler fires";
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), c.beta) << c.what << " after the switch";

    // A form registered while the language is Beta gets Beta texts at once.
    SampleForm late;
    // Registered after the switch, so it gets Beta texts straight away.
    localizer.RegisterForm(*late.window, {"frmSample", {}, {}});
    EXPECT_EQ(late.go->text(), "GoB");
}

TEST_F(LocalizerTest, CodeFilledTextsAreLeftToTheirCode)
{
    SampleForm form;
    int refills = 0;
    // The form Caption and btnGo's Hint are marked code-filled. The refill rebuilds the caption
    // from the current language's form text plus a suffix.
    FormBinding binding{"frmSample", {{"", "Caption"}, {"btnGo", "Hint"}}, [&] {
                            ++refills;
                            const auto format = localizer.FindFormText("frmSample", "", "Caption");
                            form.window->setWindowTitle(std::get<QString>(*format) + " v.2.1");
                        }};
    form.window->setWindowTitle("WindowA v.2.1");
    form.go->setToolTip("filled by code");
    localizer.RegisterForm(*form.window, std::move(binding));
    // Registration leaves code-filled values alone and does not run the refill.
    EXPECT_EQ(form.window->windowTitle(), "WindowA v.2.1");
    EXPECT_EQ(refills, 0);

    localizer.SwitchTo(Beta);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(form.window->windowTitle(), "WindowB v.2.1");
    // The code-filled hint is untouched while btnGo's caption is still translated.
    EXPECT_EQ(form.go->toolTip(), "filled by code");
    EXPECT_EQ(form.go->text(), "GoB");
}

TEST_F(LocalizerTest, DestroyedAndFailingFormsDoNotStopTheSwitch)
{
    QStringList errors;
    // Collects the messages that reach the error handler during the switch.
    zv::ui::ScopedErrorHandler record([&](const QString& m) { errors << m; });
    auto gone = std::make_unique<SampleForm>();
    SampleForm failing;
    SampleForm kept;
    // Four forms share one name. gone is destroyed before the switch, failing throws from its
    // refill, kept is registered after failing to show that the switch goes on, and unregistered
    // drops out.
    localizer.RegisterForm(*gone->window, {"frmSample", {}, {}});
    localizer.RegisterForm(*failing.window, {"frmSample", {}, [] { throw zv::ui::Exception("refill failed"); }});
    localizer.RegisterForm(*kept.window, {"frmSample", {}, {}});
    SampleForm unregistered;
    localizer.RegisterForm(*unregistered.window, {"frmSample", {}, {}});
    localizer.UnregisterForm(*unregistered.window);
    gone.reset();

    int fired = 0;
    localizer.SetLanguageSwitched([&] { ++fired; });
    localizer.SwitchTo(Beta);
    EXPECT_EQ(fired, 1);
    // Exactly one error, from the refill; the handler still fires once.
    EXPECT_EQ(errors, QStringList{"refill failed"});
    EXPECT_EQ(failing.go->text(), "GoB");
    EXPECT_EQ(kept.go->text(), "GoB");
    // Still at its registration-time Alpha text.
    EXPECT_EQ(unregistered.go->text(), "GoA");
}

// The localizer is program-wide; a window that hooked its switch is gone long before it.
TEST_F(LocalizerTest, SwitchedHandlerDiesWithItsOwner)
{
    int fired = 0;
    auto window = std::make_unique<QWidget>();
    // Bound to window, so once the window is destroyed the handler is never called.
    localizer.SetLanguageSwitched([&] { ++fired; }, window.get());
    localizer.SwitchTo(Beta);
    EXPECT_EQ(fired, 1);
    window.reset();
    localizer.SwitchTo(Alpha);
    EXPECT_EQ(fired, 1);

    // Removing is for the owner only.
    QWidget first, second;
    int secondFired = 0;
    // The second call replaces the first handler, so the first never runs. Removing with &first
    // then leaves second's handler in place, and only removing with &second clears it.
    localizer.SetLanguageSwitched([&] { ++fired; }, &first);
    localizer.SetLanguageSwitched([&] { ++secondFired; }, &second);
    localizer.RemoveLanguageSwitched(&first);
    localizer.SwitchTo(Beta);
    EXPECT_EQ(secondFired, 1);
    localizer.RemoveLanguageSwitched(&second);
    localizer.SwitchTo(Alpha);
    EXPECT_EQ(secondFired, 1);
    EXPECT_EQ(fired, 1);
}

TEST(PropertyAppliers, LaterFormsExtendTheRegistry)
{
    QWidget widget;
    // A plain QWidget has no Glyph.Text applier. QWidget's Hint applier refuses a string list.
    EXPECT_FALSE(ApplyProperty(widget, "Glyph.Text", QString("x")));
    EXPECT_FALSE(ApplyProperty(widget, "Hint", QStringList{"wrong kind"}));
    // Registered on QWidget, it serves every widget class below it in the chain.
    RegisterPropertyApplier("QWidget", "Glyph.Text", [](QObject& o, const QString&, const TextValue& v) {
        o.setProperty("glyph", std::get<QString>(v));
        return true;
    });
    EXPECT_TRUE(ApplyProperty(widget, "Glyph.Text", QString("x")));
    EXPECT_EQ(widget.property("glyph").toString(), "x");
    EXPECT_EQ(pathIndex("Panels[12].Text"), 12);
    EXPECT_EQ(pathIndex("Caption"), -1);
}
