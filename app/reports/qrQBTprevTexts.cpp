/*
 * Maps each preview text id to the string the window shows. Most come from the string table's
 * QuickReport and qrExportJPG entries in the current language. The rest are fixed literals that go
 * through as written.
 */
#include "app/reports/qrQBTprevTexts.h"

#include "app/i18n/uResStrings.h"

using namespace zv::app;

// The switch names every enumerator and has no default, so a compiler can warn when a new id gets
// no case. The final return gives an empty string for any value outside the enumeration.
QString previewText(PreviewText id)
{
    switch (id) {
    case PreviewText::Caption: return QuickReport::SqrPreviewCaption;
    // A fixed literal, so this tab name stays the same in every language.
    case PreviewText::TabThumbs: return QStringLiteral("ThumbNails");
    case PreviewText::TabSearchResult: return QuickReport::SqrSearchResults;
    case PreviewText::SearchGroup: return QuickReport::SqrSearchText;
    case PreviewText::HintZoomFit: return QuickReport::SqrZoomToFit;
    case PreviewText::HintZoomToWidth: return QuickReport::SqrZoomToWidth;
    case PreviewText::HintZoom100: return QuickReport::SqrZoom100;
    case PreviewText::HintFirstPage: return QuickReport::SqrFirstPage;
    case PreviewText::HintPreviousPage: return QuickReport::SqrPreviousPage;
    case PreviewText::HintNextPage: return QuickReport::SqrNextPage;
    case PreviewText::HintLastPage: return QuickReport::SqrLastPage;
    case PreviewText::HintGotoPage: return QuickReport::SqrSelectPage;
    case PreviewText::HintFind: return QuickReport::SqrSearchForText;
    case PreviewText::HintPrintSetup: return QuickReport::SqrPrinterSetup;
    case PreviewText::HintPrint: return QuickReport::SqrPrint;
    case PreviewText::HintSaveReport: return QuickReport::SqrSaveReport;
    case PreviewText::HintLoadReport: return QStringLiteral("Load report");
    // The form's own text; the localizer gives it in the interface language.
    case PreviewText::HintSaveReportAsJpg: return QStringLiteral("Αποθήκευση ως JPG");
    case PreviewText::HintExit: return QuickReport::SqrClosePreview;
    case PreviewText::ExitCaption: return QuickReport::SqrClose;
    case PreviewText::StatusPage: return QuickReport::SqrPage;
    case PreviewText::StatusOf: return QuickReport::SqrOf;
    // The progress panel's first text, before the build has reported any percent.
    case PreviewText::StatusStart: return QStringLiteral("0%");
    case PreviewText::GotoPageCaption: return QuickReport::SqrSelectPageRange;
    case PreviewText::GotoPagePrompt: return QuickReport::SqrEnterPageNumber;
    case PreviewText::TextNotFound: return QuickReport::SqrNoMatchingText;
    case PreviewText::SaveTitle: return QuickReport::SqrSaveReport;
    // Description and pattern are separated by '|', not in Qt's "Name (*.ext)" form alone, so
    // whatever receives this filter has to split it at the bar.
    case PreviewText::SaveFilter: return QStringLiteral("JPG Image (*.jpg)|*.jpg");
    case PreviewText::SearchTitle: return QuickReport::SqrSearchForTextCaption;
    case PreviewText::SearchLabel: return QuickReport::SqrSearchText;
    case PreviewText::SearchMatchCase: return QuickReport::SqrMatchCase;
    case PreviewText::SearchFind: return QuickReport::SqrSearch;
    case PreviewText::SearchCancel: return QuickReport::SqrCancel;
    case PreviewText::JpgDescription: return qrExportJPG::SqrJPGExportFilter;
    case PreviewText::JpgFilterTitle: return qrExportJPG::SqrJPGFile;
    }
    return {};
}
