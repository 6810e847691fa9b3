/*
 * Exports report pages as JPEG pictures. beginExport derives a base path from the target file
 * name, and finishExport later renders each page the preview shows and hands it to writeJpeg.
 * writeJpeg encodes the image in memory, then writes and commits it through QSaveFile. Any
 * encoding or file error becomes a ReportError, which ends the loop at that page.
 */
#include "app/reports/qrExportJPG.h"

#include "app/reports/qrQBTprevTexts.h"
#include "platform/files/SaveFile.h"
#include "platform/reports/PageSource.h"
#include "platform/reports/ReportError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

// Examples: "/tmp/r.jpg" gives "/tmp/r". "/a.b/report" gives the whole name, because the last dot
// lies before the last slash. A name with no dot also stays whole.
QString jpgBasePath(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype folderEnd = fileName.lastIndexOf(QLatin1Char('/'));
    return dot > folderEnd ? fileName.left(dot) : fileName;
}

// With 3 pages, page 2 gives base + "002.jpg". Page 1234 gives "1234" with no padding, and any
// count below 2 gives base + ".jpg".
QString jpgPageFileName(const QString& basePath, int page, int pageCount)
{
    if (pageCount < 2)
        return basePath + QStringLiteral(".jpg");
    return basePath + QStringLiteral("%1.jpg").arg(page, 3, 10, QLatin1Char('0'));
}

namespace {

[[noreturn]] void writeFailed(const QString& fileName, const QString& reason)
{
    throw zv::reports::ReportError(
        QCoreApplication::translate("zv::app", "Cannot write file \"%1\". %2").arg(fileName, reason));
}

// Quality 90 and baseline (not progressive) coding. If either the encoding or the file write
// fails, the error message names fileName.
void writeJpeg(const QImage& image, const QString& fileName)
{
    // Encoded whole first: the image writer does not tell why a write of its own failed.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image))
        writeFailed(fileName, writer.errorString());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw zv::reports::ReportError(QCoreApplication::translate("zv::app", "Cannot create the file \"%1\": %2")
                                           .arg(fileName, file.errorString()));
    }
    // The data only replaces the target file when both the write and the commit succeed.
    if (!zv::files::writeAll(file, bytes) || !zv::files::commitSave(file))
        writeFailed(fileName, zv::files::writeFailureReason(file));
}

} // namespace

TQRJPGExportFilter::TQRJPGExportFilter(QString fileName) : ExportFilter(std::move(fileName)) {}

QString TQRJPGExportFilter::descriptionText() const
{
    return previewText(PreviewText::JpgDescription);
}
QString TQRJPGExportFilter::fileExtension() const
{
    return QStringLiteral("JPG");
}
QString TQRJPGExportFilter::filterTitle() const
{
    return previewText(PreviewText::JpgFilterTitle);
}

void TQRJPGExportFilter::beginExport(QSizeF, const QFont&)
{
    // finishExport builds every page name from basePath_, so it depends on this having run first.
    // The page size and font are not used.
    basePath_ = jpgBasePath(fileName());
}

// Nothing is written when there is no report, no page source, or zero pages.
void TQRJPGExportFilter::finishExport()
{
    const zv::reports::PageSource* pages = shownPages();
    if (!report() || !pages || pages->pageCount() == 0)
        return;
    const int count = pages->pageCount();
    for (int n = 1; n <= count; ++n) {
        // A missing page is skipped, but numbering still uses the full count, so file numbers stay
        // equal to page numbers.
        const auto page = pages->page(n);
        if (!page)
            continue;
        // Converting to RGB888 removes any alpha channel before encoding, since JPEG has none.
        writeJpeg(page->toImage().convertToFormat(QImage::Format_RGB888), jpgPageFileName(basePath_, n, count));
    }
}
