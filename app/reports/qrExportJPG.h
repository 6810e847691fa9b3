#pragma once

#include "platform/reports/ExportFilter.h"

#include <QString>

// The file name up to its last "."; only a "." in the file's own name counts, never one in a folder.
QString jpgBasePath(const QString& fileName);
// BasePath + the page with at least three digits + ".jpg" from two pages on; BasePath + ".jpg" for one.
QString jpgPageFileName(const QString& basePath, int page, int pageCount);

// Writes the pages the preview shows as JPEG pictures (quality 90, baseline), one file per page,
// each file replaced atomically. The export pass itself is ignored.
class TQRJPGExportFilter : public zv::reports::ExportFilter {
public:
    explicit TQRJPGExportFilter(QString fileName);

    QString descriptionText() const override;
    QString fileExtension() const override;
    QString filterTitle() const override;

    void beginExport(QSizeF pageSize, const QFont& reportFont) override;
    void finishExport() override;

    const QString& BasePath() const { return basePath_; }

private:
    QString basePath_;
};
