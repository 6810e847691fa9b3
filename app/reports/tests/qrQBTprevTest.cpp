/*
 * Tests the report preview window. It checks the free helpers for the go-to answer, the progress
 * panel and the thumbnail sizes. It then drives a real window through a subclass that answers its
 * dialogs and records its errors: toolbar, texts in both languages, keys, wheel, zoom, go-to,
 * search, print and JPEG save. The last tests hold a build partway to show which commands wait for
 * it to finish, and how a failing build reaches the caller. Later window tests expect Greek texts,
 * so a test that switches the language ends by switching back.
 */
#include "app/i18n/TranslationData.h"
#include "app/reports/qrQBTprev.h"
#include "platform/i18n/Localizer.h"
#include "platform/reports/PageHolder.h"
#include "platform/reports/PreviewPane.h"
#include "platform/reports/tests/TestSupport.h"
#include "platform/system/CommandRunner.h"
#include "platform/system/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

using zv::reports::Band;
using zv::reports::Label;
using zv::reports::PageHolder;
using zv::reports::PreviewPane;
using zv::reports::PreviewSettings;
using zv::reports::Report;
using zv::reports::SearchRequest;
using zv::reports::TextStyle;
using zv::reports::testing::HeldReport;
using zv::reports::testing::waitFinished;
using zv::reports::testing::waitFor;

TEST(QrQbtPreviewGoTo, AnswersBecomePages)
{
    struct Case {
        const char* answer;
        int page;
    };
    // With 5 pages: " 3" and "3x" take the leading number 3. "-2" is below 1 and "6" above 5, so
    // both give 1. A number too large to hold also gives 1, like any other answer out of range.
    for (const Case& c : {Case{"0", 1}, Case{"", 1}, Case{"abc", 1}, Case{" 3", 3}, Case{"3x", 3}, Case{"-2", 1},
                          Case{"6", 1}, Case{"5", 5}, Case{"  5  ", 5}, Case{"99999999999999999999", 1}}) {
        EXPECT_EQ(goToPageNumber(QString::fromLatin1(c.answer), 5), c.page) << '"' << c.answer << '"';
    }
}

TEST(QrQbtPreviewProgress, PanelRisesInStepsOfFiveAndIsEmptyAtTheEnds)
{
    struct Case {
        int percent;
        int last;
        const char* panel; // nullptr: unchanged
        int newLast;
    };
    // Traces: 3 after 0 changes nothing because the panel moves in steps of five. 50 after 60
    // changes nothing because it never goes back. 100 empties the panel: after 10 the last becomes
    // 100, but after 98 the last stays 98.
    const Case cases[] = {{0, 0, "", 0},      {3, 0, nullptr, 0}, {5, 0, "5%", 5},   {7, 5, nullptr, 5},
                          {10, 5, "10%", 10}, {100, 10, "", 100}, {100, 98, "", 98}, {50, 60, nullptr, 60}};
    for (const Case& c : cases) {
        const ProgressStep step = progressStep(c.percent, c.last);
        EXPECT_EQ(step.panel.has_value(), c.panel != nullptr) << c.percent << " after " << c.last;
        if (c.panel && step.panel) {
            EXPECT_EQ(*step.panel, QString::fromLatin1(c.panel)) << c.percent;
        }
        EXPECT_EQ(step.lastProgress, c.newLast) << c.percent << " after " << c.last;
    }
}

TEST(QrQbtPreviewThumbnails, RowsFollowThePaperAndTheTextHeight)
{
    struct Case {
        int gridWidth;
        int textHeight;
        QSizeF paper;
        bool landscape;
        int rowHeight;
    };
    const Case cases[] = {
        {225, 16, {210, 297}, false, 268}, // 201 * 297 / 210 - 16 = 268.27
        {225, 16, {210, 297}, true, 126},  // 201 * 210 / 297 - 16 = 126.12
        {25, 0, {2, 1}, false, 0},         // 0.5: halves go to even
        {27, 0, {2, 1}, false, 2},         // 1.5
    };
    for (const Case& c : cases) {
        const ThumbnailMetrics m = thumbnailMetrics(c.gridWidth, c.textHeight, c.paper, c.landscape);
        EXPECT_EQ(m.columnWidth, c.gridWidth - 4);
        EXPECT_EQ(m.thumbnailWidth, c.gridWidth - 24);
        EXPECT_EQ(m.leftInset, 10);
        EXPECT_EQ(m.rowHeight, c.rowHeight) << c.gridWidth << (c.landscape ? " landscape" : "");
    }
}

// The window with its dialogs answered by the test.
class TestPreview : public TQRQbtPreview {
public:
    using TQRQbtPreview::TQRQbtPreview;

    // An unset answer models a cancel. The override then hands back the initial text unchanged.
    std::optional<QString> goToAnswer; // none: cancelled
    QString goToCaption;
    std::optional<SearchRequest> search;
    int searchAsked = 0;
    QString saveName;
    int saveAsked = 0;
    QStringList errors;

    // Controls are found by object name, so the window must keep these names.
    QAction* action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }
    QString panel(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    PreviewPane* pane() const { return findChild<PreviewPane*>(QStringLiteral("QRPreview")); }
    QTableWidget* thumbs() const { return findChild<QTableWidget*>(QStringLiteral("ThumbGrid")); }
    QListWidget* results() const { return findChild<QListWidget*>(QStringLiteral("SearchResultBox")); }
    QStringList resultTexts() const
    {
        QStringList texts;
        for (int i = 0; i < results()->count(); ++i)
            texts << results()->item(i)->text();
        return texts;
    }
    // A key as the focused control gets it, the pane unless told otherwise.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr)
    {
        // The event is sent straight to the focused widget, not through the window's own key
        // handling. This is how the window sees keys in practice.
        QWidget* focused = to ? to : pane();
        focused->setFocus();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(focused, &event);
    }
    void wheel(int delta)
    {
        // An angle delta of 120 is one wheel notch. A positive y is forward.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pane()->viewport(), &event);
    }
    // The window's own save dialog, not the test's answer.
    QString askRealSaveFileName() { return TQRQbtPreview::askSaveFileName(); }
    // The window's own search, go-to-page and error boxes.
    void askRealSearchText() { TQRQbtPreview::AskSearchText(); }
    void askRealGoToPage()
    {
        TQRQbtPreview::askGoToPage(previewText(PreviewText::GotoPageCaption), previewText(PreviewText::GotoPagePrompt),
                                   {});
    }
    void showRealError() { TQRQbtPreview::showError(QStringLiteral("x")); }
    int scroll() const { return pane()->verticalScrollBar()->value(); }
    int scrollMax() const { return pane()->verticalScrollBar()->maximum(); }

protected:
    QString askGoToPage(const QString& caption, const QString&, const QString& initial) override
    {
        goToCaption = caption;
        // With no answer the override returns the initial text, which the window takes as a
        // cancel.
        return goToAnswer.value_or(initial);
    }
    std::optional<SearchRequest> AskSearchText() override
    {
        ++searchAsked;
        // Returning nullopt models the search box being cancelled.
        return search;
    }
    QString askSaveFileName() override
    {
        ++saveAsked;
        // An empty name models the save dialog being cancelled.
        return saveName;
    }
    void showError(const QString& message) override { errors << message; }
};

// A finished report of one page per caption, previewed at 100 % so that pages scroll.
class QrQbtPreviewWindow : public ::testing::Test {
protected:
    void open(const QStringList& captions)
    {
        for (const QString& caption : captions) {
            // Height 1000 with startsNewPage set gives every caption its own page.
            Band& band = report.addDetailBand(1000);
            band.startsNewPage = true;
            band.add(Label(QRect(0, 0, 400, 20), caption, TextStyle{}));
        }
        holder = PageHolder::startBuild(report);
        // The build must be finished before the window is made. Without that, the building tests'
        // refusals would apply to every test.
        ASSERT_TRUE(waitFinished(*holder));
        window = std::make_unique<TestPreview>(nullptr, holder);
        window->ShowAndRefresh();
        // Lets the window show and lay itself out before sizes and scroll ranges are read.
        QCoreApplication::processEvents();
    }

    Report report;
    std::shared_ptr<PageHolder> holder;
    std::unique_ptr<TestPreview> window;
};

TEST_F(QrQbtPreviewWindow, ToolBarOrderTextsAndTitle)
{
    report.title = QStringLiteral("Κουζίνα");
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QStringList order;
    for (QAction* a : window->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->actions()) {
        // Separators have no object name, so "|" marks them.
        order << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    }
    EXPECT_EQ(order, (QStringList{"|",          "ZoomFit",    "ZoomToWidth",     "Zoom100",
                                  "|",          "FirstPage",  "PreviousPage",    "nextPage",
                                  "LastPage",   "|",          "GotoPageButton",  "FindButton",
                                  "|",          "PrintSetup", "Print",           "|",
                                  "SaveReport", "LoadReport", "SaveReportAsJPG", "|",
                                  "ExitButton"}));
    EXPECT_FALSE(window->action("SaveReport")->isVisible());
    // The report leaves initialZoom at its default, FitPage, which checks ZoomFit and sets the
    // fit-page zoom.
    EXPECT_TRUE(window->action("ZoomFit")->isChecked());
    EXPECT_EQ(window->action("SaveReportAsJPG")->toolTip(), QStringLiteral("Αποθήκευση ως JPG"));
    // The title is the caption, " : ", then the report's title.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Προεπισκόπηση εκτύπωσης : Κουζίνα"));
    EXPECT_EQ(window->panel("PagePanel"), QStringLiteral("Σελίδα 1 από 3"));
    EXPECT_EQ(window->panel("TitlePanel"), QStringLiteral("Κουζίνα"));
    EXPECT_EQ(window->size(), QSize(500, 500));
    EXPECT_EQ(window->pane()->zoom(),
              zv::reports::fitPageZoom(window->pane()->maximumViewportSize(), QSize(794, 1123)));

    Report untitled;
    auto pages = PageHolder::startBuild(untitled);
    ASSERT_TRUE(waitFinished(*pages));
    // A window for a report without a title still gets the caption and separator.
    TestPreview second(nullptr, pages);
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Προεπισκόπηση εκτύπωσης : "));
    EXPECT_TRUE(PreviewTitle().isEmpty());
}

// The window in English, and back in Greek when the language switches while it is open.
TEST_F(QrQbtPreviewWindow, TextsFollowTheInterfaceLanguage)
{
    zv::i18n::Localizer& localizer = zv::i18n::TheLocalizer();
    // The localizer must be given the translation data before it can switch language.
    localizer.Initialize(zv::app::ZepraTranslationData());
    ASSERT_TRUE(localizer.SwitchTo(zv::app::LcidEnglish));
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const auto tab = [&](const char* name) {
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("Tabs"));
        return tabs->tabText(tabs->indexOf(window->findChild<QWidget*>(QString::fromLatin1(name))));
    };
    // The English title ends in " : " because this report has no title.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Report Preview : "));
    const std::pair<const char*, const char*> hints[] = {
        {"ZoomFit", "Zoom to fit"},
        {"ZoomToWidth", "Zoom to width"},
        {"Zoom100", "100% Size"},
        {"FirstPage", "First page"},
        {"PreviousPage", "Previous page"},
        {"nextPage", "Next page"},
        {"LastPage", "Last page"},
        {"GotoPageButton", "Select a Page"},
        {"FindButton", "Search for Text"},
        {"PrintSetup", "Printer setup"},
        {"Print", "Print"},
        {"SaveReportAsJPG", "Save as JPG"},
        {"ExitButton", "Close Preview"},
    };
    for (const auto& [name, hint] : hints) {
        EXPECT_EQ(window->action(name)->toolTip(), QString::fromLatin1(hint)) << name;
    }
    EXPECT_EQ(window->action("ExitButton")->text(), QStringLiteral("&Close"));
    EXPECT_EQ(tab("TabSearchResult"), QStringLiteral("Search Results"));
    EXPECT_EQ(tab("TabThumbs"), QStringLiteral("ThumbNails"));
    EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Search Text"));
    EXPECT_EQ(window->panel("PagePanel"), QStringLiteral("Page 1 of 3"));
    window->goToAnswer = QStringLiteral("2");
    window->action("GotoPageButton")->trigger();
    // The go-to caption carries the range 1 to the page count.
    EXPECT_EQ(window->goToCaption, QStringLiteral("Select a page from 1 to 3"));
    window->search = SearchRequest{QStringLiteral("zzz"), false};
    window->action("FindButton")->trigger();
    // A search with no match shows a single item saying so.
    EXPECT_EQ(window->resultTexts(), QStringList{QStringLiteral("No matching text")});

    // Switching back while the window is open must update its texts with no reopening. The page
    // panel still shows page 2 from the go-to answer above.
    localizer.SwitchTo(zv::app::LcidGreek);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Προεπισκόπηση εκτύπωσης : "));
    EXPECT_EQ(window->action("SaveReportAsJPG")->toolTip(), QStringLiteral("Αποθήκευση ως JPG"));
    EXPECT_EQ(window->action("GotoPageButton")->toolTip(), QStringLiteral("Επιλογή σελίδας"));
    // The later window tests expect Greek, and this leaves the localizer in it.
    EXPECT_EQ(window->panel("PagePanel"), QStringLiteral("Σελίδα 2 από 3"));
}

// After the window has handled a paging key, the focused control gets it as usual.
TEST_F(QrQbtPreviewWindow, PagingKeysGoOnToTheFocusedControl)
{
    // At 100 % the pages are taller than the pane, so Down scrolls before it turns a page.
    report.previewSettings.initialZoom = PreviewSettings::InitialZoom::Percentage;
    open({QStringLiteral("page one"), QStringLiteral("page two"), QStringLiteral("page three")});
    window->search = SearchRequest{QStringLiteral("page"), false};
    window->action("FindButton")->trigger();
    QListWidget* results = window->results();
    results->setCurrentRow(0);
    // Down with the list focused both scrolls the pane one step and moves the list's current row.
    // The window handles the key and then passes it on.
    window->key(Qt::Key_Down, Qt::NoModifier, results);
    EXPECT_EQ(window->scroll(), PreviewPane::kVerticalStep);
    EXPECT_EQ(results->currentRow(), 1);
    // End goes to the last page and the list to its last row.
    window->key(Qt::Key_End, Qt::NoModifier, results);
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(results->currentRow(), 2);
    // The pane leaves the keys to the window: one step, not two.
    window->action("FirstPage")->trigger();
    window->key(Qt::Key_Down);
    // The pane itself must not scroll again on the same key.
    EXPECT_EQ(window->scroll(), PreviewPane::kVerticalStep);
    window->key(Qt::Key_PageDown);
    EXPECT_EQ(window->currentPage(), 2);
    // PageDown turns to the next page and starts it from its top.
    EXPECT_EQ(window->scroll(), 0);
}

TEST_F(QrQbtPreviewWindow, ThumbnailAndZoomCommands)
{
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Thumbnail row r selects page r + 1 and updates the page panel.
    window->thumbs()->setCurrentCell(2, 0);
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->panel("PagePanel"), QStringLiteral("Σελίδα 3 από 3"));
    window->thumbs()->setCurrentCell(0, 0);
    EXPECT_EQ(window->currentPage(), 1);

    const QSize page(794, 1123);
    window->action("ZoomToWidth")->trigger();
    EXPECT_TRUE(window->action("ZoomToWidth")->isChecked());
    EXPECT_EQ(window->pane()->zoom(), zv::reports::fitWidthZoom(window->pane()->maximumViewportSize(), page));
    window->action("Zoom100")->trigger();
    EXPECT_TRUE(window->action("Zoom100")->isChecked());
    // The zoom actions check only one at a time.
    EXPECT_FALSE(window->action("ZoomToWidth")->isChecked());
    EXPECT_EQ(window->pane()->zoom(), 100);
    window->action("ZoomFit")->trigger();
    EXPECT_EQ(window->pane()->zoom(), zv::reports::fitPageZoom(window->pane()->maximumViewportSize(), page));
}

TEST_F(QrQbtPreviewWindow, KeysTurnPages)
{
    report.previewSettings.initialZoom = PreviewSettings::InitialZoom::Percentage;
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    struct Case {
        const char* what;
        int from;
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    const Case cases[] = {
        {"PgDn", 1, Qt::Key_PageDown, Qt::NoModifier, 2},
        {"Shift+PgDn", 1, Qt::Key_PageDown, Qt::ShiftModifier, 2},
        {"PgUp", 2, Qt::Key_PageUp, Qt::NoModifier, 1},
        {"PgUp on the first", 1, Qt::Key_PageUp, Qt::NoModifier, 1},
        {"PgDn on the last", 3, Qt::Key_PageDown, Qt::NoModifier, 3},
        {"Ctrl+PgUp", 3, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {"Ctrl+Shift+PgUp", 3, Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"Ctrl+PgDn", 1, Qt::Key_PageDown, Qt::ControlModifier, 3},
        {"Home", 3, Qt::Key_Home, Qt::NoModifier, 1},
        {"End", 1, Qt::Key_End, Qt::NoModifier, 3},
    };
    for (const Case& c : cases) {
        // Every case starts from page 1 and is stepped forward with nextPage to its starting page.
        window->action("FirstPage")->trigger();
        for (int i = 1; i < c.from; ++i)
            window->action("nextPage")->trigger();
        ASSERT_EQ(window->currentPage(), c.from);
        window->key(c.key, c.modifiers);
        EXPECT_EQ(window->currentPage(), c.page) << c.what;
        // The thumbnail grid follows every page change.
        EXPECT_EQ(window->thumbs()->currentRow(), c.page - 1) << c.what;
    }
    EXPECT_EQ(window->panel("PagePanel"), QStringLiteral("Σελίδα 3 από 3"));
}

TEST_F(QrQbtPreviewWindow, UpDownAndTheWheelScrollThenTurnPages)
{
    report.previewSettings.initialZoom = PreviewSettings::InitialZoom::Percentage;
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const int step = PreviewPane::kVerticalStep;
    // Scrolling must have room for three steps, or the steps would hit the ends of the page.
    ASSERT_GT(window->scrollMax(), 3 * step);
    QScrollBar* bar = window->pane()->verticalScrollBar();

    window->key(Qt::Key_Down);
    EXPECT_EQ(window->scroll(), step);
    // Forward acts as Up. From scroll 0 there is no earlier page, so only the position moves, to
    // one step above the bottom.
    window->wheel(120); // forward is Up: 0 is not above 0, and there is no page before the first
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(window->scroll(), window->scrollMax() - step);
    // At the bottom, Down turns to the next page and starts at its top.
    window->key(Qt::Key_Down); // to the bottom: the next page from its top
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_EQ(window->scroll(), 0);
    window->wheel(-120); // back is Down
    EXPECT_EQ(window->scroll(), step);
    bar->setValue(3 * step);
    window->key(Qt::Key_Up);
    EXPECT_EQ(window->currentPage(), 2);
    // Up above the top of the range only scrolls: from 3 steps to 2.
    EXPECT_EQ(window->scroll(), 2 * step);
    bar->setValue(step);
    window->key(Qt::Key_Up); // to 0: the previous page, one step above its bottom
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(window->scroll(), window->scrollMax() - step);

    window->action("LastPage")->trigger();
    bar->setValue(window->scrollMax());
    // At the bottom of the last page there is nowhere to go, so Down is ignored.
    window->key(Qt::Key_Down); // at the bottom of the last page nothing changes
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->scroll(), window->scrollMax());
}

TEST_F(QrQbtPreviewWindow, GoToPageTakesTheAnswerOrKeepsThePageOnCancel)
{
    open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    struct Case {
        std::optional<QString> answer;
        int page;
    };
    // Traces: "0", "abc" and "4" fall outside 1..3 and give page 1. A cancel keeps page 2, which "
    // 2" reached just before.
    const Case cases[] = {{QStringLiteral("3"), 3}, {QStringLiteral("0"), 1},   {QStringLiteral(" 2"), 2},
                          {std::nullopt, 2},        {QStringLiteral("abc"), 1}, {QStringLiteral("4"), 1}};
    for (const Case& c : cases) {
        window->goToAnswer = c.answer;
        window->action("GotoPageButton")->trigger();
        EXPECT_EQ(window->currentPage(), c.page) << c.answer.value_or(QStringLiteral("<cancel>")).toStdString();
    }
    EXPECT_EQ(window->goToCaption, QStringLiteral("Διαλέξτε μία σελίδα από το 1 ως το 3"));
}

TEST_F(QrQbtPreviewWindow, SearchFindsPagesWithOrWithoutMatchingCase)
{
    // Greek capitals with an accent test case folding beyond ASCII.
    open({QStringLiteral("Λευκό Χιόνι"), QStringLiteral("ΛΕΥΚΌ ΦΩΣ"), QStringLiteral("Blue sky")});
    struct Case {
        const char* text;
        bool matchCase;
        QStringList items;
        bool enabled;
    };
    // Without match case "λευκό" finds both "Λευκό" and "ΛΕΥΚΌ". With it, only the exact form
    // matches. No match disables the list.
    const Case cases[] = {
        {"λευκό", false, {"Σελίδα 1", "Σελίδα 2"}, true},
        {"Λευκό", true, {"Σελίδα 1"}, true},
        {"λευκό", true, {"Το κείμενο δεν βρέθηκε"}, false},
        {"ΛΕΥΚΌ", true, {"Σελίδα 2"}, true},
        {"BLUE", false, {"Σελίδα 3"}, true},
        {"BLUE", true, {"Το κείμενο δεν βρέθηκε"}, false},
        {"sky", true, {"Σελίδα 3"}, true},
    };
    for (const Case& c : cases) {
        window->search = SearchRequest{QString::fromUtf8(c.text), c.matchCase};
        window->action("FindButton")->trigger();
        EXPECT_EQ(window->resultTexts(), c.items) << c.text << (c.matchCase ? " (match case)" : "");
        EXPECT_EQ(window->results()->isEnabled(), c.enabled) << c.text;
    }
    // A cancelled search leaves the previous results as they were.
    window->search.reset();
    window->action("FindButton")->trigger();
    EXPECT_EQ(window->resultTexts(), QStringList{QStringLiteral("Σελίδα 3")});

    QListWidget* list = window->results();
    list->setCurrentRow(0);
    // Clicking a result goes to that result's page.
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(window->currentPage(), 3);
}

TEST_F(QrQbtPreviewWindow, PrintsTheReportAgainAndReportsPrinterErrors)
{
    QTemporaryDir dir;
    // Printing to a file lets the test see that the print really happened.
    report.printerSettings.outputFileName = dir.filePath(QStringLiteral("out.pdf"));
    open({QStringLiteral("a")});
    // Print makes output again from the report, not only from the pages already shown.
    window->action("Print")->trigger();
    EXPECT_TRUE(QFileInfo(report.printerSettings.outputFileName).size() > 0);
    // A folder that does not exist makes the print fail. The error must go to the error handler
    // and name the path.
    report.printerSettings.outputFileName = dir.filePath(QStringLiteral("missing/out.pdf"));
    window->action("Print")->trigger();
    ASSERT_EQ(window->errors.size(), 1);
    EXPECT_TRUE(window->errors[0].contains(QStringLiteral("missing/out.pdf")));
}

TEST_F(QrQbtPreviewWindow, SavesThePagesAsJpegFiles)
{
    QTemporaryDir dir;
    open({QStringLiteral("a"), QStringLiteral("b")});
    window->saveName = dir.filePath(QStringLiteral("room.jpg"));
    window->action("SaveReportAsJPG")->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"room001.jpg", "room002.jpg"}));
    // An empty name cancels the save: nothing is written and no error is shown.
    window->saveName.clear(); // cancelled
    window->action("SaveReportAsJPG")->trigger();
    EXPECT_EQ(window->saveAsked, 2);
    EXPECT_TRUE(window->errors.isEmpty());
}

// At the reports' 500 x 500 both tab names of the side panel show whole, in both languages.
TEST_F(QrQbtPreviewWindow, TabNamesAreNotCut)
{
    zv::i18n::Localizer& localizer = zv::i18n::TheLocalizer();
    localizer.Initialize(zv::app::ZepraTranslationData());
    for (const int lcid : {zv::app::LcidGreek, zv::app::LcidEnglish}) {
        SCOPED_TRACE(lcid);
        ASSERT_TRUE(localizer.SwitchTo(lcid));
        open({QStringLiteral("a")});
        ASSERT_EQ(window->size(), QSize(500, 500));
        // Each tab must be wide enough for its text plus 8 px, and lie inside both the bar and the
        // window.
        const QTabBar* bar = window->findChild<QTabWidget*>(QStringLiteral("Tabs"))->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(bar->tabText(i).toStdString());
            const QRect tab = bar->tabRect(i);
            EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 8);
            EXPECT_LE(tab.right(), bar->width() - 1);
            EXPECT_GE(bar->mapTo(window.get(), tab.topRight()).x(), 0);
        }
        // The side panel must not take so much width that the page has no room.
        EXPECT_GT(window->pane()->width(), 150) << "room for the page";
    }
    localizer.SwitchTo(zv::app::LcidGreek);
}

// The preview's own boxes are as wide as their Greek titles need ("Αναζ…ιμένου" no more).
TEST_F(QrQbtPreviewWindow, BoxTitlesAreNotCut)
{
    // The error box's title comes from the application title, so a long one is set to test its
    // width.
    zv::ui::SetApplicationTitle(QStringLiteral("ZEPRA Viewer® 2009 v.1.0.0"));
    open({QStringLiteral("a")});
    const std::function<void()> boxes[] = {[&] { window->askRealSearchText(); }, [&] { window->askRealGoToPage(); },
                                           [&] { window->showRealError(); }};
    for (const auto& ask : boxes) {
        QString title;
        int width = 0;
        // The timer runs inside the modal box's event loop. It reads the title and width, then
        // rejects the box so ask() returns.
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            width = box->width();
            static_cast<QDialog*>(box)->reject();
        });
        ask();
        EXPECT_FALSE(title.isEmpty());
        // A box narrower than its title bar needs would cut the title.
        EXPECT_GE(width, zv::ui::TitleBarWidth(title)) << title.toStdString();
    }
}

// The save dialog starts in the user's pictures, also the first one of a run, so that Enter
// never writes beside the program.
TEST_F(QrQbtPreviewWindow, TheJpegSaveDialogStartsInThePictures)
{
    open({QStringLiteral("a")});
    const QString pictures = zv::sys::DesktopShell(zv::sys::systemRunner()).picturesFolder();
    // If the pictures folder were the current folder, the check could not tell the two apart.
    ASSERT_NE(QDir(pictures), QDir::current());
    // A second run shows the first dialog did not leave a different folder behind.
    for (int run = 0; run < 2; ++run) {
        QString shown;
        // A zero-delay timer fires once the file dialog's modal loop is running.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        EXPECT_TRUE(window->askRealSaveFileName().isEmpty());
        EXPECT_EQ(QDir(shown), QDir(pictures)) << shown.toStdString();
    }
}

TEST(QrQbtPreviewBuilding, RefusesCloseSearchAndSaveUntilTheBuildHasFinished)
{
    HeldReport report;
    // HeldReport stops the build at page 3 until its gate is released, so the window sees two
    // pages while the build is still going.
    report.pages = 3;
    report.holdAt = 3;
    auto holder = PageHolder::startBuild(report);
    TestPreview window(nullptr, holder);
    window.search = SearchRequest{QStringLiteral("page"), false};
    window.saveName = QStringLiteral("/nonexistent/room.jpg");
    window.ShowAndRefresh();
    ASSERT_TRUE(waitFor([&] { return holder->pageCount() == 2; }));

    EXPECT_FALSE(window.action("Print")->isEnabled());
    // Only one thumbnail row while the build is held: the page in progress gets none yet.
    EXPECT_EQ(window.thumbs()->rowCount(), 1);
    window.action("nextPage")->trigger();
    // LastPage goes to the last finished page, not to the one being built.
    window.action("LastPage")->trigger(); // the page before the one in progress
    EXPECT_EQ(window.currentPage(), 1);
    window.action("FindButton")->trigger();
    window.action("SaveReportAsJPG")->trigger();
    // Search and save are refused before their dialogs open.
    EXPECT_EQ(window.searchAsked, 0);
    EXPECT_EQ(window.saveAsked, 0);
    window.close();
    // Neither close() nor Escape closes the window while the build runs.
    window.key(Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());

    report.gate.release();
    // After release the build finishes, and processEvents delivers its last notices to the window.
    ASSERT_TRUE(waitFinished(*holder));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.action("Print")->isEnabled());
    EXPECT_EQ(window.thumbs()->rowCount(), 3);
    window.action("LastPage")->trigger();
    EXPECT_EQ(window.currentPage(), 3);
    window.action("FindButton")->trigger();
    EXPECT_EQ(window.searchAsked, 1);
    window.key(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Closing the window makes the holder drop its pages.
    EXPECT_EQ(holder->pageCount(), 0); // the pages were let go
}

// A preview window that only waits for the build, as a modal window would.
class WaitingInterface : public zv::reports::PreviewInterface {
public:
    QWidget* showPreview(std::shared_ptr<PageHolder>) override { return nullptr; }
    // Waiting for the build here lets the build's error surface from preview() in the test.
    void showPreviewModal(std::shared_ptr<PageHolder> pages) override { waitFinished(*pages); }
};

TEST(QrQbtPreviewBuilding, ABuildThatThrowsStillFinishesAndItsErrorReachesTheCaller)
{
    // The build's failure must reach the caller through preview() even with this simple window.
    zv::reports::setPreviewInterfaceFactory([] { return std::make_unique<WaitingInterface>(); });
    HeldReport report;
    report.fail = true;
    // The gate is opened before preview(), so the failing build runs through without blocking.
    report.gate.release();
    try {
        report.preview();
        ADD_FAILURE() << "the failed build was not reported";
    } catch (const zv::reports::ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("broken picture"));
    }
    // Installs this program's preview window as the interface, replacing the test's factory for
    // the tests after this one.
    installQbtPreviewInterface();
    EXPECT_NE(dynamic_cast<TQRQbtPreviewInterface*>(zv::reports::makePreviewInterface().get()), nullptr);
}

} // namespace
