#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace zv::reports {

class PageSource;
class Report;

// Receives an export pass: the report is built once more and its output handed to the filter.
class ExportFilter {
public:
    explicit ExportFilter(QString fileName);
    virtual ~ExportFilter();
    ExportFilter(const ExportFilter&) = delete;
    ExportFilter& operator=(const ExportFilter&) = delete;

    virtual QString descriptionText() const;
    virtual QString fileExtension() const;
    virtual QString filterTitle() const;

    virtual void beginExport(QSizeF pageSize, const QFont& reportFont);
    virtual void beginPage();
    virtual void acceptText(QPointF position, const QFont& font, std::optional<QColor> background,
                            Qt::Alignment alignment, const QString& text);
    virtual void finishPage();
    virtual void finishExport();

    const QString& fileName() const { return fileName_; }
    bool active() const { return active_; }
    // Set by the engine when the pass starts: the report that runs it and the pages the preview shows.
    void attach(const Report* report, const PageSource* shownPages);
    const Report* report() const { return report_; }
    const PageSource* shownPages() const { return shownPages_; }

private:
    QString fileName_;
    const Report* report_ = nullptr;
    const PageSource* shownPages_ = nullptr;
    bool active_ = false;
};

} // namespace zv::reports
