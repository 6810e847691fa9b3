/*
 * The report preview window shows the pages of a PageHolder in a PreviewPane. It has a tool bar
 * for zooming, paging, go-to, search, printer setup, printing and JPEG export, side tabs for page
 * thumbnails and search results, and a status bar. The holder's signals drive updates while pages
 * are built: the grid's row count, the page/count panel and the progress percentage follow them.
 * Tool bar buttons, keys, wheel turns, thumbnail picks and search hits all change the page through
 * GoToPage, and two file-level flags stop a thumbnail selection from triggering another page
 * change. The pure helpers above the class do the arithmetic; TQRQbtPreviewInterface opens the
 * window either modeless or modal.
 */
#include "app/reports/qrQBTprev.h"

#include "app/reports/PreviewIcons.h"
#include "app/reports/qrExportJPG.h"
#include "platform/filebrowser/FolderModels.h"
#include "platform/i18n/Localizer.h"
#include "platform/reports/PageHolder.h"
#include "platform/reports/PreviewPane.h"
#include "platform/reports/ReportError.h"
#include "platform/system/CommandRunner.h"
#include "platform/system/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

using zv::reports::PageHolder;
using zv::reports::PreviewPane;
using zv::reports::PreviewSettings;

namespace {

// A single title shared by every preview window and PreviewTitle. It is set only when a window's
// holder has a report, otherwise it keeps its last value, and finalizeQrQBTprev clears it.
QString& previewTitleStorage()
{
    static QString title;
    return title;
}

// Set while the window itself moves the thumbnail selection, and while a key or the thumbnail
// grid changes the page: a selection made then does not navigate again.
bool gSelectingThumbnail = false;
// gSelectingThumbnail is set by GoToPage around its selection change. gPagingByWindow is set by
// ThumbGridSelectCell and by the Up/Down keys when they turn a page.
bool gPagingByWindow = false;

// With the default rounding mode, a value exactly halfway goes to the even neighbour: 2.5 becomes
// 2 and 3.5 becomes 4.
int roundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Paints the rows of the thumbnail grid through the window.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using Draw = std::function<void(QPainter&, const QRect&, int)>;
    ThumbnailDelegate(QObject* parent, Draw draw) : QStyledItemDelegate(parent), draw_(std::move(draw)) {}

    // The cell is filled with the highlight colour when selected and the button colour otherwise,
    // and then the window's drawing runs. save/restore keeps the window's pen and background
    // changes from affecting later cells.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Button));
        draw_(*painter, option.rect, index.row());
        painter->restore();
    }

private:
    Draw draw_;
};

} // namespace

// Reads optional leading spaces, an optional sign and then digits, and stops at the first other
// character. Any result outside 1 to pageCount becomes page 1. With 10 pages: " 7x" gives 7, "0",
// "-3", "12" and "abc" give 1.
int goToPageNumber(const QString& answer, int pageCount)
{
    qsizetype i = 0;
    while (i < answer.size() && answer[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < answer.size() && (answer[i] == QLatin1Char('-') || answer[i] == QLatin1Char('+'))) {
        negative = answer[i] == QLatin1Char('-');
        ++i;
    }
    qint64 number = 0;
    for (; i < answer.size() && answer[i] >= QLatin1Char('0') && answer[i] <= QLatin1Char('9'); ++i) {
        // The value is held at 2^40, so no number of digits can overflow qint64. Any such value is
        // above pageCount and ends as page 1 anyway.
        number = std::min<qint64>(number * 10 + (answer[i].unicode() - '0'), qint64(1) << 40);
    }
    if (negative)
        number = -number;
    return number < 1 || number > pageCount ? 1 : static_cast<int>(number);
}

// The panel text changes only in steps of at least 5 points. From a last value of 10, 14 leaves
// the panel unchanged and 15 shows "15%" and becomes the new last value.
ProgressStep progressStep(int percent, int lastProgress)
{
    ProgressStep step{std::nullopt, lastProgress};
    if (percent >= lastProgress + 5) {
        step.panel = QStringLiteral("%1%").arg(percent);
        step.lastProgress = percent;
    }
    // At 0 and 100 the panel is set to an empty string, which clears it rather than leaving it
    // unchanged.
    if (percent == 0 || percent == 100)
        step.panel = QString();
    return step;
}

// The column is 4 pixels narrower than the grid, and the thumbnail 20 narrower than the column. A
// 200-pixel grid gives 196 and 176, and the inset becomes (196 - 176) / 2 = 10.
ThumbnailMetrics thumbnailMetrics(int gridWidth, int textHeight, QSizeF paperMm, bool landscape)
{
    ThumbnailMetrics m{};
    m.columnWidth = gridWidth - 4;
    m.thumbnailWidth = m.columnWidth - 20;
    const QSizeF paper = landscape ? paperMm.transposed() : paperMm;
    // The row height follows the paper's aspect ratio, minus one text line. For A4 (210 x 297 mm)
    // portrait and 16-pixel text, 176 * 297 / 210 - 16 = 232.9 rounds to 233; landscape swaps the
    // sides and gives 108. A zero paper width gives 0.
    m.rowHeight = paper.width() > 0 ? roundEven(m.thumbnailWidth * paper.height() / paper.width() - textHeight) : 0;
    m.leftInset = roundEven((m.columnWidth - m.thumbnailWidth) / 2.0);
    return m;
}

const QString& PreviewTitle()
{
    return previewTitleStorage();
}

void finalizeQrQBTprev()
{
    previewTitleStorage().clear();
}

// The form is built first, because the settings below go into its widgets.
TQRQbtPreview::TQRQbtPreview(QWidget* owner, std::shared_ptr<PageHolder> printer)
    : QDialog(owner), printer_(std::move(printer))
{
    buildForm();

    // Size, window state, zoom, thumbnail and search options, title and orientation all come from
    // the report's preview settings. Without a report, a 500 x 500 window opens maximized at 100%
    // zoom.
    if (zv::reports::Report* report = printer_->report()) {
        const PreviewSettings& settings = report->previewSettings;
        setWindowFlag(Qt::WindowStaysOnTopHint, settings.stayOnTop);
        resize(settings.windowWidth(), settings.windowHeight());
        showThumbnails_ = settings.showThumbnails;
        showSearch_ = settings.showSearch;
        initialZoom_ = settings.initialZoom;
        QRPreview->setZoom(settings.zoom);
        previewTitleStorage() = report->title;
        printer_->setTitle(previewTitleStorage());
        landscape_ = report->pageSetup.orientation == QPageLayout::Landscape;
        setWindowState(settings.windowState);
    } else {
        resize(500, 500);
        setWindowState(Qt::WindowMaximized);
        QRPreview->setZoom(100);
    }

    QRPreview->setPages(printer_.get());
    printer_->setOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);

    lastProgress_ = 0;
    ThumbGrid->setRowCount(1);

    // The side tabs appear when either thumbnails or search is enabled, and each tab is then shown
    // or hidden on its own.
    Tabs->setVisible(showThumbnails_ || showSearch_);
    if (Tabs->isVisibleTo(this)) {
        // The grid gets one row per page only here and in QRPreviewPageAvailable; until then it
        // keeps its single row.
        if (printer_->pageCount() > 0)
            ThumbGrid->setRowCount(printer_->pageCount());
        Tabs->setTabVisible(Tabs->indexOf(TabThumbs), showThumbnails_);
    }
    FindButton->setVisible(showSearch_);
    if (!showSearch_)
        Tabs->setTabVisible(Tabs->indexOf(TabSearchResult), false);

    // Fits once now; showEvent fits again when the pane has its real size.
    applyInitialZoom();
    if (printer_->finished())
        Print->setEnabled(true);

    // Both signals share one handler, so each new page and the end of the build refresh the grid,
    // the status bar and the buttons.
    connect(printer_.get(), &PageHolder::pageAvailable, this, &TQRQbtPreview::QRPreviewPageAvailable);
    connect(printer_.get(), &PageHolder::buildFinished, this, &TQRQbtPreview::QRPreviewPageAvailable);
    connect(printer_.get(), &PageHolder::progressChanged, this, &TQRQbtPreview::QRPreviewProgressUpdate);
    // The filter is application-wide, so eventFilter sees key and wheel events for every child
    // control before that control gets them.
    qApp->installEventFilter(this);

    // The form's texts in the interface language; those the window sets from the string
    // table stay the window's, also after a switch of the language.
    QSet<std::pair<QString, QString>> codeFilled;
    for (const char* name : {"FirstPage", "PreviousPage", "nextPage", "LastPage", "GotoPageButton", "ZoomFit",
                             "ZoomToWidth", "Print", "PrintSetup", "FindButton", "ExitButton"}) {
        codeFilled.insert({QString::fromLatin1(name), QStringLiteral("Hint")});
    }
    for (const char* name : {"ExitButton", "GroupBox1", "TabSearchResult"}) {
        codeFilled.insert({QString::fromLatin1(name), QStringLiteral("Caption")});
    }
    codeFilled.insert({QStringLiteral("StatusBar"), QStringLiteral("Panels[1].Text")});
    // Each pair is an object name and a property that the localizer leaves alone. Its callback
    // runs applyTexts again, so those texts follow a language switch.
    zv::i18n::TheLocalizer().RegisterForm(*this, {objectName(), codeFilled, [this] { applyTexts(); }});
    applyTexts();
}

// Writes every code-filled text from the string table, and the status bar last.
void TQRQbtPreview::applyTexts()
{
    setWindowTitle(previewText(PreviewText::Caption) + printer_->title());
    Tabs->setTabText(Tabs->indexOf(TabThumbs), previewText(PreviewText::TabThumbs));
    Tabs->setTabText(Tabs->indexOf(TabSearchResult), previewText(PreviewText::TabSearchResult));
    SearchGroup->setTitle(previewText(PreviewText::SearchGroup));
    const std::pair<QAction*, PreviewText> hints[] = {
        {ZoomFit, PreviewText::HintZoomFit},
        {ZoomToWidth, PreviewText::HintZoomToWidth},
        {Zoom100, PreviewText::HintZoom100},
        {FirstPage, PreviewText::HintFirstPage},
        {PreviousPage, PreviewText::HintPreviousPage},
        {nextPage, PreviewText::HintNextPage},
        {LastPage, PreviewText::HintLastPage},
        {GotoPageButton, PreviewText::HintGotoPage},
        {FindButton, PreviewText::HintFind},
        {PrintSetup, PreviewText::HintPrintSetup},
        {Print, PreviewText::HintPrint},
        {SaveReport, PreviewText::HintSaveReport},
        {LoadReport, PreviewText::HintLoadReport},
        {ExitButton, PreviewText::HintExit},
    };
    for (const auto& [action, hint] : hints) {
        action->setText(previewText(hint));
        action->setToolTip(previewText(hint));
    }
    // This must come after the hint loop: the loop set ExitButton's text to its hint, and this
    // replaces it with the caption while the tooltip keeps the hint.
    ExitButton->setText(previewText(PreviewText::ExitCaption));
    UpdateStatusBar();
}

TQRQbtPreview::~TQRQbtPreview() = default;

// activate() computes the layout's geometry right away, so fitting uses the pane's laid-out size.
// Percentage keeps the zoom set in the constructor and only redoes the layout.
void TQRQbtPreview::applyInitialZoom()
{
    layout()->activate();
    switch (initialZoom_) {
    case PreviewSettings::InitialZoom::FitPage:
        QRPreview->zoomToFit();
        ZoomFit->setChecked(true);
        break;
    case PreviewSettings::InitialZoom::FitWidth:
        QRPreview->zoomToWidth();
        ZoomToWidth->setChecked(true);
        break;
    case PreviewSettings::InitialZoom::Percentage:
        QRPreview->refreshLayout();
        Zoom100->setChecked(true);
        break;
    }
}

void TQRQbtPreview::buildForm()
{
    setObjectName(QStringLiteral("QRQbtPreview"));
    resize(825, 574);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setContentsMargins(2, 2, 2, 2);
    ToolBar1->setIconSize(QSize(20, 20));
    layout->addWidget(ToolBar1);

    ToolBar1->addSeparator();
    ZoomFit = addButton("ZoomFit", PreviewText::HintZoomFit, PreviewIcon::ZoomFit);
    ZoomToWidth = addButton("ZoomToWidth", PreviewText::HintZoomToWidth, PreviewIcon::ZoomToWidth);
    Zoom100 = addButton("Zoom100", PreviewText::HintZoom100, PreviewIcon::Zoom100);
    auto* zoomGroup = new QActionGroup(this);
    // The group makes the three zoom buttons exclusive, so checking one unchecks the others.
    for (QAction* zoom : {ZoomFit, ZoomToWidth, Zoom100}) {
        zoom->setCheckable(true);
        zoomGroup->addAction(zoom);
    }
    ToolBar1->addSeparator();
    FirstPage = addButton("FirstPage", PreviewText::HintFirstPage, PreviewIcon::FirstPage);
    PreviousPage = addButton("PreviousPage", PreviewText::HintPreviousPage, PreviewIcon::PreviousPage);
    nextPage = addButton("nextPage", PreviewText::HintNextPage, PreviewIcon::NextPage);
    LastPage = addButton("LastPage", PreviewText::HintLastPage, PreviewIcon::LastPage);
    ToolBar1->addSeparator();
    GotoPageButton = addButton("GotoPageButton", PreviewText::HintGotoPage, PreviewIcon::GotoPage);
    FindButton = addButton("FindButton", PreviewText::HintFind, PreviewIcon::Find);
    ToolBar1->addSeparator();
    PrintSetup = addButton("PrintSetup", PreviewText::HintPrintSetup, PreviewIcon::PrintSetup);
    Print = addButton("Print", PreviewText::HintPrint, PreviewIcon::Print);
    // Printing stays disabled until the build is finished: the constructor or
    // QRPreviewPageAvailable turns it on.
    Print->setEnabled(false);
    ToolBar1->addSeparator();
    SaveReport = addButton("SaveReport", PreviewText::HintSaveReport, PreviewIcon::SaveReport);
    LoadReport = addButton("LoadReport", PreviewText::HintLoadReport, PreviewIcon::LoadReport);
    SaveReport->setVisible(false);
    LoadReport->setVisible(false);
    SaveReportAsJPG = addButton("SaveReportAsJPG", PreviewText::HintSaveReportAsJpg, PreviewIcon::SaveAsJpg);
    ToolBar1->addSeparator();
    auto* exit = new QToolButton(ToolBar1);
    exit->setObjectName(QStringLiteral("ExitButton"));
    exit->setAutoRaise(true);
    exit->setMinimumWidth(47);
    // The tool button shows only its action's text. The widget and the action both use the name
    // ExitButton.
    ExitButton = ToolBar1->addWidget(exit);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    exit->setDefaultAction(ExitButton);
    exit->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(4);
    layout->addWidget(splitter, 1);

    Tabs = new QTabWidget(splitter);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    TabThumbs = new QWidget;
    TabThumbs->setObjectName(QStringLiteral("TabThumbs"));
    auto* thumbsLayout = new QVBoxLayout(TabThumbs);
    thumbsLayout->setContentsMargins(0, 0, 0, 0);
    ThumbGrid = new QTableWidget(0, 1, TabThumbs);
    ThumbGrid->setObjectName(QStringLiteral("ThumbGrid"));
    ThumbGrid->horizontalHeader()->hide();
    ThumbGrid->verticalHeader()->hide();
    ThumbGrid->setShowGrid(false);
    ThumbGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ThumbGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ThumbGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ThumbGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThumbGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ThumbGrid->setBackgroundRole(QPalette::Button);
    // Thumbnails are chosen with the mouse; the window's keys turn the pages.
    ThumbGrid->setFocusPolicy(Qt::NoFocus);
    // The delegate only forwards to ThumbGridDrawCell, so all thumbnail drawing stays inside the
    // window.
    ThumbGrid->setItemDelegate(new ThumbnailDelegate(
        ThumbGrid, [this](QPainter& painter, const QRect& cell, int row) { ThumbGridDrawCell(painter, cell, row); }));
    thumbsLayout->addWidget(ThumbGrid);
    Tabs->addTab(TabThumbs, QString());

    TabSearchResult = new QWidget;
    TabSearchResult->setObjectName(QStringLiteral("TabSearchResult"));
    auto* searchLayout = new QVBoxLayout(TabSearchResult);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    SearchGroup = new QGroupBox(TabSearchResult);
    SearchGroup->setObjectName(QStringLiteral("GroupBox1"));
    SearchGroup->setFixedHeight(41);
    auto* groupLayout = new QVBoxLayout(SearchGroup);
    groupLayout->setContentsMargins(4, 0, 4, 2);
    SearchTextLabel = new QLabel(SearchGroup);
    SearchTextLabel->setObjectName(QStringLiteral("SearchTextLabel"));
    groupLayout->addWidget(SearchTextLabel);
    searchLayout->addWidget(SearchGroup);
    SearchResultBox = new QListWidget(TabSearchResult);
    SearchResultBox->setObjectName(QStringLiteral("SearchResultBox"));
    SearchResultBox->setEnabled(false);
    searchLayout->addWidget(SearchResultBox, 1);
    Tabs->addTab(TabSearchResult, QString());
    Tabs->setCurrentWidget(TabThumbs);
    // Whole tab names: the side panel is as wide as its tabs need (in Greek wider than
    // its 225 pixels of a narrow window's share), and never collapses below that.
    Tabs->tabBar()->setElideMode(Qt::ElideNone);
    Tabs->tabBar()->setUsesScrollButtons(false);

    QRPreview = new PreviewPane(splitter);
    splitter->addWidget(Tabs);
    splitter->addWidget(QRPreview);
    // The pane gets all extra width. The side panel keeps the width of its whole tab names,
    // because children cannot collapse.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({225, 596});
    splitter->setChildrenCollapsible(false);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    progressPanel_ = new QLabel(previewText(PreviewText::StatusStart), StatusBar);
    progressPanel_->setObjectName(QStringLiteral("ProgressPanel"));
    progressPanel_->setFixedWidth(40);
    progressPanel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pagePanel_ = new QLabel(previewText(PreviewText::StatusPage), StatusBar);
    pagePanel_->setObjectName(QStringLiteral("PagePanel"));
    pagePanel_->setFixedWidth(120);
    titlePanel_ = new QLabel(StatusBar);
    titlePanel_->setObjectName(QStringLiteral("TitlePanel"));
    titlePanel_->setMinimumWidth(50);
    StatusBar->addWidget(progressPanel_);
    StatusBar->addWidget(pagePanel_);
    StatusBar->addWidget(titlePanel_, 1);
    layout->addWidget(StatusBar);

    connect(ZoomFit, &QAction::triggered, this, &TQRQbtPreview::ZoomToFitClick);
    connect(ZoomToWidth, &QAction::triggered, this, &TQRQbtPreview::ZoomToWidthClick);
    connect(Zoom100, &QAction::triggered, this, &TQRQbtPreview::ZoomTo100Click);
    connect(FirstPage, &QAction::triggered, this, [this] { GoToPage(1); });
    connect(PreviousPage, &QAction::triggered, this, [this] { GoToPage(currentPage() - 1); });
    connect(nextPage, &QAction::triggered, this, [this] { GoToPage(currentPage() + 1); });
    connect(LastPage, &QAction::triggered, this, &TQRQbtPreview::LastPageClick);
    connect(GotoPageButton, &QAction::triggered, this, &TQRQbtPreview::GotoPageButtonClick);
    connect(FindButton, &QAction::triggered, this, &TQRQbtPreview::FindButtonClick);
    connect(PrintSetup, &QAction::triggered, this, &TQRQbtPreview::PrintSetupClick);
    connect(Print, &QAction::triggered, this, &TQRQbtPreview::PrintClick);
    connect(SaveReportAsJPG, &QAction::triggered, this, &TQRQbtPreview::SaveReportAsJPGClick);
    connect(ExitButton, &QAction::triggered, this, &QWidget::close);
    // Only the new current row is used. Row -1, which means no current cell, is filtered out in
    // ThumbGridSelectCell.
    connect(ThumbGrid, &QTableWidget::currentCellChanged, this, [this](int row) { ThumbGridSelectCell(row); });
    connect(SearchResultBox, &QListWidget::itemClicked, this, &TQRQbtPreview::SearchResultBoxClick);
    ThumbGrid->installEventFilter(this);
}

// The icon is drawn at every size the tool bar asks for, and the hint is used as both text and
// tooltip until applyTexts replaces them.
QAction* TQRQbtPreview::addButton(const char* name, PreviewText hint, PreviewIcon icon)
{
    QAction* action = ToolBar1->addAction(previewIcon(icon), previewText(hint));
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(previewText(hint));
    return action;
}

void TQRQbtPreview::ShowAndRefresh()
{
    show();
    UpdateStatusBar();
}

int TQRQbtPreview::currentPage() const
{
    return QRPreview->pageNumber();
}

bool TQRQbtPreview::building() const
{
    return !printer_->finished();
}

// Any std::exception from the command is shown in an error box instead of leaving the slot; other
// exceptions are not caught.
template <class F> void TQRQbtPreview::guarded(F&& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        showError(QString::fromStdString(e.what()));
    }
}

void TQRQbtPreview::UpdateStatusBar()
{
    // For page 3 of 12 this gives the page word, 3, the "of" word and 12, separated by spaces.
    pagePanel_->setText(QStringLiteral("%1 %2 %3 %4")
                            .arg(previewText(PreviewText::StatusPage))
                            .arg(currentPage())
                            .arg(previewText(PreviewText::StatusOf))
                            .arg(printer_->pageCount()));
    titlePanel_->setText(PreviewTitle());
}

// The number goes to the pane unchecked. The thumbnail selection moves only when the page exists
// and already has a grid row, with the flag set so that ThumbGridSelectCell does not change the
// page again.
void TQRQbtPreview::GoToPage(int page)
{
    QRPreview->setPageNumber(page);
    UpdateStatusBar();
    if (page >= 1 && page <= printer_->pageCount() && page <= ThumbGrid->rowCount()) {
        gSelectingThumbnail = true;
        ThumbGrid->setCurrentCell(page - 1, 0);
        gSelectingThumbnail = false;
    }
}

// Runs on each resize of the grid. The row height is at least 1, and the minimum section size is
// lowered to 1 so small rows are allowed.
void TQRQbtPreview::SizeThumbnails()
{
    textHeight_ = QFontMetrics(ThumbGrid->font()).height();
    const ThumbnailMetrics m = thumbnailMetrics(ThumbGrid->width(), textHeight_, printer_->paperMm(), landscape_);
    ThumbGrid->setColumnWidth(0, std::max(1, m.columnWidth));
    thumbnailWidth_ = m.thumbnailWidth;
    thumbnailRowHeight_ = std::max(1, m.rowHeight);
    thumbnailLeftInset_ = m.leftInset;
    ThumbGrid->verticalHeader()->setMinimumSectionSize(1);
    ThumbGrid->verticalHeader()->setDefaultSectionSize(thumbnailRowHeight_);
}

// A page that is not there yet leaves an empty cell with only its number in the top-left corner.
void TQRQbtPreview::ThumbGridDrawCell(QPainter& painter, const QRect& cell, int row) const
{
    if (auto page = printer_->page(row + 1)) {
        // For a 196-pixel cell at x 0 with an inset of 10, the page spans x 10 to 165, because
        // right() is 195. It has a 10-pixel margin above and below.
        const QRectF target(QPointF(cell.left() + thumbnailLeftInset_, cell.top() + 10),
                            QPointF(cell.right() - 30, cell.bottom() - 10));
        page->paint(painter, target);
    }
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(cell.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(row + 1));
}

void TQRQbtPreview::ThumbGridSelectCell(int row)
{
    // The flags mean the selection was made by the window itself, so it must not navigate.
    // gPagingByWindow is set again below so that a nested selection change caused by this
    // navigation returns early.
    if (gSelectingThumbnail || gPagingByWindow || row < 0)
        return;
    gPagingByWindow = true;
    if (row + 1 != currentPage())
        QRPreview->setPageNumber(row + 1);
    UpdateStatusBar();
    gPagingByWindow = false;
}

void TQRQbtPreview::QRPreviewPageAvailable()
{
    UpdateStatusBar();
    const int count = printer_->pageCount();
    // Once the build is finished, every page gets a row and all commands are enabled.
    if (printer_->finished()) {
        PrintSetup->setEnabled(true);
        Print->setEnabled(true);
        SaveReport->setEnabled(true);
        LoadReport->setEnabled(true);
        ThumbGrid->setRowCount(count);
        QThread::msleep(100);
    } else {
        // While building, the newest counted page is left out of the grid: a count of 5 gives 4
        // rows, and 0 stays 0.
        ThumbGrid->setRowCount(std::max(0, count - 1));
    }
    ThumbGrid->viewport()->update();
}

void TQRQbtPreview::QRPreviewProgressUpdate(int percent)
{
    const ProgressStep step = progressStep(percent, lastProgress_);
    if (step.panel)
        progressPanel_->setText(*step.panel);
    lastProgress_ = step.lastProgress;
}

void TQRQbtPreview::ZoomToFitClick()
{
    // Pending events run before the pane is zoomed.
    QCoreApplication::processEvents();
    QRPreview->zoomToFit();
}

void TQRQbtPreview::ZoomToWidthClick()
{
    QCoreApplication::processEvents();
    QRPreview->zoomToWidth();
}

void TQRQbtPreview::ZoomTo100Click()
{
    QCoreApplication::processEvents();
    QRPreview->setZoom(100);
    QRPreview->refreshLayout();
}

void TQRQbtPreview::LastPageClick()
{
    // Consistent with the grid, the newest page is not the target while building: a count of 5
    // goes to page 4.
    GoToPage(printer_->finished() ? printer_->pageCount() : printer_->pageCount() - 1);
}

void TQRQbtPreview::GotoPageButtonClick()
{
    // The caption's "%d" is replaced with the page count.
    const QString caption =
        previewText(PreviewText::GotoPageCaption).replace(QLatin1String("%d"), QString::number(printer_->pageCount()));
    const QString answer =
        askGoToPage(caption, previewText(PreviewText::GotoPagePrompt), QString::number(currentPage()));
    // A cancelled dialog returns the current page's text, so the page does not change unless that
    // number is out of range.
    GoToPage(goToPageNumber(answer, printer_->pageCount()));
}

void TQRQbtPreview::FindButtonClick()
{
    // Searching waits until the build is finished, so every page is searched.
    if (building())
        return;
    const std::optional<zv::reports::SearchRequest> request = AskSearchText();
    if (!request)
        return;
    SearchResultBox->setEnabled(true);
    SearchTextLabel->setText(request->text);
    SearchResultBox->clear();
    for (int n = 1; n <= printer_->pageCount(); ++n) {
        const auto page = printer_->page(n);
        if (!page || !zv::reports::textsContain(page->texts(), request->text, request->matchCase))
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("%1 %2").arg(previewText(PreviewText::StatusPage)).arg(n));
        // The page number is stored in the item, so a click can go to it directly.
        item->setData(Qt::UserRole, n);
        SearchResultBox->addItem(item);
    }
    // With no hit, a single "not found" entry is shown and the list is disabled so it cannot be
    // clicked.
    if (SearchResultBox->count() == 0) {
        SearchResultBox->addItem(previewText(PreviewText::TextNotFound));
        SearchResultBox->setEnabled(false);
    }
}

void TQRQbtPreview::SearchResultBoxClick()
{
    const QListWidgetItem* item = SearchResultBox->currentItem();
    // An item without a page number reads as 0, so it and any out-of-range number go to page 1.
    int page = item ? item->data(Qt::UserRole).toInt() : 1;
    if (page < 1 || page > printer_->pageCount())
        page = 1;
    GoToPage(page);
}

void TQRQbtPreview::PrintSetupClick()
{
    guarded([this] {
        // While building, the dialog gets 0 as the last page.
        const int lastPage = printer_->finished() ? printer_->pageCount() : 0;
        if (zv::reports::Report* report = printer_->report()) {
            // The holder takes the report's printer settings only when the setup returns true.
            if (report->printerSetup(this, lastPage))
                printer_->printerSettings() = report->printerSettings;
        } else {
            zv::reports::printerSetupDialog(this, printer_->printerSettings(), printer_->pageSetup(), lastPage);
        }
    });
}

void TQRQbtPreview::PrintClick()
{
    guarded([this] {
        if (zv::reports::Report* report = printer_->report()) {
            report->print();
        } else {
            printer_->printHeldPages();
        }
    });
}

void TQRQbtPreview::SaveReportAsJPGClick()
{
    // Export waits until every page is built.
    if (building())
        return;
    const QString fileName = askSaveFileName();
    if (fileName.isEmpty())
        return;
    // The filter exists only inside this call. A std::exception while writing is shown in an error
    // box.
    guarded([&] {
        TQRJPGExportFilter filter(fileName);
        printer_->exportTo(filter);
    });
}

QString TQRQbtPreview::askGoToPage(const QString& caption, const QString& prompt, const QString& initial)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    zv::ui::KeepTitleWhole(dialog);
    // On cancel the initial text is returned, which keeps the current page.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : initial;
}

std::optional<zv::reports::SearchRequest> TQRQbtPreview::AskSearchText()
{
    return zv::reports::askSearchText(this,
                                      {previewText(PreviewText::SearchTitle), previewText(PreviewText::SearchLabel),
                                       previewText(PreviewText::SearchMatchCase), previewText(PreviewText::SearchFind),
                                       previewText(PreviewText::SearchCancel)},
                                      [](QDialog& dialog) { zv::ui::KeepTitleWhole(dialog); });
}

QString TQRQbtPreview::askSaveFileName()
{
    QFileDialog dialog(nullptr, previewText(PreviewText::SaveTitle));
    zv::filebrowser::SetUpFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Only the text before the first '|' becomes the name filter. The default suffix adds ".jpg"
    // when the user types no extension.
    dialog.setNameFilter(previewText(PreviewText::SaveFilter).section(QLatin1Char('|'), 0, 0));
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // In the user's pictures, as the work area's JPEG save: never the program's folder.
    dialog.setDirectory(zv::sys::DesktopShell(zv::sys::systemRunner()).picturesFolder());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void TQRQbtPreview::showError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, zv::ui::ApplicationTitle(), message, QMessageBox::Ok, this);
    zv::ui::KeepTitleWhole(box);
    box.exec();
}

void TQRQbtPreview::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Counts as Ctrl only when Ctrl is the sole modifier, ignoring the keypad flag; Ctrl+Shift
    // does not count.
    const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    QScrollBar* bar = QRPreview->verticalScrollBar();
    const int step = PreviewPane::kVerticalStep;
    switch (key) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_PageUp: GoToPage(ctrlOnly ? 1 : currentPage() - 1); break;
    case Qt::Key_PageDown:
        if (ctrlOnly) {
            LastPageClick();
        } else {
            GoToPage(currentPage() + 1);
        }
        break;
    case Qt::Key_Home: GoToPage(1); break;
    case Qt::Key_End: LastPageClick(); break;
    case Qt::Key_Up: {
        // For a scroll value of 30 and a step of 40 the position would be -10, so the window turns
        // back a page instead of scrolling.
        const int position = bar->value() - step;
        if (position > 0) {
            bar->setValue(position);
        } else {
            gPagingByWindow = true;
            GoToPage(currentPage() - 1);
            // The bar is placed one step above the bottom of the previous page, so scrolling up
            // continues from that page's end.
            bar->setValue(bar->maximum() - step);
            gPagingByWindow = false;
        }
        break;
    }
    case Qt::Key_Down: {
        // When the next step would reach or pass the bar's maximum, the next page opens instead.
        const int position = bar->value() + step;
        if (position < bar->maximum()) {
            bar->setValue(position);
        } else {
            gPagingByWindow = true;
            GoToPage(currentPage() + 1);
            gPagingByWindow = false;
        }
        break;
    }
    default: break;
    }
}

bool TQRQbtPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Thumbnail sizes follow the grid's width each time it is resized.
    if (watched == ThumbGrid && event->type() == QEvent::Resize)
        SizeThumbnails();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for other windows, including dialogs opened from this one, are passed on untouched.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    // A key reaches the focused control first and then, when it is not taken, each control
    // around it: the window sees it once, at the focused control.
    QWidget* focused = focusWidget();
    if (event->type() == QEvent::KeyPress && widget == (focused ? focused : this)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            handleKey(key->key(), key->modifiers());
            return true;
        }
        // A paging key then goes on to the focused control.
        if (PreviewPane::isPagingKey(key->key()))
            handleKey(key->key(), key->modifiers());
    } else if (event->type() == QEvent::Wheel && (widget == QRPreview || QRPreview->isAncestorOf(widget))) {
        // A wheel turn over the pane or any of its children acts as Up or Down, turning the page
        // at its ends. It is consumed, so the pane does not scroll a second time.
        handleKey(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TQRQbtPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The pane redoes its layout on every window resize.
    QRPreview->refreshLayout();
}

void TQRQbtPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The pane has its real size only now; the first showing fits the page again.
    if (!shown_) {
        shown_ = true;
        applyInitialZoom();
    }
}

void TQRQbtPreview::reject()
{
    // While building, closing is refused; Escape and the close button both reach here through
    // QDialog.
    if (building())
        return;
    // The holder is released and pending events run before the dialog closes.
    printer_->release();
    QCoreApplication::processEvents();
    QDialog::reject();
}

QWidget* TQRQbtPreviewInterface::showPreview(std::shared_ptr<PageHolder> pages)
{
    // The window has no parent and deletes itself once finished; the caller gets it only to refer
    // to.
    auto* window = new TQRQbtPreview(nullptr, std::move(pages));
    QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->ShowAndRefresh();
    return window;
}

void TQRQbtPreviewInterface::showPreviewModal(std::shared_ptr<PageHolder> pages)
{
    // The modal window lives on the stack and is destroyed when exec returns.
    TQRQbtPreview window(nullptr, std::move(pages));
    window.exec();
}

void installQbtPreviewInterface()
{
    // Every later request for a preview interface gets a new TQRQbtPreviewInterface.
    zv::reports::setPreviewInterfaceFactory([] { return std::make_unique<TQRQbtPreviewInterface>(); });
}
