/*
 * Shows one page of a PageHolder inside a scroll area. An inner PageView widget is resized to the
 * page size times the zoom and paints the page scaled to its own rectangle. Changing the holder,
 * the page or a fit zoom calls refreshLayout(), which resizes the view and scrolls back to the
 * top-left. The holder's signals repaint the view as pages arrive and when the build ends.
 */
#include "platform/reports/PreviewPane.h"

#include "platform/reports/PageHolder.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zv::reports {

namespace {

int roundEven(double value)
{
    // nearbyint follows the current rounding mode; under the default mode 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

int fitPageZoom(QSize pane, QSize page)
{
    if (page.isEmpty())
        return 0;
    // Leaves a 5 % border: an 800x600 pane and a 794x1123 page give min(95.7, 50.8), so 51.
    return roundEven(std::min(95.0 * pane.width() / page.width(), 95.0 * pane.height() / page.height()));
}

int fitWidthZoom(QSize pane, QSize page)
{
    if (page.isEmpty())
        return 0;
    // Leaves a 10 % border; the same pane and page give 90.7, so 91.
    return roundEven(90.0 * pane.width() / page.width());
}

class PreviewPane::PageView : public QWidget {
public:
    // The view declares that it paints every pixel itself, so paintEvent must fill white first.
    explicit PageView(PreviewPane* pane) : pane_(pane) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (pane_->pages_) {
            if (auto page = pane_->pages_->page(pane_->pageNumber_))
                page->paint(painter, QRectF(rect()));
        }
        painter.setPen(Qt::darkGray);
        // Inset by one pixel so the right and bottom edges of the frame fall inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    PreviewPane* pane_;
};

PreviewPane::PreviewPane(QWidget* parent) : QScrollArea(parent), view_(new PageView(this))
{
    setObjectName(QStringLiteral("QRPreview"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setWidget(view_);
    horizontalScrollBar()->setSingleStep(kHorizontalStep);
    verticalScrollBar()->setSingleStep(kVerticalStep);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    refreshLayout();
}

void PreviewPane::setPages(const PageHolder* pages)
{
    // Drops the old holder's connections so its pages no longer repaint this view.
    if (pages_)
        disconnect(pages_, nullptr, this, nullptr);
    pages_ = pages;
    if (pages_) {
        connect(pages_, &PageHolder::pageAvailable, view_, qOverload<>(&QWidget::update));
        connect(pages_, &PageHolder::buildFinished, view_, qOverload<>(&QWidget::update));
    }
    refreshLayout();
}

void PreviewPane::setPageNumber(int number)
{
    if (!pages_ || number < 1 || number > pages_->pageCount())
        return;
    pageNumber_ = number;
    refreshLayout();
}

void PreviewPane::setZoom(int percent)
{
    // Out-of-range values leave the zoom unchanged, including the 0 that the fit functions return
    // for an empty page.
    if (percent < kMinZoom || percent > kMaxZoom)
        return;
    zoom_ = percent;
}

void PreviewPane::zoomToFit()
{
    setZoom(fitPageZoom(maximumViewportSize(), pageSize()));
    refreshLayout();
}

void PreviewPane::zoomToWidth()
{
    setZoom(fitWidthZoom(maximumViewportSize(), pageSize()));
    refreshLayout();
}

void PreviewPane::refreshLayout()
{
    const QSize page = pageSize();
    // The view is at least 1x1, even at 2 % of a tiny page.
    view_->resize(std::max(1, roundEven(page.width() * zoom_ / 100.0)),
                  std::max(1, roundEven(page.height() * zoom_ / 100.0)));
    view_->update();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QSize PreviewPane::pageSize() const
{
    // Without a holder the default paper size is used; with a holder whose current page has not
    // arrived yet, the holder's paper size is used.
    if (!pages_)
        return PageSetup{}.pagePixels();
    if (auto page = pages_->page(pageNumber_))
        return page->size();
    return pages_->pagePixels();
}

bool PreviewPane::isPagingKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

void PreviewPane::keyPressEvent(QKeyEvent* event)
{
    if (isPagingKey(event->key())) {
        // Ignored keys pass on to the parent widget.
        event->ignore();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

} // namespace zv::reports
