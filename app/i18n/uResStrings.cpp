/*
 * Resolves string resources by numeric id, preferring the localizer's text and falling back to the
 * built-in table. ResString forwards to LoadResString. The two-argument LoadResString tries the
 * given language, then falls back to the one-argument form, which tries the localizer's current
 * language and then scans the table. StringTable exposes the same table read-only, in declaration
 * order. Nothing is cached, so each call asks the localizer again and a language switch shows at
 * the next call.
 */
#include "app/i18n/uResStrings.h"

#include "platform/i18n/Localizer.h"

namespace zv::app {

namespace {

// Each entry holds the module that names the resource, its id, the identifier used for its
// ResString constant in the header, and its UTF-8 fallback text. The ids are neither contiguous
// nor sorted (the QuickReport block runs out of order), which does no harm because lookup scans
// every entry; if two entries shared an id, the earlier one would win. A new entry also needs a
// ResString constant in the header to be reachable by name. Texts with %s and %d markers are
// stored and returned unformatted. The text here appears in every language that the localizer has
// no text for.
constexpr StringTableEntry kStringTable[] = {
    {"fImage", 64336, "StrMsgMailCouldNotBeSent", "Δεν ήταν δυνατή η αποστολή του email"},
    {"fImage", 64337, "StrMsgCouldNotReadTempFolderName", "Could not retrieve temporary folder name. Process aborted."},
    {"fImage", 64338, "StrMsgPhotoFileCouldNotBeCreated",
     "Δεν ήταν δυνατή η δημιουργία του αρχείου φωτογραφίας. Η διαδικασία απέτυχε."},
    {"fImage", 64339, "StrMsgEmailSubject", "Φωτογραφία από το ZEPRAViewer"},
    {"fImage", 64340, "StrMsgFileCouldNotBeRead", "Δεν ήταν δυνατή η ανάγνωση του αρχείου."},
    {"fImage", 64341, "StrMsgMultiplePageFilesNotSupported", "Δεν υποστηρίζονται αρχεία πολλαπλών σελίδων"},
    {"fImage", 64342, "StrMsgSupportedFileFormats", "Το σύστημα υποστηρίζει μόνο .jpg και .bmp αρχεία"},
    {"fImage", 64343, "StrMsgCouldNotCreateFile", "Δεν ήταν δυνατή η δημιουργία του αρχείου. Παρακαλώ δοκιμάστε ξανά"},
    {"fImage", 64344, "StrSaveNewProject", "Αποθήκευση νέου έργου ZEPRA Viewer"},
    {"fImage", 64345, "StrSaveProjectAs", "Αποθήκευση έργου ZEPRA Viewer ως"},
    {"fImage", 64346, "StrMsgSaveBeforePaint", "Προτού βάψετε πρέπει πρώτα να σώσετε την επιλεγμένη επιφάνεια."},
    {"fImage", 64347, "StrMsgPaintInsideSurface", "Μπορείτε να βάψετε μόνο μέσα στην επιλεγμένη επιφάνεια."},
    {"fImage", 64348, "StrMsgSelectSurfaceBeforePaint", "Προτού βάψετε πρέπει να επιλέξετε μία επιφάνεια."},
    {"fImage", 64349, "StrAppliedColors", "Εφαρμοσμένα χρώματα. (αριστερά προς δεξιά )"},
    {"fImage", 64350, "StrMsgProjectNotSavedWarning",
     "Έχετε ήδη επεξεργαστεί ένα έργο. Αν συνεχίσετε θα χαθούν όλες οι αλλαγές σας. Θέλετε να συνεχίσετε με την "
     "επιλογή σας;"},
    {"fImage", 64361, "StrMsgEnterPhotoName", "Παρακαλώ εισάγετε το όνομα του αρχείου της φωτογραφίας."},
    {"fImage", 64362, "StrNewProjectFileName", "Νέο ZEPRA Viewer έργο"},
    {"fImage", 64363, "StrMsgSelectProject", "Παρακαλώ διαλέξτε ένα υπάρχον έργο."},
    {"fImage", 64364, "StrMsgInternalError", "Internal error. Process aborted "},
    {"fImage", 64365, "StrCouldNotOpenHelpFile", "Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας."},
    {"fImage", 64366, "StrAltusManualFile", "ZEPRA_altus_gr.pdf"},
    {"fImage", 64367, "StrNuvoManualFile", "ZEPRA_nuvo_gr.pdf"},
    {"uResStrings", 64656, "StrNoShadow", "Χωρίς σκίαση"},
    {"uResStrings", 64657, "StrWithShadow", "Με σκίαση"},
    {"uResStrings", 64658, "StrNoColousFound", "Δεν βρέθηκαν αποχρώσεις με αυτά τα κριτήρια."},
    {"uResStrings", 64659, "StrNoSurface", "Καμία επιφάνεια"},
    {"uResStrings", 64660, "StrAltusVideosTitle", "ZEPRA Viewer Altus Videos"},
    {"uResStrings", 64661, "StrNuvoVideosTitle", "ZEPRA Viewer Nuvo Videos"},
    {"uResStrings", 64662, "StrMsgCouldNotOpenVideoFile", "Δεν ηταν δυνατή η αναπαραγωγή του Video αρχείου."},
    {"uResStrings", 64663, "StrSaveProjectFilter", "Αρχείο έργου ZEPRA Viewer(*.zprj)|*.zprj"},
    {"uResStrings", 64664, "StrAdForKitchen", "Για την Κουζίνα η ZEPRA σας προτείνει :"},
    {"uResStrings", 64665, "StrAdForBathroom", "Για το Μπάνιο η ZEPRA σας προτείνει :"},
    {"uResStrings", 64666, "StrAdForBedroom", "Για το Υπνοδωμάτιο η ZEPRA σας προτείνει :"},
    {"uResStrings", 64667, "StrAdForKids", "Για το Παιδικό Υπνοδωμάτιο η ZEPRA σας προτείνει :"},
    {"uResStrings", 64668, "StrAdForExterior", "Για τις  Εξωτερικές Επιφάνειες η ZEPRA σας προτείνει :"},
    {"uResStrings", 64669, "StrAdForLivingRoom", "Για το Σαλόνι η ZEPRA σας προτείνει :"},
    {"uResStrings", 64670, "StrAdForOffice", "Για το Γραφείο η ZEPRA σας προτείνει :"},
    {"uResStrings", 64679, "StrApplicationTitle", "ZEPRA Viewer"},
    {"uResStrings", 64680, "StrZEPRAViewerManualFile", "ZEPRA_viewer_gr.pdf"},
    {"uResStrings", 64681, "StrMsgNoHelpFileOpen", "Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας."},
    {"uResStrings", 64682, "StrMsgNoExtensionAssociationFound",
     "Δεν βρέθηκε αντιστοίχηση των αρχείων με επέκταση %s με το ZEPRA Viewer. Αν επιθυμείται να αντιστοιχήσετε την "
     "επέκταση %s με το ZEPRA Viewer πατήστε Ναι αλλιώς πατήστε Όχι."},
    {"uResStrings", 64683, "StrMsgCouldNotAssociateExtension",
     "Δεν κατέστη δυνατή η αντιστοίχηση της επέκτασης %s. Παρακαλώ τρέξτε το πρόγραμμα με δικαιώματα διαχειριστή."},
    {"uResStrings", 64684, "StrScreenSaverFile", "screen-saver.current.swf"},
    {"uResStrings", 64685, "WARNINGSTRING1",
     "Σημείωση: Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορούν να διαφέρουν από την πραγματικότητα. Προκειμένου "
     "να αποφευχθούν τυχόν αποκλίσεις, συνιστάται ο έλεγχος των αποχρώσεων και από την Βεντάλια της ZEPRA."},
    {"uResStrings", 64686, "WARNINGSTRING2", MakerRightsNotice},
    {"uResStrings", 64687, "StrMsgNameSurface", "Πρέπει να ονομάσετε την επιλεγμένη επιφάνεια."},
    {"ProjectTexts", 64701, "StrMsgProjectInvalid", "Το αρχείο «%s» δεν είναι έγκυρο έργο του ZEPRA Viewer: %s"},
    {"ProjectTexts", 64702, "StrMsgProjectTooManySurfaces",
     "Το έργο έχει περισσότερες από %d επιφάνειες και δεν μπορεί να ανοιχτεί ή να αποθηκευτεί."},
    {"ProjectTexts", 64703, "StrMsgProjectTooLarge",
     "Το έργο είναι πολύ μεγάλο: για να ανοιχτεί θα χρειαζόταν περίπου %d MB μνήμης, περισσότερα από τα %d MB που "
     "επιτρέπονται."},
    {"ProjectTexts", 64704, "StrMsgProjectSurfaceSize",
     "Η επιφάνεια %d του έργου έχει μέγεθος %d × %d pixel αντί για %d × %d της φωτογραφίας."},
    {"ProjectTexts", 64705, "StrMsgProjectSurfaceDamaged", "Η επιφάνεια %d του έργου είναι κατεστραμμένη: %s"},
    {"ProjectTexts", 64706, "StrMsgProjectPhotoDamaged", "Η φωτογραφία του έργου δεν μπορεί να διαβαστεί: %s"},
    {"ProjectTexts", 64707, "StrMsgProjectFavoritesTooLarge",
     "Τα επιλεγμένα χρώματα του έργου ξεπερνούν το όριο των %d KB."},
    {"ProjectTexts", 64708, "StrMsgTextTooLong",
     "«%s»: το κείμενο ξεπερνά τους %d χαρακτήρες που μπορούν να αποθηκευτούν."},
    {"ProjectTexts", 64709, "StrMsgTextNotStorable",
     "«%s»: οι χαρακτήρες «%s» δεν μπορούν να αποθηκευτούν. Παρακαλώ χρησιμοποιήστε ελληνικά ή λατινικά γράμματα."},
    {"ProjectTexts", 64710, "StrMsgFavoriteNotStorable",
     "Το επιλεγμένο χρώμα «%s» δεν μπορεί να αποθηκευτεί στο έργο."},
    {"ProjectTexts", 64711, "StrMsgNoMarkedArea",
     "Πρέπει πρώτα να επιλέξετε μία περιοχή της φωτογραφίας για να την αποθηκεύσετε ως επιφάνεια."},
    {"ProjectTexts", 64712, "StrMsgProjectSurfaceNoPicture",
     "Η επιφάνεια «%s» δεν έχει το μέγεθος της φωτογραφίας και δεν μπορεί να αποθηκευτεί."},
    {"ProjectTexts", 64713, "StrMsgProjectAreasTooIntricate",
     "Οι περιοχές των επιφανειών του έργου είναι υπερβολικά σύνθετες: θα χρειάζονταν περίπου %d MB μνήμης, "
     "περισσότερα από τα %d MB που επιτρέπονται για φωτογραφία %d × %d pixel."},
    {"ProjectTexts", 64714, "StrMsgProjectEntryTooLarge",
     "Το στοιχείο «%s» του έργου είναι μεγαλύτερο απ' όσο επιτρέπει μια φωτογραφία %d × %d pixel."},
    {"ProjectTexts", 64715, "StrMsgProjectLacksParts",
     "Το αρχείο είναι κενό ή του λείπουν τα στοιχεία που έχει κάθε έργο."},
    {"ProjectTexts", 64716, "StrMsgSurfaceMakesProjectTooLarge",
     "Η επιφάνεια δεν αποθηκεύτηκε: μαζί της το έργο θα χρειαζόταν περίπου %d MB μνήμης για να ανοιχτεί, "
     "περισσότερα από τα %d MB που επιτρέπονται, και δεν θα μπορούσε να αποθηκευτεί."},
    {"uSurfaceInfo", 64671, "StrMsgInvalidSurfaceInfoFileStructure", "Invalid SurfaceInfo File Structure"},
    {"uImageDBUtilities", 64676, "StrMsgInvalidFileFormat", "Invalid file format. Process aborted"},
    {"uImageDBUtilities", 64677, "StrMsgCouldNotRetrieveTempFolder",
     "Could not retrieve temporary folder name. Process aborted."},
    {"uImageDBUtilities", 64678, "StrMsgCouldNotCreateTempFile", "Could not create a temporary file. Process aborted"},
    {"qrExportJPG", 64359, "SqrJPGFile", "JPG File"},
    {"qrExportJPG", 64360, "SqrJPGExportFilter", "JPG Export filter"},
    {"QuickReport", 64396, "SqrPreviewCaption", "Προεπισκόπηση εκτύπωσης : "},
    {"QuickReport", 64468, "SqrPage", "Σελίδα"},
    {"QuickReport", 64469, "SqrOf", "από"},
    {"QuickReport", 64385, "SqrSelectPageRange", "Διαλέξτε μία σελίδα από το 1 ως το %d"},
    {"QuickReport", 64392, "SqrEnterPageNumber", "Αριθμός σελίδας"},
    {"QuickReport", 64391, "SqrSelectPage", "Επιλογή σελίδας"},
    {"QuickReport", 64398, "SqrNoMatchingText", "Το κείμενο δεν βρέθηκε"},
    {"QuickReport", 64386, "SqrSearchResults", "Αποτελέσματα αναζήτησης"},
    {"QuickReport", 64388, "SqrSearchText", "Κείμενο αναζήτησης"},
    {"QuickReport", 64389, "SqrSearchForText", "Αναζήτηση κειμένου"},
    {"QuickReport", 64395, "SqrSearchForTextCaption", "Αναζήτηση κειμένου"},
    {"QuickReport", 64394, "SqrSearch", "Αναζήτηση"},
    {"QuickReport", 64393, "SqrMatchCase", "Ταιρ. πεζών/κεφαλαίων"},
    {"QuickReport", 64390, "SqrClosePreview", "Κλείσιμο προεπισκόπησης"},
    {"QuickReport", 64397, "SqrClose", "&Κλείσιμο"},
    {"QuickReport", 64489, "SqrCancel", "Άκυρο"},
    {"QuickReport", 64493, "SqrFirstPage", "Πρώτη σελίδα"},
    {"QuickReport", 64494, "SqrPreviousPage", "Προηγούμενη σελίδα"},
    {"QuickReport", 64495, "SqrNextPage", "Επόμενη σελίδα"},
    {"QuickReport", 64464, "SqrLastPage", "Τελευταία σελίδα"},
    {"QuickReport", 64472, "SqrPrint", "Εκτύπωση"},
    {"QuickReport", 64465, "SqrPrinterSetup", "Setup εκτυπωτή"},
    {"QuickReport", 64466, "SqrSaveReport", "Αποθήκευση εκτύπωσης"},
    {"QuickReport", 64491, "SqrZoom100", "100% μέγεθος"},
    {"QuickReport", 64490, "SqrZoomToFit", "Zoom στη σελίδα"},
    {"QuickReport", 64492, "SqrZoomToWidth", "Zoom στο πλάτος"},
};

} // namespace

// Uses the localizer's current language and falls back to the table text; an unknown id gives an
// empty string.
QString ResString::text() const
{
    return LoadResString(id);
}

// Falls back first to the current language and then to the table, not straight to the table.
QString ResString::text(int language) const
{
    return LoadResString(id, language);
}

// A view over static storage, valid for the whole run; its size is the number of entries.
std::span<const StringTableEntry> StringTable()
{
    return kStringTable;
}

// For example, when the localizer has no text for id in language but does have one in the current
// language, that current-language text is returned, not the table's.
QString LoadResString(int id, int language)
{
    if (std::optional<QString> text = zv::i18n::TheLocalizer().FindString(language, id))
        return *text;
    return LoadResString(id);
}

QString LoadResString(int id)
{
    // The localizer's answer wins over the table even when it is an empty string; only a missing
    // answer falls through.
    if (std::optional<QString> text = zv::i18n::TheLocalizer().FindString(id))
        return *text;
    // Each miss scans the whole table from the start, whose length is fixed at compile time.
    for (const StringTableEntry& entry : kStringTable) {
        // fromUtf8 is needed because the entries hold UTF-8 bytes, which the Greek texts rely on;
        // reading them as Latin-1 would garble them.
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    // An id that neither the localizer nor the table knows yields an empty string, not an error.
    return {};
}

} // namespace zv::app
