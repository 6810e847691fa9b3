/*
 * Supplies do-nothing defaults for an export pass, which subclasses override as they need. The
 * base only tracks whether a pass runs, from beginExport to finishExport, and keeps the report and
 * page source given to attach without owning them.
 */
#include "platform/reports/ExportFilter.h"

namespace zv::reports {

ExportFilter::ExportFilter(QString fileName) : fileName_(std::move(fileName)) {}

ExportFilter::~ExportFilter() = default;

QString ExportFilter::descriptionText() const
{
    return QStringLiteral("Export filter");
}
QString ExportFilter::fileExtension() const
{
    return {};
}
QString ExportFilter::filterTitle() const
{
    return QStringLiteral("Export");
}

void ExportFilter::beginExport(QSizeF, const QFont&)
{
    active_ = true;
}
void ExportFilter::beginPage() {}
void ExportFilter::acceptText(QPointF, const QFont&, std::optional<QColor>, Qt::Alignment, const QString&) {}
void ExportFilter::finishPage() {}
void ExportFilter::finishExport()
{
    active_ = false;
}

void ExportFilter::attach(const Report* report, const PageSource* shownPages)
{
    report_ = report;
    shownPages_ = shownPages;
}

} // namespace zv::reports
