/*
 * Checks the toolbox frame against a recording work area. Each test builds a ToolBox that pairs a
 * TframeToolBox with a RecordingTarget. It then drives the frame's actions, buttons, keys and
 * window messages, and compares what the work area recorded (sent, posted, or posted and handled
 * within the step) with expected lists. The surface tests follow TSurfaceInfo::LiveCount to prove
 * that the frame's list owns each surface and frees it exactly once. The last test, outside the
 * anonymous namespace, drops leave events. It checks that buttons and the work area's credit label
 * lose their hot look after a modal dialog closes with the pointer elsewhere.
 */
#include "FormsTestSupport.h"
#include "RecordingTarget.h"

#include "app/forms/FormControls.h"
#include "app/forms/ToolBoxPictures.h"
#include "app/forms/WorkAreaControls.h"
#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

using zv::app::TSurfaceInfo;
using zv::app::test::RecordingTarget;
using namespace zv::app;

// A toolbox whose commands go to a recording work area.
struct ToolBox {
    // The frame gets the work area's handle in its constructor. That handle exists only because
    // workArea is declared before frame, and members are built in declaration order; frame is also
    // destroyed first.
    ToolBox() : frame(workArea.WindowHandle()) {}
    // Delivers msg to the frame's own window handle with only wParam given. The tests read the
    // frame's state straight after this call returns.
    void send(unsigned msg, zv::ui::WPARAM w = 0) { zv::ui::SendMessage(frame.WindowHandle(), msg, w); }
    // The reset's messages, as the work area sends them.
    void reset()
    {
        // Every message goes with wParam 0. Afterwards only FileOpen, DeselectAll, Videos and Help
        // stay enabled, DeselectAll is the checked tool, and the tolerance panel and btnBlend are
        // off.
        for (unsigned msg : {WM_CLEARSURFACES, WM_SETSAVESURFACESTATE, WM_SETGRAYSCALESTATE, WM_SETUNDOSTATE,
                             WM_CLEARFAVORITES, WM_SETTOOLBOXMODE, WM_DISABLETOOLS})
            send(msg);
    }
    // Lists names in the order Actions() yields them, so the expected lists in the tests must keep
    // that order.
    QStringList enabledActions() const
    {
        QStringList names;
        for (const QAction* a : frame.Actions())
            if (a->isEnabled())
                names.append(a->objectName());
        return names;
    }
    // Builds a surface that the frame does not hold yet. It already counts in
    // TSurfaceInfo::LiveCount and is freed with the unique_ptr unless handed over.
    std::unique_ptr<TSurfaceInfo> surface(const char* name)
    {
        auto s = std::make_unique<TSurfaceInfo>();
        s->Name = QString::fromUtf8(name);
        return s;
    }
    // The raw pointer is taken before the move. It stays usable only while the frame's list still
    // holds the surface; a replace or clear frees it.
    TSurfaceInfo* add(const char* name, AddSurfaceMode mode = AddSurfaceMode::AddOnly)
    {
        auto s = surface(name);
        TSurfaceInfo* raw = s.get();
        SendAddSurface(frame.WindowHandle(), std::move(s), mode);
        return raw;
    }

    RecordingTarget workArea;
    TframeToolBox frame;
};

// Searches every descendant of the frame by objectName. It gives nullptr when no action has that
// name.
QAction* action(const TframeToolBox& frame, const QString& name)
{
    return frame.findChild<QAction*>(name);
}

TEST(ToolBoxActions, EveryActionSendsOrPostsItsCommand)
{
    zv::app::test::ProgramFolder folder;
    ToolBox box;
    // Every action is enabled first, so the table checks only what each trigger delivers and not
    // which actions a fresh frame enables.
    for (QAction* a : box.frame.Actions())
        a->setEnabled(true);
    // For this scope, file dialogs return the fixed path without showing; FileOpen's message
    // carries that path as text.
    const zv::app::ScopedFileDialogAnswers chosen([](const TFileDialog&) { return QStringLiteral("/photos/a.jpg"); });
    // action: the messages the work area receives, "S" sent, "P" posted; "P!" posted and
    // handled before the action returns.
    const std::pair<const char*, QStringList> table[] = {
        {"FileOpen", {"S WM_LOADPHOTO 0"}},
        {"MagicWand", {"P WM_MAGICWANDTOOL 0"}},
        {"Ellipse", {"P WM_ELLIPSETOOL 0"}},
        {"Lasso", {"P WM_LASSOTOOL 0"}},
        {"Rectangle", {"P WM_RECTANGLETOOL 0"}},
        {"RoundedRectangle", {"P WM_ROUNDRECTTOOL 0"}},
        {"ZoomPlus", {"P WM_ZOOMINSTEP 0"}},
        {"ZoomMinus", {"P WM_ZOOMOUTSTEP 0"}},
        {"DeselectAll", {"S WM_DESELECTALL 0", "S WM_SELECTSURFACE 0", "S WM_DESELECTALL 0", "S WM_SELECTSURFACE 0"}},
        {"Undo", {"P WM_UNDOLASTOP 0"}},
        {"FileSave", {"P! WM_SAVEPROJECT 0"}},
        {"Print", {"P WM_PRINTREPORT 0"}},
        {"GrayScale", {"P WM_DECOLORSURFACE 0"}},
        {"PolyLasso", {"P WM_POLYLASSOTOOL 0"}},
        {"SaveSurface", {"P WM_SAVESURFACE 0"}},
        {"Preview", {"P WM_PRINTREPORT 1"}},
        {"ZoomPlusByClick", {"P WM_ZOOMINTOOL 0"}},
        {"ZoomMinusByClick", {"P WM_ZOOMOUTTOOL 0"}},
        {"Mail", {"P WM_MAILPHOTO 0"}},
        {"Videos", {"P WM_SHOWVIDEOS 0"}},
        {"FileSaveAs", {"P! WM_FILESAVEAS 0"}},
        {"Help", {"P WM_SHOWHELP 0"}},
        {"FileSaveAsPhoto", {"P! WM_SAVEPHOTOJPEG 0"}},
    };
    // The table has one row per action in Actions() order, because the loop pairs rows and actions
    // by position.
    ASSERT_EQ(std::size(table), std::size_t(box.frame.Actions().size()));
    int index = 0;
    for (const auto& [name, expected] : table) {
        QAction* a = box.frame.Actions()[index++];
        ASSERT_EQ(a->objectName(), QLatin1String(name));
        // record keeps only the messages that arrive during the lambda, so received holds this
        // action's messages and nothing from earlier rows.
        box.workArea.record([&] { a->trigger(); });
        QStringList got;
        for (const zv::app::test::Received& r : box.workArea.received) {
            // A posted message that the work area handled during the trigger becomes "P!". For
            // example, FileSave yields "P! WM_SAVEPROJECT 0", while MagicWand's post only waits in
            // the queue.
            const QString how = r.posted ? (r.duringStep ? "P!" : "P") : "S";
            got.append(QStringLiteral("%1 %2 %3").arg(how, zv::app::test::MessageName(r.msg)).arg(r.wParam));
        }
        EXPECT_EQ(got, expected) << name;
    }
    // The path travels as text; the wand and the shapes carry the tolerance, lasso and polygon 0.
    box.workArea.record([&] { action(box.frame, "FileOpen")->trigger(); });
    EXPECT_EQ(box.workArea.received[0].text, QStringLiteral("/photos/a.jpg"));
    // 25 is the lParam that a fresh frame's slider gives the tolerance tools; lasso and polygon
    // lasso always carry 0 here.
    for (const auto& [name, lParam] : {std::pair{"MagicWand", 25},
                                       {"Ellipse", 25},
                                       {"Lasso", 0},
                                       {"Rectangle", 25},
                                       {"RoundedRectangle", 25},
                                       {"PolyLasso", 0}}) {
        box.workArea.record([&] { action(box.frame, name)->trigger(); });
        EXPECT_EQ(box.workArea.received[0].lParam, lParam) << name;
    }
}

TEST(ToolBoxActions, ToolsAreExclusiveAndTheToleranceFollowsTheWand)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    // Triggering the wand shows the tolerance panel. Every later tool is checked against a panel
    // the wand has just shown again.
    f.MagicWand->trigger();
    EXPECT_TRUE(f.pnlTolerance->isVisibleTo(&f));
    for (QAction* tool : {f.Ellipse, f.Lasso, f.PolyLasso, f.Rectangle, f.RoundedRectangle}) {
        f.MagicWand->trigger();
        // The selection tools form one exclusive group, so each trigger both replaces the wand as
        // the checked action and hides the panel.
        tool->trigger();
        EXPECT_FALSE(f.pnlTolerance->isVisibleTo(&f)) << tool->objectName().toStdString();
        EXPECT_EQ(f.SelectionGroup->checkedAction(), tool);
    }
    // Each slider change posts the wand command again with the new value as lParam. Moving to 40
    // and then 41 gives two posts, and the second one carries 41.
    box.workArea.record([&] {
        f.rbTolerance->setValue(40);
        f.rbTolerance->setValue(41);
    });
    ASSERT_EQ(box.workArea.sequence(), (QStringList{"P WM_MAGICWANDTOOL 0", "P WM_MAGICWANDTOOL 0"}));
    EXPECT_EQ(box.workArea.received[1].lParam, 41);
    // The slider's range is 0 to 255, which bounds the lParam the wand can send.
    EXPECT_EQ(f.rbTolerance->minimum(), 0);
    EXPECT_EQ(f.rbTolerance->maximum(), 255);

    // Unchecking the selection tools leaves a zoom button down.
    for (QAction* zoom : {f.ZoomPlusByClick, f.ZoomMinusByClick}) {
        SCOPED_TRACE(zoom->objectName().toStdString());
        f.MagicWand->trigger();
        zoom->trigger();
        // Clears the group's check and hides the tolerance panel. The zoom toggles sit outside the
        // group, so the zoom stays checked.
        f.UncheckSelectionTools();
        EXPECT_EQ(f.SelectionGroup->checkedAction(), nullptr);
        EXPECT_FALSE(f.pnlTolerance->isVisibleTo(&f));
        EXPECT_TRUE(zoom->isChecked());
        // A second trigger lifts the zoom again, so the next pass starts with both zooms up.
        zoom->trigger();
    }

    // The zoom buttons and SaveSurface flip on every click, outside the group.
    f.DeselectAll->trigger();
    for (QAction* flip : {f.ZoomPlusByClick, f.ZoomMinusByClick, f.SaveSurface}) {
        flip->trigger();
        EXPECT_TRUE(flip->isChecked());
        flip->trigger();
        EXPECT_FALSE(flip->isChecked());
        EXPECT_EQ(f.SelectionGroup->checkedAction(), f.DeselectAll);
    }
    EXPECT_TRUE(f.btnZoomIn->isCheckable());

    // Clicked, a zoom button flips and posts its command each time; the zoom that goes down
    // lifts the other one, and neither touches the selection tool.
    f.Rectangle->trigger();
    // Each row is one click and the two zoom states after it. Traced: in down, in up, in down;
    // then out goes down and lifts in; out up, out down; then in goes down and lifts out.
    const struct Click {
        QToolButton* button;
        const char* posted;
        bool zoomInDown, zoomOutDown;
    } clicks[] = {
        {f.btnZoomIn, "P WM_ZOOMINTOOL 0", true, false},    {f.btnZoomIn, "P WM_ZOOMINTOOL 0", false, false},
        {f.btnZoomIn, "P WM_ZOOMINTOOL 0", true, false},    {f.btnZoomOut, "P WM_ZOOMOUTTOOL 0", false, true},
        {f.btnZoomOut, "P WM_ZOOMOUTTOOL 0", false, false}, {f.btnZoomOut, "P WM_ZOOMOUTTOOL 0", false, true},
        {f.btnZoomIn, "P WM_ZOOMINTOOL 0", true, false},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.button->objectName().toStdString());
        box.workArea.record([&] { click.button->click(); });
        // Every click posts exactly one command, whether it puts its button down or lifts it.
        EXPECT_EQ(box.workArea.sequence(), QStringList{QLatin1String(click.posted)});
        EXPECT_EQ(f.btnZoomIn->isChecked(), click.zoomInDown);
        EXPECT_EQ(f.btnZoomOut->isChecked(), click.zoomOutDown);
        EXPECT_EQ(f.SelectionGroup->checkedAction(), f.Rectangle);
    }

    // Each click flips the blend button's tooltip: the first click here shows StrNoShadow and the
    // next shows StrWithShadow.
    f.btnBlend->click();
    EXPECT_EQ(f.btnBlend->toolTip(), uResStrings::StrNoShadow.text());
    f.btnBlend->click();
    EXPECT_EQ(f.btnBlend->toolTip(), uResStrings::StrWithShadow.text());
}

TEST(ToolBoxActions, ToolButtonsKeepTheirPlaceWhenTheTolerancePanelHides)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    // The frame gets a fixed size and is shown, so the layout gives real positions to compare.
    f.resize(320, 552);
    f.show();
    f.MagicWand->trigger();
    // Pending layout work runs before positions are read, and after every tool change, so the
    // comparisons see the settled layout.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.pnlTolerance->isVisible());
    // Both positions are taken in frame coordinates while the panel is shown. They must not move
    // when Rectangle or Lasso hides the panel, or when the wand shows it again.
    const QPoint wand = f.btnMagicWand->mapTo(&f, QPoint());
    const QPoint rectangle = f.AdvGlowButton11->mapTo(&f, QPoint());
    for (QAction* tool : {f.Rectangle, f.MagicWand, f.Lasso}) {
        tool->trigger();
        QCoreApplication::processEvents();
        SCOPED_TRACE(tool->objectName().toStdString());
        EXPECT_EQ(f.btnMagicWand->mapTo(&f, QPoint()), wand);
        EXPECT_EQ(f.AdvGlowButton11->mapTo(&f, QPoint()), rectangle);
    }
}

TEST(ToolBoxActions, EnabledSetsAfterStartResetAndLoads)
{
    ToolBox box;
    const QStringList first = {"FileOpen",         "MagicWand",       "Ellipse",          "Lasso",       "Rectangle",
                               "RoundedRectangle", "ZoomPlus",        "ZoomMinus",        "DeselectAll", "PolyLasso",
                               "SaveSurface",      "ZoomPlusByClick", "ZoomMinusByClick", "Videos",      "Help"};
    // This is the start set: the selection and zoom tools are on, while FileSave, Print, Undo,
    // GrayScale and the other load-driven actions are off.
    EXPECT_EQ(box.enabledActions(), first);
    EXPECT_TRUE(box.frame.pnlTolerance->isVisibleTo(&box.frame));

    box.reset();
    EXPECT_EQ(box.enabledActions(), (QStringList{"FileOpen", "DeselectAll", "Videos", "Help"}));
    EXPECT_EQ(box.frame.SelectionGroup->checkedAction(), box.frame.DeselectAll);
    EXPECT_FALSE(box.frame.pnlTolerance->isVisibleTo(&box.frame));
    EXPECT_FALSE(box.frame.btnBlend->isEnabled());

    // wParam 0 enables the full set for a loaded photo plus btnBlend. Undo, SaveSurface and
    // GrayScale stay off because only their own state messages drive them.
    box.send(WM_ENABLETOOLS, 0);
    EXPECT_EQ(
        box.enabledActions(),
        (QStringList{"FileOpen", "MagicWand",       "Ellipse",          "Lasso",    "Rectangle", "RoundedRectangle",
                     "ZoomPlus", "ZoomMinus",       "DeselectAll",      "FileSave", "Print",     "PolyLasso",
                     "Preview",  "ZoomPlusByClick", "ZoomMinusByClick", "Mail",     "Videos",    "FileSaveAs",
                     "Help",     "FileSaveAsPhoto"}));
    EXPECT_TRUE(box.frame.btnBlend->isEnabled());

    // A reset after a load takes back every action the load gave.
    box.reset();
    EXPECT_EQ(box.enabledActions(), (QStringList{"FileOpen", "DeselectAll", "Videos", "Help"}));
    EXPECT_FALSE(box.frame.btnBlend->isEnabled());
    // wParam 1 enables a smaller set: only printing, preview, mail and save-as are added to the
    // four reset actions. No selection tool and no FileSave are enabled.
    box.send(WM_ENABLETOOLS, 1);
    EXPECT_EQ(box.enabledActions(),
              (QStringList{"FileOpen", "DeselectAll", "Print", "Preview", "Mail", "Videos", "FileSaveAs", "Help"}));

    // Only 1 enables the three state-driven actions.
    for (unsigned msg : {WM_SETUNDOSTATE, WM_SETSAVESURFACESTATE, WM_SETGRAYSCALESTATE}) {
        // Picks the action that each state message controls.
        QAction* target = msg == WM_SETUNDOSTATE          ? box.frame.Undo
                          : msg == WM_SETSAVESURFACESTATE ? box.frame.SaveSurface
                                                          : box.frame.GrayScale;
        // Runs wParam 1, 2, 1, 0. Only 1 enables; 2 disables just as 0 does, and a later 1 enables
        // the action again.
        for (const auto& [w, on] : {std::pair{1, true}, {2, false}, {1, true}, {0, false}}) {
            box.send(msg, w);
            EXPECT_EQ(target->isEnabled(), on) << target->objectName().toStdString() << " " << w;
        }
    }
}

TEST(ToolBoxActions, NuvoLayoutDisablesWhatItHides)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    struct Row {
        zv::ui::WPARAM mode;
        bool altus;
    } modes[] = {{0, true}, {1, false}, {2, true}};
    for (const Row& r : modes) {
        // The blend button is checked and pager page 2 is set before every switch, to show that
        // each mode change unchecks btnBlend and returns the pager to page 0.
        f.btnBlend->setChecked(true);
        f.aopager1->SetActivePageIndex(2);
        box.send(WM_SETTOOLBOXMODE, r.mode);
        const std::string m = std::to_string(r.mode);
        EXPECT_EQ(f.btnSaveAs->menu() != nullptr, r.altus) << m;
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.btnOpen, f.btnSave, f.btnUndo, f.btnZoomIn, f.btnZoomOut, f.btnGrayScale,
                                             f.pnlSelect, f.AdvOfficePager1, f.AdvSplitter1})
            EXPECT_EQ(w->isVisibleTo(&f), r.altus) << m << " " << w->objectName().toStdString();
        // With no colour applied on a fresh frame, the four recent-colour panels and btnBlend are
        // hidden in every mode.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.btnBlend, f.pnlColor1, f.pnlColor2, f.pnlColor3, f.pnlColor4})
            EXPECT_FALSE(w->isVisibleTo(&f)) << m << " " << w->objectName().toStdString();
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.AdvGlowButton5, f.btnPrint, f.AdvGlowButton1, f.AdvGlowButton2,
                                             f.AdvGlowButton3, f.AdvGlowButton4, f.aopager1})
            EXPECT_TRUE(w->isVisibleTo(&f)) << m << " " << w->objectName().toStdString();
        EXPECT_FALSE(f.btnBlend->isChecked());
        EXPECT_EQ(f.aopager1->ActivePageIndex(), 0);
    }

    // In the Nuvo layout the Altus commands stay off whatever the state messages say,
    // and their keys do nothing.
    box.send(WM_SETTOOLBOXMODE, 1);
    // In Altus these messages would enable FileOpen, the tools, Undo, SaveSurface and GrayScale.
    // In Nuvo none of them comes on, and FileOpen goes off too.
    box.send(WM_ENABLETOOLS, 0);
    for (unsigned msg : {WM_SETUNDOSTATE, WM_SETSAVESURFACESTATE, WM_SETGRAYSCALESTATE})
        box.send(msg, 1);
    EXPECT_EQ(box.enabledActions(),
              (QStringList{"DeselectAll", "Print", "Preview", "Mail", "Videos", "FileSaveAs", "Help"}));
    // IsShortCut declines each Altus key, and none of them sends anything to the work area.
    box.workArea.record([&] {
        for (const auto& [key, mods] : {std::pair{Qt::Key_S, Qt::ControlModifier},
                                        {Qt::Key_Z, Qt::ControlModifier},
                                        {Qt::Key_O, Qt::AltModifier}}) {
            QKeyEvent press(QEvent::KeyPress, key, mods);
            EXPECT_FALSE(f.IsShortCut(press));
        }
    });
    EXPECT_TRUE(box.workArea.received.isEmpty());
    // Returning to mode 0 enables FileOpen again without another WM_ENABLETOOLS.
    box.send(WM_SETTOOLBOXMODE, 0);
    EXPECT_TRUE(f.FileOpen->isEnabled());
}

TEST(ToolBoxActions, RecentColours)
{
    struct Case {
        const char* title;
        QList<TColorValue> applied;
        bool hideByLayout;         // a layout switch before the last colour
        QList<TColorValue> panels; // pnlColor1 .. pnlColor4
        QList<bool> shown;
    } cases[] = {
        {"one", {10}, false, {10, clNone, clNone, clNone}, {true, false, false, false}},
        {"five, newest first", {1, 2, 3, 4, 5}, false, {5, 4, 3, 2}, {true, true, true, true}},
        {"a held colour changes nothing", {1, 2, 1}, false, {2, 1, clNone, clNone}, {true, true, false, false}},
        {"held by a hidden panel", {1, 2, 2}, true, {2, 1, clNone, clNone}, {false, false, false, false}},
        {"unpainted is a colour too", {-1, 7}, false, {7, -1, clNone, clNone}, {true, true, false, false}},
    };
    // Each case gets a fresh ToolBox, so every panel starts empty (clNone) and hidden.
    for (const Case& c : cases) {
        ToolBox box;
        TframeToolBox& f = box.frame;
        for (qsizetype i = 0; i < c.applied.size(); ++i) {
            // The layout switch comes just before the last colour. In the held case the panels
            // keep 2 and 1 but all of them are hidden.
            if (c.hideByLayout && i == c.applied.size() - 1)
                box.send(WM_SETTOOLBOXMODE, 1);
            // WM_COLORAPPLIED reads CurrentColor and CurrentColorName, so both are set first. The
            // name becomes the panel's hint, for example "c5" for colour 5.
            f.CurrentColor = c.applied[i];
            f.CurrentColorName = QStringLiteral("c%1").arg(c.applied[i]);
            box.send(WM_COLORAPPLIED);
        }
        // Newest colour first: applying 1 to 5 leaves 5, 4, 3, 2, and 1 drops off. Re-applying a
        // colour the panels already hold keeps their order.
        const TColorPanel* panels[] = {f.pnlColor1, f.pnlColor2, f.pnlColor3, f.pnlColor4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(panels[i]->Color(), c.panels[i]) << c.title << " " << i;
            EXPECT_EQ(panels[i]->isVisibleTo(&f), c.shown[i]) << c.title << " " << i;
            // Only filled panels are checked for a hint; clNone marks an empty, hidden panel.
            if (c.panels[i] != clNone) {
                EXPECT_EQ(panels[i]->Hint(), QStringLiteral("c%1").arg(c.panels[i])) << c.title;
            }
        }
    }
}

TEST(ToolBoxShortcuts, KeysOfBothLayoutsRunTheFirstMatchingActionOnce)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    // Every action is enabled, so each row checks only the key-to-action mapping.
    for (QAction* a : f.Actions())
        a->setEnabled(true);
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        const char* action; // nullptr: no action
    } keys[] = {
        {Qt::Key_S, Qt::ControlModifier, "FileSave"},
        {0x03A3, Qt::ControlModifier, "FileSave"}, // Σ: S on the Greek layout
        {0x03C2, Qt::ControlModifier, "FileSave"}, // ς
        {Qt::Key_Z, Qt::ControlModifier, "Undo"},
        {0x0396, Qt::ControlModifier, "Undo"}, // Ζ
        {Qt::Key_P, Qt::ControlModifier, "Print"},
        {0x03A0, Qt::ControlModifier, "Print"}, // Π
        {Qt::Key_O, Qt::AltModifier, "FileOpen"},
        {0x039F, Qt::AltModifier, "FileOpen"}, // Ο
        {Qt::Key_F1, {}, "Help"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "ZoomPlus"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "ZoomPlus"}, // Ctrl++ goes to the first of the two
        {Qt::Key_Equal, Qt::ControlModifier, "ZoomPlus"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, "ZoomMinus"},
        {Qt::Key_Minus, Qt::ControlModifier, nullptr},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
        {Qt::Key_S, {}, nullptr},
        {Qt::Key_Z, Qt::AltModifier, nullptr},
    };
    for (const Key& k : keys) {
        QList<QAction*> ran;
        // A fresh recorder per key collects every action the key runs. The connections are removed
        // after the row, so counts do not carry over.
        for (QAction* a : f.Actions())
            QObject::connect(a, &QAction::triggered, &f, [&ran, a] { ran.append(a); });
        QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
        // IsShortCut returns true exactly when an action ran. A size of 1 proves that only the
        // first matching action fires.
        EXPECT_EQ(f.IsShortCut(press), k.action != nullptr) << k.key;
        ASSERT_EQ(ran.size(), k.action ? 1 : 0) << k.key;
        if (k.action) {
            EXPECT_EQ(ran[0]->objectName(), QLatin1String(k.action));
        }
        for (QAction* a : f.Actions()) {
            QObject::disconnect(a, &QAction::triggered, &f, nullptr);
            // No action carries a QKeySequence, so keys reach actions only through IsShortCut and
            // never through Qt's own shortcut handling.
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
        // Lets the commands the triggered action posted be delivered before the next key is tried.
        zv::ui::Application::ProcessMessages();
    }
    // Ctrl++ is ZoomPlus's alone: disabled, the key runs nothing.
    f.ZoomPlus->setEnabled(false);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(f.IsShortCut(plus));
    EXPECT_FALSE(f.WantsShortCut(plus));
}

TEST(ToolBoxSurfaces, ListOwnsEverySurfaceAndFreesEachOnce)
{
    // Counts are taken relative to the surfaces already alive before the box exists.
    const qsizetype before = TSurfaceInfo::LiveCount();
    {
        ToolBox box;
        TframeToolBox& f = box.frame;
        TSurfaceInfo* a = box.add("a");
        TSurfaceInfo* b = box.add("b", AddSurfaceMode::AddAndSelect);
        box.add("c");
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 3);
        // Item 0 is the no-surface row, so a, b and c are items 1, 2 and 3. Adding c without
        // selecting leaves b at item 2 selected.
        EXPECT_EQ(f.listbox5->ItemIndex(), 2);
        // The list leaves out item 0 and gives the surfaces in item order.
        EXPECT_EQ(f.GetSurfaceList(), (QList<TSurfaceInfo*>{a, b, f.SurfaceOfItem(3)}));
        // Returns the surface's item index, or -1 for a surface that the list does not hold.
        EXPECT_EQ(SendFindSurface(f.WindowHandle(), b), 2);
        auto stranger = box.surface("x");
        EXPECT_EQ(SendFindSurface(f.WindowHandle(), stranger.get()), -1);

        // Replacing frees the old surface; an index that is no surface item touches nothing
        // and the surface handed over is freed.
        auto replacement = box.surface("b2");
        replacement->ColorName = QStringLiteral("red");
        // oldB watches b without touching its pointer; it reads false once the replace has freed
        // b.
        const SurfaceRef oldB(b);
        SendReplaceSurface(f.WindowHandle(), 2, std::move(replacement));
        EXPECT_FALSE(oldB);
        EXPECT_EQ(f.listbox5->topLevelItem(2)->text(0), QStringLiteral("b2"));
        EXPECT_EQ(f.listbox5->topLevelItem(2)->text(1), QStringLiteral("red"));
        // Four surfaces are alive: a, c, b2, and the stranger still owned by the test.
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 4);
        // -1 and 99 are out of range, 0 is the no-surface row, and 4 is one past c. Each
        // handed-over surface is freed at once, so the count stays the same.
        for (int index : {-1, 0, 4, 99}) {
            SendReplaceSurface(f.WindowHandle(), index, box.surface("y"));
            EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 4) << index;
        }
        EXPECT_EQ(f.listbox5->topLevelItem(0)->text(0), uResStrings::StrNoSurface.text());
        EXPECT_EQ(f.listbox5->topLevelItemCount(), 4);

        box.send(WM_CLEARSURFACES);
        // Clearing frees every surface in the list and keeps only the no-surface row. The +1 left
        // is the test's stranger.
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 1);
        EXPECT_EQ(f.listbox5->topLevelItemCount(), 1);
        box.add("d");
        box.add("e");
        // CleanUpToolBox frees d and e, leaving only the stranger.
        f.CleanUpToolBox();
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 1);
    }
    // The stranger and the box are gone, so the count is back at its baseline.
    EXPECT_EQ(TSurfaceInfo::LiveCount(), before);
}

TEST(ToolBoxSurfaces, PopupDeleteLendsTheSurfaceThenFreesIt)
{
    const qsizetype before = TSurfaceInfo::LiveCount();
    ToolBox box;
    TframeToolBox& f = box.frame;
    box.add("a");
    TSurfaceInfo* b = box.add("b", AddSurfaceMode::AddAndSelect);
    // The id is read first, because the delete frees b.
    const zv::app::SurfaceId id = b->Id();
    // N2 sends the delete with b's id as lParam while b is still alive, then deselects and
    // selects. It frees b afterwards, leaving a (+1) and item 0 selected.
    box.workArea.record([&] { f.N2->trigger(); });
    EXPECT_EQ(box.workArea.sequence(),
              (QStringList{"S WM_DELETESURFACE 0", "S WM_DESELECTALL 0", "S WM_SELECTSURFACE 0"}));
    EXPECT_EQ(box.workArea.received[0].lParam, zv::ui::LPARAM(id));
    EXPECT_TRUE(box.workArea.received[0].surfaceAlive);
    EXPECT_EQ(TSurfaceInfo::LiveCount(), before + 1);
    EXPECT_EQ(f.listbox5->ItemIndex(), 0);

    // Item 0 cannot be deleted.
    box.workArea.record([&] { f.N2->trigger(); });
    EXPECT_TRUE(box.workArea.received.isEmpty());
}

TEST(ToolBoxSurfaces, RedrawRendersInListOrderThenRepeatsTheSelection)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    // With an empty list only the bracketing RENDERSURFACE 1 and 2 are sent. Each listed surface
    // adds a RENDERSURFACE 0 with its id as lParam, in list order.
    box.workArea.record([&] { box.send(WM_REDRAWSURFACES); });
    EXPECT_EQ(box.workArea.sequence(), (QStringList{"S WM_RENDERSURFACE 1", "S WM_RENDERSURFACE 2"}));

    TSurfaceInfo* a = box.add("a");
    TSurfaceInfo* b = box.add("b");
    // With item 0 selected, the selection is sent, not posted, as DESELECTALL then SELECTSURFACE
    // after the renders.
    f.listbox5->SetItemIndex(0);
    box.workArea.record([&] { box.send(WM_REDRAWSURFACES); });
    EXPECT_EQ(box.workArea.sequence(),
              (QStringList{"S WM_RENDERSURFACE 1", "S WM_RENDERSURFACE 0", "S WM_RENDERSURFACE 0",
                           "S WM_RENDERSURFACE 2", "S WM_DESELECTALL 0", "S WM_SELECTSURFACE 0"}));
    EXPECT_EQ(box.workArea.received[1].lParam, zv::ui::LPARAM(a->Id()));
    EXPECT_EQ(box.workArea.received[2].lParam, zv::ui::LPARAM(b->Id()));

    // A surface item selected: its selection is posted, by id; freed before delivery it
    // arrives as none.
    f.listbox5->SetItemIndex(2);
    // The id is taken before clearing frees b. The posted selection still carries bId, but
    // surfaceAlive reports that b is gone when it arrives.
    const zv::app::SurfaceId bId = b->Id();
    box.workArea.record([&] {
        box.send(WM_REDRAWSURFACES);
        box.send(WM_CLEARSURFACES);
    });
    ASSERT_EQ(box.workArea.sequence().last(), QStringLiteral("P WM_SELECTSURFACE 0"));
    EXPECT_EQ(box.workArea.received.last().lParam, zv::ui::LPARAM(bId));
    EXPECT_FALSE(box.workArea.received.last().surfaceAlive);
}

TEST(ToolBoxSurfaces, AddingSelectsWithoutAClickAndRightClicksSelectNothing)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    // AddAndSelect moves the selection to the new item without telling the work area.
    box.workArea.record([&] { box.add("a", AddSurfaceMode::AddAndSelect); });
    EXPECT_TRUE(box.workArea.received.isEmpty());
    EXPECT_EQ(f.listbox5->ItemIndex(), 1);
    box.add("b");
    EXPECT_EQ(f.listbox5->ItemIndex(), 1);

    f.resize(320, 552);
    f.show();
    // Waits until the window is exposed, so visualItemRect gives real coordinates for the clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QPoint second = f.listbox5->visualItemRect(f.listbox5->topLevelItem(2)).center();
    // A right click on item 2 leaves the selection at 1. A left click selects item 2 and posts
    // WM_SELECTSURFACE.
    box.workArea.record([&] { QTest::mouseClick(f.listbox5->viewport(), Qt::RightButton, {}, second); });
    EXPECT_EQ(f.listbox5->ItemIndex(), 1);
    box.workArea.record([&] { QTest::mouseClick(f.listbox5->viewport(), Qt::LeftButton, {}, second); });
    EXPECT_EQ(f.listbox5->ItemIndex(), 2);
    EXPECT_EQ(box.workArea.sequence(), (QStringList{"P WM_SELECTSURFACE 0"}));

    // The popup opens only on the selected item numbered 1 or more.
    const auto opens = [&](int item) {
        bool handled = false;
        f.listbox5ContextPopup(f.listbox5->visualItemRect(f.listbox5->topLevelItem(item)).center(), handled);
        return !handled;
    };
    EXPECT_TRUE(opens(2));
    EXPECT_FALSE(opens(1));
    f.listbox5->SetItemIndex(0);
    EXPECT_FALSE(opens(0));
}

TEST(ToolBoxFavourites, DuplicatesIgnoreAsciiCaseOnlyAndChangesMarkTheWork)
{
    ToolBox box;
    TframeToolBox& f = box.frame;
    int changes = 0;
    f.OnFavoritesChanged = [&] { ++changes; };
    // BLUE is dropped as a duplicate of Blue, but both Greek spellings stay because only ASCII
    // letters fold. Adding through SendAddFavorite does not call OnFavoritesChanged.
    for (const char* line : {"Blue;16711680@", "BLUE;16711680@", "λευκό;16777215@", "ΛΕΥΚΌ;16777215@"})
        SendAddFavorite(f.WindowHandle(), QString::fromUtf8(line));
    EXPECT_EQ(f.GetFavoriteColors(), (QStringList{"Blue;16711680@", QString::fromUtf8("λευκό;16777215@"),
                                                  QString::fromUtf8("ΛΕΥΚΌ;16777215@")}));
    EXPECT_EQ(changes, 0);

    f.HoverColor = 255;
    f.HoverColorName = QString::fromUtf8("Κόκκινο");
    // N1 stores the hover colour as name;value@. The second trigger adds a duplicate and is
    // ignored, so only one change is counted.
    f.N1->trigger();
    f.N1->trigger();
    EXPECT_EQ(f.GetFavoriteColors().last(), QString::fromUtf8("Κόκκινο;255@"));
    EXPECT_EQ(f.GetFavoriteColors().size(), 4);
    EXPECT_EQ(changes, 1);

    // N3 removes the current row of ListBox4; with no row current it does nothing and counts no
    // change.
    f.N3->trigger(); // nothing selected
    EXPECT_EQ(changes, 1);
    f.ListBox4->setCurrentRow(0);
    f.N3->trigger();
    EXPECT_EQ(f.GetFavoriteColors().size(), 3);
    EXPECT_EQ(changes, 2);
    // WM_CLEARFAVORITES empties the list.
    box.send(WM_CLEARFAVORITES);
    EXPECT_TRUE(f.GetFavoriteColors().isEmpty());
}

TEST(ToolBoxDialogs, OpenFilterInQtForm)
{
    ToolBox box;
    // QtNameFilters turns the dialog's filter into one "Description (patterns)" string per entry,
    // in the same order.
    EXPECT_EQ(QtNameFilters(box.frame.FileOpenDialog->Filter),
              (QStringList{"JPEG Images (*.jpg *.jpeg)", "Windows Bitmap Images (*.bmp)",
                           "All Supported Images (*.jpg *.jpeg *.bmp)"}));
}

} // namespace

// Drops the leave events of a window, as the window system does while a popup menu or a
// modal dialog holds the pointer.
class DroppedLeaves : public QObject {
public:
    // Returning true consumes every Leave event and lets all other events pass.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Leave; }
};

// A modal dialog takes the mouse, and its window may get no leave event: once the dialog has
// closed with the mouse elsewhere, the button that opened it shows its normal picture again,
// whether its click ran the dialog, the dialog ran after the click, or an item of its menu
// ran it; with the mouse back on the button it stays lit. The work area's credit label, red
// under the mouse, opens the about box and is grey again after it.
TEST(FormButtons, NoHotPictureOnceADialogClosesWithTheMouseElsewhere)
{
    enum class Kind { ToolBox, Glow, CreditLabel };
    enum class Way { Click, AfterTheClick, MenuItem };
    const struct Case {
        const char* name;
        Kind kind;
        Way way;
        bool backOnButton = false; // the mouse is on the button again when the dialog closes
    } cases[] = {
        {"toolbox button, run by the click", Kind::ToolBox, Way::Click},
        {"toolbox button, run after the click", Kind::ToolBox, Way::AfterTheClick},
        {"toolbox button, run by an item of its menu", Kind::ToolBox, Way::MenuItem},
        {"toolbox button, the mouse back on it", Kind::ToolBox, Way::AfterTheClick, true},
        {"glow button, run by the click", Kind::Glow, Way::Click},
        {"glow button, run after the click", Kind::Glow, Way::AfterTheClick},
        {"glow button, the mouse back on it", Kind::Glow, Way::Click, true},
        {"credit label, the about box run by the click", Kind::CreditLabel, Way::Click},
        {"credit label, the mouse back on it", Kind::CreditLabel, Way::Click, true},
    };
    // QColor::name() gives "#rrggbb", so the label's font colour can be compared as text.
    const QString grey = QColor(0x88, 0x88, 0x88).name(), red = QColor(0xff, 0x00, 0x00).name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program folder and work area exist only for the label case, and the folder is
        // created before the work area.
        std::optional<zv::app::test::ProgramFolder> folder;
        std::unique_ptr<TfrmImage> workArea;
        QWidget plain;
        plain.setGeometry(100, 100, 400, 300);
        if (c.kind == Kind::CreditLabel) {
            folder.emplace();
            workArea = std::make_unique<TfrmImage>();
            workArea->FormCreate();
            workArea->setGeometry(0, 0, 800, 600); // on the screen, as the label must be
        }
        // The work area hosts the label; the other cases use a plain window at a fixed spot.
        QWidget& window = workArea ? static_cast<QWidget&>(*workArea) : plain;
        bool ran = false;
        QWidget* button = nullptr;
        QWidget* twin = nullptr;
        QPoint onButton(10, 12);
        // Soon after the dialog has opened the mouse goes onto it, and the dialog closes.
        const auto closeTheDialogSoon = [&] {
            // 50 ms after the dialog opens, the pointer moves onto the dialog and events run. In
            // the back-on-button cases it then returns to the button point before the dialog is
            // rejected.
            QTimer::singleShot(50, &window, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                QCursor::setPos(d->geometry().center());
                QCoreApplication::processEvents();
                if (c.backOnButton)
                    QCursor::setPos(button->mapToGlobal(onButton));
                d->reject();
            });
        };
        // exec runs a nested loop until the timer rejects the dialog. ran is set only afterwards,
        // so the wait below ends once the dialog has closed.
        const auto dialog = [&] {
            QDialog d(&window);
            d.setGeometry(300, 300, 200, 100);
            closeTheDialogSoon();
            d.exec();
            ran = true;
        };
        // In the AfterTheClick case, a zero-delay timer starts the dialog only after the click
        // handler has returned.
        const auto clicked = [&] {
            if (c.way == Way::AfterTheClick)
                QTimer::singleShot(0, &window, dialog);
            else
                dialog();
        };
        // The button and an idle twin that shows the normal picture; the credit label, which
        // opens the about box, shows its own before the mouse comes.
        QMenu menu(&window);
        QAction* item = menu.addAction(QStringLiteral("Item"));
        QObject::connect(item, &QAction::triggered, dialog);
        if (c.kind == Kind::CreditLabel) {
            TLabel* label = workArea->Label11;
            // The label's own handler, which opens the about box, is copied into the wrapper. The
            // close timer is set before it, because the about box blocks until closed.
            label->OnClick = [&, about = label->OnClick](QObject* sender) {
                closeTheDialogSoon();
                about(sender);
                ran = true;
            };
            button = label;
        }
        // The button and its twin are made the same way. The twin is never hovered and gives the
        // normal picture to compare against.
        for (QWidget** made : {&button, &twin}) {
            if (c.kind == Kind::ToolBox) {
                auto* b = new TToolBoxButton(&window);
                auto* action = new QAction(ToolBoxIcon(QStringLiteral("btnSaveAs")), QString(), b);
                b->setDefaultAction(action);
                b->setMenu(&menu);
                // MenuButtonPopup splits the button into a main part and an arrow. The MenuItem
                // press near the right edge, four pixels in from it, hits the arrow and opens the
                // menu.
                b->setPopupMode(QToolButton::MenuButtonPopup);
                b->setFixedWidth(52);
                QObject::connect(action, &QAction::triggered, clicked);
                *made = b;
            } else if (c.kind == Kind::Glow) {
                auto* b = new TAdvGlowButton(&window);
                b->setText(QStringLiteral("> Save"));
                b->OnClick = [&](QObject*) { clicked(); };
                *made = b;
            }
        }
        // The twin sits below the button, out of the pointer's path.
        if (twin) {
            twin->move(10, 100);
            button->move(10, 10);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(button->isVisible());
        // The label uses a point 4 px from its left edge at half its height instead of the fixed
        // button point.
        if (!twin)
            onButton = QPoint(4, button->height() / 2);
        // For the label, the picture is grabbed before the pointer arrives, so it is the label's
        // own normal look.
        const QImage normal = (twin ? twin : button)->grab().toImage();
        const auto* label = qobject_cast<const TLabel*>(button);

        // The mouse comes onto the button, as the window system tells.
        QCursor::setPos(button->mapToGlobal(onButton));
        QCoreApplication::processEvents();
        ASSERT_TRUE(button->underMouse());
        ASSERT_NE(button->grab().toImage(), normal) << "the hot picture";
        if (label) {
            ASSERT_EQ(label->FontColor().name(), red);
        }
        DroppedLeaves dropped;
        // The filter sits on the QWindow, so no Leave reaches the window while the dialog or menu
        // holds the pointer.
        window.windowHandle()->installEventFilter(&dropped);
        if (c.way == Way::MenuItem) {
            // The press on the arrow opens the menu. 50 ms later a click on the item runs the
            // dialog from inside the menu.
            QTimer::singleShot(
                50, &menu, [&] { QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center()); });
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {},
                              button->mapTo(&window, QPoint(button->width() - 4, button->height() / 2)));
        } else {
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, onButton));
        }
        // Waits until the dialog has run and closed, then runs pending events so the button
        // repaints.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
        QCoreApplication::processEvents();
        // Without any leave event, the button must still follow where the pointer really is. Its
        // picture equals the normal one exactly when the pointer is elsewhere.
        EXPECT_EQ(button->underMouse(), c.backOnButton);
        EXPECT_EQ(button->grab().toImage() == normal, !c.backOnButton);
        if (label) {
            EXPECT_EQ(label->FontColor().name(), c.backOnButton ? red : grey);
        }
    }
}
