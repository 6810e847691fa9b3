#pragma once

#include <QScrollArea>
#include <QSize>

namespace zv::reports {

class PageHolder;

// Zoom percentages that fit a page (sizes in pixels at 100 %) into a pane; halves round to even.
int fitPageZoom(QSize pane, QSize page);
int fitWidthZoom(QSize pane, QSize page);

// Shows one page of a holder at a zoom, centred when smaller than the pane.
class PreviewPane : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 2000;
    static constexpr int kHorizontalStep = 52;
    static constexpr int kVerticalStep = 43;

    explicit PreviewPane(QWidget* parent = nullptr);

    // Borrowed; repaints as pages arrive.
    void setPages(const PageHolder* pages);

    int pageNumber() const { return pageNumber_; }
    // Shows the page from its top-left; numbers outside 1 to the page count are ignored.
    void setPageNumber(int number);

    int zoom() const { return zoom_; }
    // Values outside 2 to 2000 are ignored; the layout is not refreshed.
    void setZoom(int percent);
    void zoomToFit();
    void zoomToWidth();
    // Sizes the page to the zoom and scrolls to the top-left.
    void refreshLayout();

    // The current page (or the paper) at 100 %.
    QSize pageSize() const;

    // Page Up, Page Down, Home, End, Up and Down: the keys that page and scroll a preview.
    static bool isPagingKey(int key);

protected:
    // The paging and scrolling keys belong to the preview window, which has its own rules for
    // them: the pane leaves them alone.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PageView;

    const PageHolder* pages_ = nullptr;
    PageView* view_;
    int pageNumber_ = 1;
    int zoom_ = 100;
};

} // namespace zv::reports
