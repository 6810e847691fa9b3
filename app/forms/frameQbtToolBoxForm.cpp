// The toolbox's components: the button rows, the colour panels, the tools with the
// tolerance, the two pagers with the surface list and the favourites, the action list
// and the popup menus.

#include "app/forms/frameQbtToolBox.h"

#include "app/forms/ToolBoxPictures.h"
#include "app/i18n/uResStrings.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QVBoxLayout>

using zv::app::TAdvOfficePager;
using zv::app::TColorPanel;

namespace {

// The panels' and lists' colour, $E8E4DF.
constexpr zv::app::TColorValue kPanelColor = 15262943;

// Sets the Qt object name and returns the same pointer, still typed as T, so that creating and
// naming fit in one expression.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Both roles are set: Window colours plain panels and Base colours item views such as listbox5.
// Without autoFillBackground the Window colour would not be painted.
void paintPanel(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, zv::app::ToQColor(kPanelColor));
    palette.setColor(QPalette::Base, zv::app::ToQColor(kPanelColor));
    widget->setPalette(palette);
}

// Constructing the layout with the panel as parent installs it on the panel, which is how button()
// and the callers reach it through panel->layout().
QHBoxLayout* row(QWidget* panel, int spacing = 0)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The parent must already have a layout, for instance from row(). The icon is looked up by the
// button's object name.
zv::app::TToolBoxButton* button(QWidget* parent, const char* name, QAction* action)
{
    auto* b = named(new zv::app::TToolBoxButton(parent), name);
    // A button shows its action's picture, so the picture goes on the action.
    if (action) {
        // The icon is set on the action because setDefaultAction makes the button take the
        // action's icon, text and tooltip.
        action->setIcon(zv::app::ToolBoxIcon(QLatin1String(name)));
        b->setDefaultAction(action);
    } else {
        // Without an action (btnBlend), the button carries the icon itself, and its clicks are
        // wired separately.
        b->setIcon(zv::app::ToolBoxIcon(QLatin1String(name)));
    }
    parent->layout()->addWidget(b);
    return b;
}

// The Greek literals in this file are UTF-8 byte strings and need fromUtf8; QLatin1String is used
// only for ASCII names.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// This must run before the buttons are built, because button() attaches these actions. Each action
// is created under ActionList1 and registered with its shortcuts in row order; then the initial
// enabled states, the open dialog and the popup menus are set up.
void TframeToolBox::CreateActions()
{
    ActionList1 = named(new QObject(this), "ActionList1");
    SelectionGroup = named(new QActionGroup(ActionList1), "SelectionGroup");
    // In an exclusive group, checking one member unchecks the others. The members are the rows
    // whose group1 is true: the five shape and lasso tools, PolyLasso and DeselectAll. The click
    // zooms are kept apart by their toggled handlers in ConnectActions.
    SelectionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    // Each row creates one action and stores its pointer through field. group1 puts the action in
    // SelectionGroup, and caption falls back to hint.
    struct Row {
        QAction** field;
        const char* name;
        const char* category;
        bool group1;
        bool checkable;
        const char* caption; // nullptr: the hint
        const char* hint;
        QList<TToolShortcut> shortcuts;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The keypad keys report KeypadModifier, and ShortcutMatches keeps that bit, so these
    // shortcuts match only the numeric keypad's plus and minus.
    const Qt::KeyboardModifiers ctrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
    // Ctrl++, ZoomPlus's alone: the plus of the main keyboard, typed with or without Shift
    // (also the "=+" key).
    const Row rows[] = {
        {&FileOpen,
         "FileOpen",
         "File",
         false,
         false,
         "&Open...",
         "Ανοιγμα φωτογραφίας έργου...",
         {{Qt::Key_O, Qt::AltModifier}}},
        {&MagicWand, "MagicWand", "Selection", true, true, nullptr, "Μαγικό ραβδί", {}},
        {&Ellipse, "Ellipse", "Selection", true, true, nullptr, "Ελλειψη", {}},
        {&Lasso, "Lasso", "Selection", true, true, nullptr, "Ελεύθερο λάσσο", {}},
        {&Rectangle, "Rectangle", "Selection", true, true, nullptr, "Τετράγωνο", {}},
        {&RoundedRectangle, "RoundedRectangle", "Selection", true, true, nullptr, "Στρογγυλεμένο τετράγωνο", {}},
        {&ZoomPlus,
         "ZoomPlus",
         "Selection",
         false,
         false,
         "ZoomPlus",
         "",
         {{Qt::Key_Plus, ctrlKeypad}, {Qt::Key_Plus, ctrl, true}, {Qt::Key_Equal, ctrl, true}}},
        {&ZoomMinus, "ZoomMinus", "Selection", false, false, "ZoomMinus", "", {{Qt::Key_Minus, ctrlKeypad}}},
        {&DeselectAll, "DeselectAll", "Selection", true, true, nullptr, "Απο-επιλογή όλων", {}},
        {&Undo, "Undo", "Selection", false, false, nullptr, "Αναίρεση", {{Qt::Key_Z, ctrl}}},
        {&FileSave, "FileSave", "File", false, false, nullptr, "Αποθήκευση έργου...", {{Qt::Key_S, ctrl}}},
        {&Print, "Print", "File", false, false, nullptr, "Εκτύπωση...", {{Qt::Key_P, ctrl}}},
        {&GrayScale, "GrayScale", "SurfaceActions", false, false, nullptr, "Αποχρωματισμός...", {}},
        {&PolyLasso, "PolyLasso", "Selection", true, true, nullptr, "Πολυγωνικό λάσσο", {}},
        {&SaveSurface, "SaveSurface", "SurfaceActions", false, true, nullptr, "Ενημέρωση Επιφάνειας", {}},
        {&Preview, "Preview", "File", false, false, nullptr, "Προεπισκόπηση...", {}},
        {&ZoomPlusByClick, "ZoomPlusByClick", "Selection", false, true, nullptr, "Zoom in", {}},
        {&ZoomMinusByClick, "ZoomMinusByClick", "Selection", false, true, nullptr, "Zoom out", {}},
        {&Mail, "Mail", "File", false, false, "Mail", "Αποστολή με email της φωτογραφίας...", {}},
        {&Videos, "Videos", "Help", false, false, nullptr, "Videos", {}},
        {&FileSaveAs, "FileSaveAs", "File", false, false, nullptr, "Αποθήκευση ως...", {}},
        {&Help, "Help", "Help", false, false, nullptr, "Αρχείο βοήθειας", {{Qt::Key_F1, {}}}},
        {&FileSaveAsPhoto, "FileSaveAsPhoto", "File", false, false, nullptr, "Αποθήκευση φωτογραφίας ως (jpg)...", {}},
    };
    // Example: MagicWand has no caption, so its text and tooltip are both the hint. ZoomPlus gets
    // the text "ZoomPlus" and an empty tooltip.
    for (const Row& r : rows) {
        auto* action = named(new QAction(ActionList1), r.name);
        action->setText(utf8(r.caption ? r.caption : r.hint));
        action->setToolTip(utf8(r.hint));
        // The category is kept only as a dynamic property on the action.
        action->setProperty("Category", QLatin1String(r.category));
        action->setCheckable(r.checkable);
        if (r.group1)
            SelectionGroup->addAction(action);
        *r.field = action;
        // The row order above is the order in which MatchingAction tries the shortcuts, so the
        // first row that claims a key wins it.
        shortcuts_.append({action, r.shortcuts});
    }

    // Enabled at first: the tools, zooms, open, deselect, save-surface, help and videos.
    for (QAction* off : {Undo, FileSave, Print, GrayScale, Preview, Mail, FileSaveAs, FileSaveAsPhoto})
        off->setEnabled(false);

    FileOpenDialog = named(new zv::app::TFileDialog(zv::app::TFileDialog::Kind::Open, this), "FileOpenDialog");
    // The filter lists three description|pattern pairs, and a pattern can hold several masks
    // joined by semicolons.
    FileOpenDialog->Filter =
        QStringLiteral("JPEG Images|*.jpg;*.jpeg|Windows Bitmap Images|*.bmp|All Supported Images|*.jpg;*.jpeg;*.bmp");

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = named(PopupMenu1->addAction(utf8("Προσθήκη στα Επιλεγμένα")), "N1");
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    N2 = named(PopupMenu2->addAction(utf8("Διαγραφή επιφανείας...")), "N2");
    PopupMenu3 = named(new QMenu(this), "PopupMenu3");
    N3 = named(PopupMenu3->addAction(utf8("Διαγραφή επιλεγμένου χρώματος")), "N3");
    pmSaveAs = named(new QMenu(this), "pmSaveAs");
    N4 = named(pmSaveAs->addAction(utf8("Αποθήκευση έργου ως (zprj)...")), "N4");
    // jpg1 copies FileSaveAsPhoto's text when it is created; follow keeps the two in step from
    // then on.
    jpg1 = named(pmSaveAs->addAction(FileSaveAsPhoto->text()), "jpg1");
    // The two items run their actions and follow their enabled state; jpg1 its caption too.
    connect(N4, &QAction::triggered, FileSaveAs, &QAction::trigger);
    connect(jpg1, &QAction::triggered, FileSaveAsPhoto, &QAction::trigger);
    // The item copies the action's enabled state at once and again on every changed signal, which
    // QAction emits for enabled, text and other property changes. Because the item is the
    // connection's context, the connection ends when the item is destroyed.
    auto follow = [](QAction* item, QAction* action, bool caption) {
        item->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, item, [item, action, caption] {
            item->setEnabled(action->isEnabled());
            if (caption)
                item->setText(action->text());
        });
    };
    // N4 keeps its own caption and follows only the enabled state.
    follow(N4, FileSaveAs, false);
    follow(jpg1, FileSaveAsPhoto, true);
}

// Builds a frame fixed at 320 px wide. Panel1 holds the file row, the tool row, the colour panels
// and the selection tools; below it, Panel2 holds the surface pager, the splitter and the colour
// pager. CreateActions comes first because the buttons need the actions. CreateColorLists comes
// last because it needs the three colour pages with their layouts and the popup menus.
void TframeToolBox::CreateComponents()
{
    setObjectName(QStringLiteral("frameToolBox1"));
    resize(320, 552);
    setMinimumWidth(320);
    setMaximumWidth(320);
    paintPanel(this);
    QFont tahoma(QStringLiteral("DejaVu Sans"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    CreateActions();

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    Panel1 = named(new QWidget(this), "Panel1");
    paintPanel(Panel1);
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    frame->addWidget(Panel1);

    pnlFile = named(new QWidget(Panel1), "pnlFile");
    pnlFile->setFixedHeight(38);
    row(pnlFile);
    rows->addWidget(pnlFile);
    pnlFileOps = named(new QWidget(pnlFile), "pnlFileOps");
    row(pnlFileOps);
    pnlFile->layout()->addWidget(pnlFileOps);
    btnOpen = button(pnlFileOps, "btnOpen", FileOpen);
    btnSave = button(pnlFileOps, "btnSave", FileSave);
    btnSaveAs = button(pnlFileOps, "btnSaveAs", FileSaveAs);
    btnSaveAs->setFixedWidth(52);
    // The Save As button starts in the Altus form, with its menu; WMSetToolBoxMode sets it again
    // on each layout change.
    btnSaveAs->setMenu(pmSaveAs);
    btnSaveAs->setPopupMode(QToolButton::MenuButtonPopup);
    FlowPanel1 = named(new QWidget(pnlFile), "FlowPanel1");
    row(FlowPanel1);
    pnlFile->layout()->addWidget(FlowPanel1);
    btnPrint = button(FlowPanel1, "btnPrint", Print);
    AdvGlowButton1 = button(FlowPanel1, "AdvGlowButton1", Preview);
    AdvGlowButton2 = button(FlowPanel1, "AdvGlowButton2", Mail);
    AdvGlowButton3 = button(FlowPanel1, "AdvGlowButton3", Help);
    AdvGlowButton4 = button(FlowPanel1, "AdvGlowButton4", Videos);
    // The trailing stretch keeps both button groups packed to the left.
    static_cast<QHBoxLayout*>(pnlFile->layout())->addStretch(1);

    Panel4 = named(new QWidget(Panel1), "Panel4");
    Panel4->setFixedHeight(37);
    row(Panel4);
    rows->addWidget(Panel4);
    Panel6 = named(new QWidget(Panel4), "Panel6");
    row(Panel6);
    Panel4->layout()->addWidget(Panel6);
    static_cast<QHBoxLayout*>(Panel4->layout())->addStretch(1);
    AdvGlowButton5 = button(Panel6, "AdvGlowButton5", DeselectAll);
    btnUndo = button(Panel6, "btnUndo", Undo);
    btnZoomIn = button(Panel6, "btnZoomIn", ZoomPlusByClick);
    btnZoomOut = button(Panel6, "btnZoomOut", ZoomMinusByClick);
    btnGrayScale = button(Panel6, "btnGrayScale", GrayScale);
    btnBlend = button(Panel6, "btnBlend", nullptr);
    // The blend button has no action, so its checked state lives on the button and its clicks
    // reach btnBlend_Click through clicked.
    btnBlend->setCheckable(true);
    btnBlend->setToolTip(utf8("Με σκίαση"));

    Panel9 = named(new QWidget(Panel1), "Panel9");
    Panel9->setFixedHeight(60);
    rows->addWidget(Panel9);
    pnlCurrentSelectedColor = named(new TColorPanel(Panel9), "pnlCurrentSelectedColor");
    // Panel9 has no layout, so these panels use absolute geometry.
    pnlCurrentSelectedColor->setGeometry(4, 4, 71, 32);
    TColorPanel** recent[] = {&pnlColor1, &pnlColor2, &pnlColor3, &pnlColor4};
    const char* recentNames[] = {"pnlColor1", "pnlColor2", "pnlColor3", "pnlColor4"};
    for (int i = 0; i < 4; ++i) {
        *recent[i] = named(new TColorPanel(Panel9), recentNames[i]);
        (*recent[i])->setGeometry(84 + i * 37, 4, 33, 32);
        (*recent[i])->SetTag(1);
    }
    // All five panels start empty and hidden; a pick or an applied colour shows them. A click on
    // any of them goes to the same handler.
    for (TColorPanel* panel : {pnlCurrentSelectedColor, pnlColor1, pnlColor2, pnlColor3, pnlColor4}) {
        panel->SetColor(zv::app::clNone);
        panel->hide();
        panel->OnClick = [this](QObject* sender) { pnlCurrentSelectedColorClick(sender); };
    }
    lblCurrentSelectedColor = named(new QLabel(Panel9), "lblCurrentSelectedColor");
    lblCurrentSelectedColor->setGeometry(4, 38, 310, 18);
    lblCurrentSelectedColor->hide();

    pnlSelect = named(new QWidget(Panel1), "pnlSelect");
    pnlSelect->setFixedHeight(70);
    rows->addWidget(pnlSelect);
    auto* selectRows = new QVBoxLayout(pnlSelect);
    selectRows->setContentsMargins(0, 0, 0, 2);
    selectRows->setSpacing(2);
    panel12 = named(new QWidget(pnlSelect), "panel12");
    row(panel12);
    selectRows->addWidget(panel12);
    btnSaveSurface = button(panel12, "btnSaveSurface", SaveSurface);
    btnMagicWand = button(panel12, "btnMagicWand", MagicWand);
    AdvGlowButton8 = button(panel12, "AdvGlowButton8", Ellipse);
    btnFreeHandLasso = button(panel12, "btnFreeHandLasso", Lasso);
    btnPolyLasso = button(panel12, "btnPolyLasso", PolyLasso);
    AdvGlowButton11 = button(panel12, "AdvGlowButton11", Rectangle);
    AdvGlowButton12 = button(panel12, "AdvGlowButton12", RoundedRectangle);
    static_cast<QHBoxLayout*>(panel12->layout())->addStretch(1);
    pnlTolerance = named(new QWidget(pnlSelect), "pnlTolerance");
    pnlTolerance->setFixedSize(187, 27);
    // Its room stays when it hides, so that the tool buttons above it keep their place.
    QSizePolicy keepRoom = pnlTolerance->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    pnlTolerance->setSizePolicy(keepRoom);
    row(pnlTolerance, 4);
    selectRows->addWidget(pnlTolerance);
    AdvSmoothLabel1 = named(new QLabel(utf8("Ανοχή"), pnlTolerance), "AdvSmoothLabel1");
    pnlTolerance->layout()->addWidget(AdvSmoothLabel1);
    rbTolerance = named(new QSlider(Qt::Horizontal, pnlTolerance), "rbTolerance");
    // The range is 0 to 255 and the start value is 25. The tooltip is set here by hand because
    // rbToleranceChange runs only when the value changes.
    rbTolerance->setRange(0, 255);
    rbTolerance->setValue(25);
    rbTolerance->setTickInterval(10);
    rbTolerance->setTickPosition(QSlider::TicksBelow);
    rbTolerance->setToolTip(QStringLiteral("Pos: 25"));
    pnlTolerance->layout()->addWidget(rbTolerance);

    Panel2 = named(new QWidget(this), "Panel2");
    paintPanel(Panel2);
    auto* lower = new QVBoxLayout(Panel2);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    frame->addWidget(Panel2, 1);
    AdvOfficePager1 = named(new TAdvOfficePager(TAdvOfficePager::TabPosition::Top, Panel2), "AdvOfficePager1");
    AdvOfficePager1->setFixedHeight(109);
    lower->addWidget(AdvOfficePager1);
    AdvOfficePage1 = AdvOfficePager1->AddPage("AdvOfficePage1", utf8("Επιφάνειες"));
    auto* surfaces = new QVBoxLayout(AdvOfficePage1);
    surfaces->setContentsMargins(0, 0, 0, 0);
    listbox5 = named(new zv::app::TColumnListBox(AdvOfficePage1), "listbox5");
    paintPanel(listbox5);
    QFont listFont(QStringLiteral("DejaVu Sans"));
    listFont.setPointSize(8);
    listbox5->setFont(listFont);
    listbox5->setColumnCount(2);
    listbox5->header()->resizeSection(0, 200);
    listbox5->header()->resizeSection(1, 100);
    listbox5->SetItemHeight(16);
    listbox5->SetPopupMenu(PopupMenu2);
    // Row 0 is the "no surface" entry. Surfaces are appended after it, so row i always belongs to
    // surfaces_[i - 1].
    auto* none = new QTreeWidgetItem(listbox5);
    none->setText(0, zv::app::uResStrings::StrNoSurface.text());
    surfaces->addWidget(listbox5);
    AdvSplitter1 = named(new zv::app::TAdvSplitter(AdvOfficePager1, Panel2), "AdvSplitter1");
    lower->addWidget(AdvSplitter1);
    aopager1 = named(new TAdvOfficePager(TAdvOfficePager::TabPosition::Top, Panel2), "aopager1");
    // Stretch factor 1 gives the colour pager all the height left below the fixed-height surface
    // pager.
    lower->addWidget(aopager1, 1);
    aop111 = aopager1->AddPage("aop111", utf8("Χρωματολόγια"));
    aop121 = aopager1->AddPage("aop121", QStringLiteral("Combos"));
    AdvOfficePage2 = aopager1->AddPage("AdvOfficePage2", utf8("Επιλεγμένα"));
    // Each page gets an empty vertical layout before CreateColorLists receives the pages.
    for (QWidget* page : {aop111, aop121, AdvOfficePage2}) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(0);
    }
    CreateColorLists();
}
