#pragma once

#include "platform/reports/Page.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zv::reports {

// Paper, orientation and margins of a report; pages are measured in pixels at 96 dpi.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 10.0;

    QSizeF paperMm() const;   // width and length of the sheet, portrait
    QSize pagePixels() const; // the sheet as it lies, in pixels
    int marginPixels() const;
};

inline constexpr double kPixelsPerInch = 96.0;

// Where and how a report prints; copied in and out of Qt's print dialog.
struct PrinterSettings {
    QString printerName;    // empty: the system's default printer
    QString outputFileName; // not empty: a PDF file instead of a printer
    QString docName;        // the print job's title
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::PaperSource paperSource = QPrinter::Auto;
    int resolution = 0; // dpi; 0: the printer's own
    int fromPage = 0;   // 0: from the first page
    int toPage = 0;     // 0: to the last page
};

void configurePrinter(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup);
// The choices of a print dialog, on top of the settings they replace.
PrinterSettings readPrinterSettings(const QPrinter& printer, PrinterSettings base);

// Prints the pages in the settings' range without a dialog. onPage sees each page number before it goes out.
// The message for a printer that would not open, named by target (a printer or a PDF file);
// an empty target means the system has no printer set up.
QString printerOpenError(const QString& target);

void printPages(const std::vector<Page>& pages, const PrinterSettings& settings, const PageSetup& setup,
                const std::function<void(int)>& onPage = {});

// Qt's print dialog; on OK the chosen printer, copies, range, collation, duplex, colour, paper source
// and quality replace those of settings. lastPage > 0 limits the page range to 1..lastPage.
bool printerSetupDialog(QWidget* parent, PrinterSettings& settings, const PageSetup& setup, int lastPage);

} // namespace zv::reports
