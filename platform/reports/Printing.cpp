/*
 * Converts the page setup (paper, orientation, margins) into page pixels and moves printer choices
 * between PrinterSettings and a QPrinter in both directions. It also prints a list of pages.
 * configurePrinter() runs both before the print dialog and before printing, and
 * readPrinterSettings() turns what the dialog left in the printer back into settings. printPages()
 * applies the page range itself and stretches each page over the whole sheet.
 */
#include "platform/reports/Printing.h"

#include "platform/reports/ReportError.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <cmath>

namespace zv::reports {

QSizeF PageSetup::paperMm() const
{
    return QPageSize(paper).size(QPageSize::Millimeter);
}

QSize PageSetup::pagePixels() const
{
    const QSizeF mm = paperMm();
    // Rounds millimetres to pixels; with 96 pixels per inch, A4 (210x297 mm) gives 794x1123, and
    // landscape swaps the two.
    const QSize portrait(qRound(mm.width() * kPixelsPerInch / 25.4), qRound(mm.height() * kPixelsPerInch / 25.4));
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

int PageSetup::marginPixels() const
{
    // With 96 pixels per inch, 10 mm gives 37.8, rounded to 38.
    return qRound(marginMm * kPixelsPerInch / 25.4);
}

void configurePrinter(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup)
{
    // An output file name takes precedence and switches to PDF; the printer name is used only when
    // there is no file name.
    if (!settings.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.outputFileName);
    } else if (!settings.printerName.isEmpty()) {
        printer.setPrinterName(settings.printerName);
    }
    if (!settings.docName.isEmpty())
        printer.setDocName(settings.docName);
    // Zero or less keeps the printer's own resolution.
    if (settings.resolution > 0)
        printer.setResolution(settings.resolution);
    // No margins and full-page mode, so the device covers the whole sheet that printPages() scales
    // onto.
    printer.setPageLayout(QPageLayout(QPageSize(setup.paper), setup.orientation, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    // A copy count below 1 is raised to 1.
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    printer.setDuplex(settings.duplex);
    printer.setColorMode(settings.colorMode);
    printer.setPaperSource(settings.paperSource);
    // Zero for both bounds means all pages, and the printer's range is left untouched.
    if (settings.fromPage > 0 || settings.toPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.fromPage, settings.toPage);
    }
}

PrinterSettings readPrinterSettings(const QPrinter& printer, PrinterSettings base)
{
    // For PDF output the printer name in base is kept; otherwise the file name is cleared so that
    // configurePrinter() picks the printer next time.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        base.outputFileName = printer.outputFileName();
    } else {
        base.outputFileName.clear();
        base.printerName = printer.printerName();
    }
    base.copies = printer.copyCount();
    base.collate = printer.collateCopies();
    base.duplex = printer.duplex();
    base.colorMode = printer.colorMode();
    base.paperSource = printer.paperSource();
    base.resolution = printer.resolution();
    if (printer.printRange() == QPrinter::PageRange) {
        base.fromPage = printer.fromPage();
        base.toPage = printer.toPage();
    } else {
        // Resets to 0 and 0, the form for all pages.
        base.fromPage = base.toPage = 0;
    }
    return base;
}

QString printerOpenError(const QString& target)
{
    if (target.isEmpty())
        return QCoreApplication::translate("zv::reports", "No printer is set up.");
    return QCoreApplication::translate("zv::reports", "The printer \"%1\" could not be opened.").arg(target);
}

void printPages(const std::vector<Page>& pages, const PrinterSettings& settings, const PageSetup& setup,
                const std::function<void(int)>& onPage)
{
    const int count = static_cast<int>(pages.size());
    // Bounds are 1-based, a zero bound is open, and the end is cut to the page count. With 5
    // pages, a range of 0 to 8 prints pages 1 to 5; a start of 7 prints nothing and opens no job.
    const int first = settings.fromPage > 0 ? settings.fromPage : 1;
    const int last = settings.toPage > 0 ? std::min(settings.toPage, count) : count;
    if (first > last)
        return;

    QPrinter printer(QPrinter::HighResolution);
    configurePrinter(printer, settings, setup);
    // The range is applied here; the printer must not filter the pages a second time.
    printer.setPrintRange(QPrinter::AllPages);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            printerOpenError(settings.outputFileName.isEmpty() ? printer.printerName() : settings.outputFileName));
    // Device pixels of the whole sheet, the area each page is stretched onto.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (int n = first; n <= last; ++n) {
        // Called with the page number before that page starts.
        if (onPage)
            onPage(n);
        // The first page goes on the sheet that begin() opened; each later page needs a new sheet.
        if (n > first && !printer.newPage())
            throw ReportError(QCoreApplication::translate("zv::reports", "The printer refused page %1.").arg(n));
        const Page& page = pages[static_cast<size_t>(n - 1)];
        painter.save();
        // Each axis is scaled separately, so a page whose pixel size differs in shape from the
        // paper is stretched.
        painter.scale(paper.width() / page.size().width(), paper.height() / page.size().height());
        page.paint(painter);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(QCoreApplication::translate("zv::reports", "The print job could not be completed."));
}

bool printerSetupDialog(QWidget* parent, PrinterSettings& settings, const PageSetup& setup, int lastPage)
{
    QPrinter printer(QPrinter::HighResolution);
    configurePrinter(printer, settings, setup);
    QPrintDialog dialog(&printer, parent);
    // The dialog's range is limited only when a last page is known.
    if (lastPage > 0) {
        dialog.setMinMax(1, lastPage);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    // On cancel the settings stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Passing the current settings as base keeps the fields the printer does not carry, such as
    // the document name.
    settings = readPrinterSettings(printer, settings);
    return true;
}

} // namespace zv::reports
