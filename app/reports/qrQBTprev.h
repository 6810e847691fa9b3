#pragma once

#include "app/reports/PreviewIcons.h"
#include "app/reports/qrQBTprevTexts.h"
#include "platform/reports/PreviewInterface.h"
#include "platform/reports/Report.h"
#include "platform/reports/SearchDialog.h"

#include <QDialog>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPainter;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace zv::reports {
class PageHolder;
class PreviewPane;
} // namespace zv::reports

// The answer's leading whole number (leading blanks allowed, no digits: 0); below 1 or above
// the page count: 1.
int goToPageNumber(const QString& answer, int pageCount);

// The progress panel after a build reports percent: a new text when the panel changes.
struct ProgressStep {
    std::optional<QString> panel;
    int lastProgress;
};
ProgressStep progressStep(int percent, int lastProgress);

// Sizes of the thumbnail grid for its width and the height of "P" in its font.
struct ThumbnailMetrics {
    int columnWidth;
    int thumbnailWidth;
    int rowHeight;
    int leftInset;
};
ThumbnailMetrics thumbnailMetrics(int gridWidth, int textHeight, QSizeF paperMm, bool landscape);

// The report title of the last preview window built for a single report.
const QString& PreviewTitle();
// Shut-down of the module: forgets PreviewTitle.
void finalizeQrQBTprev();

// The program's report preview window.
class TQRQbtPreview : public QDialog {
    Q_OBJECT

public:
    TQRQbtPreview(QWidget* owner, std::shared_ptr<zv::reports::PageHolder> printer);
    ~TQRQbtPreview() override;

    void ShowAndRefresh();
    int currentPage() const;

protected:
    // The dialogs, overridable so that tests can answer them.
    virtual QString askGoToPage(const QString& caption, const QString& prompt, const QString& initial);
    virtual std::optional<zv::reports::SearchRequest> AskSearchText();
    virtual QString askSaveFileName();
    // The application's error handler: a message box.
    virtual void showError(const QString& message);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildForm();
    QAction* addButton(const char* name, PreviewText hint, PreviewIcon icon);
    // The texts the window takes from the string table, in the current language.
    void applyTexts();
    void UpdateStatusBar();
    void GoToPage(int page);
    void SizeThumbnails();
    void ThumbGridDrawCell(QPainter& painter, const QRect& cell, int row) const;
    void ThumbGridSelectCell(int row);
    void QRPreviewPageAvailable();
    void QRPreviewProgressUpdate(int percent);
    void handleKey(int key, Qt::KeyboardModifiers modifiers);
    void applyInitialZoom();
    bool building() const;

    void ZoomToFitClick();
    void ZoomToWidthClick();
    void ZoomTo100Click();
    void LastPageClick();
    void GotoPageButtonClick();
    void FindButtonClick();
    void SearchResultBoxClick();
    void PrintSetupClick();
    void PrintClick();
    void SaveReportAsJPGClick();
    // Runs a command of the window; its errors go to the error handler, never up the event loop.
    template <class F> void guarded(F&& command);

    std::shared_ptr<zv::reports::PageHolder> printer_;
    bool landscape_ = false;
    int lastProgress_ = 0;
    int textHeight_ = 0;
    int thumbnailRowHeight_ = 0;
    int thumbnailWidth_ = 0;
    int thumbnailLeftInset_ = 0;
    bool showThumbnails_ = true;
    bool showSearch_ = true;
    zv::reports::PreviewSettings::InitialZoom initialZoom_ = zv::reports::PreviewSettings::InitialZoom::FitPage;
    bool shown_ = false;

    QToolBar* ToolBar1 = nullptr;
    QAction* ZoomFit = nullptr;
    QAction* ZoomToWidth = nullptr;
    QAction* Zoom100 = nullptr;
    QAction* FirstPage = nullptr;
    QAction* PreviousPage = nullptr;
    QAction* nextPage = nullptr;
    QAction* LastPage = nullptr;
    QAction* GotoPageButton = nullptr;
    QAction* FindButton = nullptr;
    QAction* PrintSetup = nullptr;
    QAction* Print = nullptr;
    QAction* SaveReport = nullptr;
    QAction* LoadReport = nullptr;
    QAction* SaveReportAsJPG = nullptr;
    QAction* ExitButton = nullptr;
    zv::reports::PreviewPane* QRPreview = nullptr;
    QTabWidget* Tabs = nullptr;
    QWidget* TabThumbs = nullptr;
    QWidget* TabSearchResult = nullptr;
    QTableWidget* ThumbGrid = nullptr;
    QGroupBox* SearchGroup = nullptr;
    QLabel* SearchTextLabel = nullptr;
    QListWidget* SearchResultBox = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* progressPanel_ = nullptr;
    QLabel* pagePanel_ = nullptr;
    QLabel* titlePanel_ = nullptr;
};

// Opens every report preview of the program in a TQRQbtPreview.
class TQRQbtPreviewInterface : public zv::reports::PreviewInterface {
public:
    QWidget* showPreview(std::shared_ptr<zv::reports::PageHolder> pages) override;
    void showPreviewModal(std::shared_ptr<zv::reports::PageHolder> pages) override;
};

// Installed by the main window when it is created.
void installQbtPreviewInterface();
