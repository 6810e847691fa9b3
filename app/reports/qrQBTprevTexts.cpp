#include "app/reports/qrQBTprevTexts.h"

QString previewText(PreviewText id) {
  switch (id) {
    case PreviewText::Caption: return QStringLiteral("Προεπισκόπηση εκτύπωσης : ");
    case PreviewText::TabThumbs: return QStringLiteral("ThumbNails");
    case PreviewText::TabSearchResult: return QStringLiteral("Αποτελέσματα αναζήτησης");
    case PreviewText::SearchGroup: return QStringLiteral("Κείμενο αναζήτησης");
    case PreviewText::HintZoomFit: return QStringLiteral("Zoom στη σελίδα");
    case PreviewText::HintZoomToWidth: return QStringLiteral("Zoom στο πλάτος");
    case PreviewText::HintZoom100: return QStringLiteral("100% μέγεθος");
    case PreviewText::HintFirstPage: return QStringLiteral("Πρώτη σελίδα");
    case PreviewText::HintPreviousPage: return QStringLiteral("Προηγούμενη σελίδα");
    case PreviewText::HintNextPage: return QStringLiteral("Επόμενη σελίδα");
    case PreviewText::HintLastPage: return QStringLiteral("Τελευταία σελίδα");
    case PreviewText::HintGotoPage: return QStringLiteral("Επιλογή σελίδας");
    case PreviewText::HintFind: return QStringLiteral("Αναζήτηση κειμένου");
    case PreviewText::HintPrintSetup: return QStringLiteral("Setup εκτυπωτή");
    case PreviewText::HintPrint: return QStringLiteral("Εκτύπωση");
    case PreviewText::HintSaveReport: return QStringLiteral("Αποθήκευση εκτύπωσης");
    case PreviewText::HintLoadReport: return QStringLiteral("Load report");
    case PreviewText::HintSaveReportAsJpg: return QStringLiteral("Αποθήκευση ως JPG");
    case PreviewText::HintExit: return QStringLiteral("Κλείσιμο προεπισκόπησης");
    case PreviewText::ExitCaption: return QStringLiteral("&Κλείσιμο");
    case PreviewText::StatusPage: return QStringLiteral("Σελίδα");
    case PreviewText::StatusOf: return QStringLiteral("από");
    case PreviewText::StatusStart: return QStringLiteral("0%");
    case PreviewText::GotoPageCaption: return QStringLiteral("Διαλέξτε μία σελίδα από το 1 ως το %d");
    case PreviewText::GotoPagePrompt: return QStringLiteral("Αριθμός σελίδας");
    case PreviewText::TextNotFound: return QStringLiteral("Το κείμενο δεν βρέθηκε");
    case PreviewText::SaveTitle: return QStringLiteral("Αποθήκευση εκτύπωσης");
    case PreviewText::SaveFilter: return QStringLiteral("JPG Image (*.jpg)|*.jpg");
    case PreviewText::SearchTitle: return QStringLiteral("Αναζήτηση κειμένου");
    case PreviewText::SearchLabel: return QStringLiteral("Κείμενο αναζήτησης");
    case PreviewText::SearchMatchCase: return QStringLiteral("Ταιρ. πεζών/κεφαλαίων");
    case PreviewText::SearchFind: return QStringLiteral("Αναζήτηση");
    case PreviewText::SearchCancel: return QStringLiteral("Άκυρο");
    case PreviewText::JpgDescription: return QStringLiteral("JPG Export filter");
    case PreviewText::JpgFilterTitle: return QStringLiteral("JPG File");
  }
  return {};
}
