/*
 * Builds the program's two-language translation data: a Greek block and an English block, each
 * holding every string-table entry and every form-text row. Strings come from StringTable, whose
 * texts are used as they are for Greek; for English, each entry's text is replaced by the
 * kEnglishStrings row with the same id when there is one. Form texts come from kFormTexts, whose
 * rows carry both languages side by side, and a flag picks the column. Two accessors expose the
 * raw tables without copying, and the last function assembles both blocks.
 */
#include "app/i18n/TranslationData.h"

#include "app/i18n/uResStrings.h"

namespace zv::app {

namespace {

// The English window title, used as the text of id 64679 in the override table.
constexpr const char* kEnglishTitle = "ZEPRA Viewer® 2009";

// The footnote of the content pages: the colour note and the rights notice.
constexpr const char* kColourNoteGreek = "Σημείωση: Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορεί να διαφέρουν "
                                         "από την πραγματικότητα.\n" ZV_MAKER_RIGHTS_NOTICE;
// The English counterpart of the Greek footnote above. Both end in a newline and the same
// ZV_MAKER_RIGHTS_NOTICE, joined by adjacent-literal concatenation at compile time, so the macro
// must expand to a string literal. Form1's Label1 to Label10 and Label21, and frmImage's Label7,
// take one or the other of these two texts.
constexpr const char* kColourNoteEnglish =
    "Note: On-screen and printer color representations may vary from actual paint colors.\n" ZV_MAKER_RIGHTS_NOTICE;

// Overrides for the English block, keyed by string-table id. Their order does not matter: block
// scans the whole array for each entry, so the ids need not be sorted (64671 follows 64716 here),
// and if an id appeared twice the later row would win. An id with no string-table entry is never
// read. Different ids may share a text, as 64389 and 64395 both read "Search for Text". The %s and
// %d placeholders are stored as written, since nothing here formats them. Entry 64686 takes
// MakerRightsNotice rather than the macro.
constexpr EnglishString kEnglishStrings[] = {
    {64336, "Could not sent email."},
    {64337, "Could not retrieve temporary folder name. Process aborted."},
    {64338, "Could not create photograph file. Process aborted."},
    {64339, "ZEPRA Viewer photograph"},
    {64340, "Could not read file."},
    {64341, "Multi-page files are not supported."},
    {64342, "Only .jpg and .bmp files are supported."},
    {64343, "Could not create file. Please try again."},
    {64344, "Save new ZEPRA Viewer project"},
    {64345, "Save new ZEPRA Viewer project as"},
    {64346, "Before painting you should save the selected surface."},
    {64347, "You can only paint inside the selected surface."},
    {64348, "Please select a surface before painting."},
    {64349, "Applied colors. (left to right)"},
    {64350, "You have made changes to the project. If you continue all changes are going to be lost. Would you like to "
            "proceed? "},
    {64361, "Please enter the photograph's file name."},
    {64362, "New ZEPRA Viewer project"},
    {64363, "Please select an existing project."},
    {64364, "Internal error. Process aborted "},
    {64365, "Help file could not be opened"},
    {64366, "ZEPRA_altus_en.pdf"},
    {64367, "ZEPRA_nuvo_en.pdf"},
    {64656, "Without shadow applied"},
    {64657, "With shadow applied"},
    {64658, "Could not find the specified colors."},
    {64659, "No Surface"},
    {64660, "ZEPRA Viewer Altus Videos"},
    {64661, "ZEPRA Viewer Nuvo Videos"},
    {64662, "Could not play video file."},
    {64663, "ZEPRA Viewer project (*.zprj)|*.zprj"},
    {64664, "ZEPRA recommends for the Kitchen"},
    {64665, "ZEPRA recommends for the Bathroom"},
    {64666, "ZEPRA recommends for the Bedroom"},
    {64667, "ZEPRA recommends for the Kids Bedroom"},
    {64668, "ZEPRA recommends for the Exterior Surfaces"},
    {64669, "ZEPRA recommends for the Living Room"},
    {64670, "ZEPRA recommends for the Office"},
    {64679, kEnglishTitle},
    {64680, "ZEPRA_viewer_en.pdf"},
    {64681, "Help file could not be opened"},
    {64682,
     "Extension %s has not been associated with ZEPRA Viewer. Would you like to associate %s with ZEPRA Viewer?"},
    {64683, "Could not associate extension %s. Please run the application with administrative rights"},
    {64684, "screen-saver.current.en.swf"},
    {64685, "Note: On-screen and printer color representations may vary from actual paint colors. In order to avoid "
            "any colour shifts, we always recommend to confirm colours through the ZEPRA palette."},
    {64686, MakerRightsNotice},
    {64687, "You have to give a name to the selected surface."},
    {64701, "\"%s\" is not a valid ZEPRA Viewer project: %s"},
    {64702, "The project has more than %d surfaces and cannot be opened or saved."},
    {64703, "The project is too large: opening it would take about %d MB of memory, more than the %d MB allowed."},
    {64704, "Surface %d of the project is %d × %d pixels instead of the photo's %d × %d."},
    {64705, "Surface %d of the project is damaged: %s"},
    {64706, "The project's photo cannot be read: %s"},
    {64707, "The project's favourite colours exceed the limit of %d KB."},
    {64708, "\"%s\": the text is longer than the %d characters that can be stored."},
    {64709, "\"%s\": the characters \"%s\" cannot be stored. Please use Greek or Latin letters."},
    {64710, "The favourite colour \"%s\" cannot be stored in the project."},
    {64711, "Please mark an area of the photo before saving it as a surface."},
    {64712, "The surface \"%s\" does not have the photo's size and cannot be saved."},
    {64713, "The areas of the project's surfaces are too intricate: they would take about %d MB of memory, more than "
            "the %d MB allowed for a photo of %d × %d pixels."},
    {64714, "The project's entry \"%s\" is larger than a photo of %d × %d pixels allows."},
    {64715, "The file is empty or lacks the parts that every project has."},
    {64716, "The surface was not stored: with it the project would take about %d MB of memory to open, more than "
            "the %d MB allowed, and it could not be saved."},
    {64671, "Invalid SurfaceInfo File Structure"},
    {64676, "Invalid file format. Process aborted"},
    {64677, "Could not retrieve temporary folder name. Process aborted."},
    {64678, "Could not create a temporary file. Process aborted"},
    {64359, "JPG File"},
    {64360, "JPG Export filter"},
    {64396, "Report Preview : "},
    {64468, "Page"},
    {64469, "of"},
    {64385, "Select a page from 1 to %d"},
    {64392, "Enter page number"},
    {64391, "Select a Page"},
    {64398, "No matching text"},
    {64386, "Search Results"},
    {64388, "Search Text"},
    {64389, "Search for Text"},
    {64395, "Search for Text"},
    {64394, "Search"},
    {64393, "Match case"},
    {64390, "Close Preview"},
    {64397, "&Close"},
    {64489, "Cancel"},
    {64493, "First page"},
    {64494, "Previous page"},
    {64495, "Next page"},
    {64464, "Last page"},
    {64472, "Print"},
    {64465, "Printer setup"},
    {64466, "Save report"},
    {64491, "100% Size"},
    {64490, "Zoom to fit"},
    {64492, "Zoom to width"},
};

// One row per translated property of a form component: form name, component name, property path,
// Greek text, English text. The property may be a dotted or indexed path such as "Caption.Text" or
// "Panels[1].Text". The same component name may recur under other forms (Label4 appears in Form1,
// frameToolBox and frmImage), so only form, component and property together tell rows apart. A
// component can also have several rows, as btnPrint has one for Caption and one for Hint. Texts
// pass through unchanged, including frmWaitMessage's HTML-like tags.
constexpr FormTextRow kFormTexts[] = {
    {"Form1", "AdvGlowButton2", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton6", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton7", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton8", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton9", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton10", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton11", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton12", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton13", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "btnViewBasicMenu", "Caption", "> βασικό μενού", "> main menu"},
    {"Form1", "AdvGlowButton3", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackBathroom", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackBedroom", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackColor", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackKids", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackKitchen", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackLivingRoom", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackOffice", "Caption", "<πίσω", "< back"},
    {"Form1", "btnBackScr2", "Caption", "<πίσω", "< back"},
    {"Form1", "btnViewBack", "Caption", "<πίσω", "< back"},
    {"Form1", "btnViewChangeArea", "Caption", "> αλλάξτε χώρο", "> change space"},
    {"Form1", "btnViewChangeColor", "Caption", "> αλλάξτε χρώμα", "> change colour"},
    {"Form1", "btnPrint", "Caption", "> εκτύπωση", "> print"},
    {"Form1", "btnPrint", "Hint", "Προεπισκόπηση και εκτύπωση...", "Preview and print"},
    {"Form1", "btnViewerHelp", "Caption", "Mail", "Email"},
    {"Form1", "btnViewerHelp", "Hint", "Αποστολή με email της φωτογραφίας...", "Photograph email..."},
    {"Form1", "AdvGlowButton1", "Hint", "Ενημέρωση προγράμματος από το site της ZEPRA",
     "Application update through ZEPRA's website"},
    {"Form1", "Label1", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label2", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label3", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label4", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label5", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label6", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label7", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label8", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label9", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label10", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"Form1", "Label21", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"frameToolBox", "AdvOfficePage1", "Caption", "Επιφάνειες", "Surfaces"},
    {"frameToolBox", "AdvOfficePage2", "Caption", "Επιλεγμένα", "Preferred"},
    {"frameToolBox", "aop111", "Caption", "Χρωματολόγια", "Colors"},
    {"frameToolBox", "AdvSmoothLabel1", "Caption.Text", "Ανοχή", "Tolerance"},
    {"frameToolBox", "Label4", "Caption", "Αναζήτηση  ", "Search"},
    {"frameToolBox", "imgSearch", "Hint", "Αυξητική αναζήτηση", "Incremental search"},
    {"frameToolBox", "FileOpen", "Hint", "Ανοιγμα φωτογραφίας έργου...", "Open project photo..."},
    {"frameToolBox", "FileSave", "Hint", "Αποθήκευση έργου...", "Save project..."},
    {"frameToolBox", "FileSaveAs", "Hint", "Αποθήκευση ως...", "Save as..."},
    {"frameToolBox", "FileSaveAsPhoto", "Caption", "Αποθήκευση φωτογραφίας ως (jpg)...", "Save photo as (jpg)..."},
    {"frameToolBox", "FileSaveAsPhoto", "Hint", "Αποθήκευση φωτογραφίας ως (jpg)...", "Save photo as (jpg)..."},
    {"frameToolBox", "Mail", "Caption", "Mail", "Email"},
    {"frameToolBox", "Mail", "Hint", "Αποστολή με email της φωτογραφίας...", "Photograph email..."},
    {"frameToolBox", "Preview", "Hint", "Προεπισκόπηση...", "Preview..."},
    {"frameToolBox", "Print", "Hint", "Εκτύπωση...", "Print..."},
    {"frameToolBox", "Help", "Hint", "Αρχείο βοήθειας", "Help"},
    {"frameToolBox", "Undo", "Hint", "Αναίρεση", "Undo"},
    {"frameToolBox", "GrayScale", "Hint", "Αποχρωματισμός...", "Decolorize..."},
    {"frameToolBox", "SaveSurface", "Hint", "Ενημέρωση Επιφάνειας", "Surface update"},
    {"frameToolBox", "DeselectAll", "Hint", "Απο-επιλογή όλων", "Deselect All"},
    {"frameToolBox", "MagicWand", "Hint", "Μαγικό ραβδί", "Magic wand"},
    {"frameToolBox", "Lasso", "Hint", "Ελεύθερο λάσσο", "Free lasso"},
    {"frameToolBox", "PolyLasso", "Hint", "Πολυγωνικό λάσσο", "Polygonal lasso"},
    {"frameToolBox", "Rectangle", "Hint", "Τετράγωνο", "Square tool"},
    {"frameToolBox", "RoundedRectangle", "Hint", "Στρογγυλεμένο τετράγωνο", "Rounded Rectangle Tool"},
    {"frameToolBox", "Ellipse", "Hint", "Ελλειψη", "Ellipse"},
    {"frameToolBox", "btnBlend", "Hint", "Με σκίαση", "With shadow"},
    {"frameToolBox", "N1", "Caption", "Προσθήκη στα Επιλεγμένα", "Add to Preferred"},
    {"frameToolBox", "N2", "Caption", "Διαγραφή επιφανείας...", "Delete surface..."},
    {"frameToolBox", "N3", "Caption", "Διαγραφή επιλεγμένου χρώματος", "Delete selected color"},
    {"frameToolBox", "N4", "Caption", "Αποθήκευση έργου ως (zprj)...", "Save project as (zprj)..."},
    {"frmImage", "opSelectOperation", "Caption", "Επιλογές έργου", "Project options"},
    {"frmImage", "opNewProject", "Caption", "Επιλογή φωτογραφίας νέου έργου", "New project photograph selection"},
    {"frmImage", "Label1", "Caption", "Επιλογή φωτογραφίας νέου έργου", "New project photograph selection"},
    {"frmImage", "opOpenProjects", "Caption", "Τα έργα μου", "My projects"},
    {"frmImage", "opProjectWorkArea", "Caption", "Έργο", "Project"},
    {"frmImage", "Label4", "Caption", "Επιλογή έργου", "Select project"},
    {"frmImage", "Label3", "Caption", "Όνομα", "Name"},
    {"frmImage", "Label6", "Caption", "Όνομα", "Name"},
    {"frmImage", "RadioButton1", "Caption", "Εικονίδια", "Icons"},
    {"frmImage", "RadioButton5", "Caption", "Εικονίδια", "Icons"},
    {"frmImage", "RadioButton2", "Caption", "Λεπτομέρειες", "Details"},
    {"frmImage", "RadioButton4", "Caption", "Λεπτομέρειες", "Details"},
    {"frmImage", "RadioButton3", "Caption", "Λίστα", "List"},
    {"frmImage", "RadioButton6", "Caption", "Λίστα", "List"},
    {"frmImage", "btnNuvoBack", "Caption", "<πίσω", "< back"},
    {"frmImage", "btnNuvoBasicMenu", "Caption", "> βασικό μενού", "> main menu"},
    {"frmImage", "btnNuvoChangeArea", "Caption", "> αλλάξτε χώρο", "> change space"},
    {"frmImage", "sPrjD", "Title", "Αποθήκευση νέου έργου ZEPRA Viewer", "Saving ZEPRA Viewer project"},
    {"frmImage", "spicd", "Title", "Αποθήκευση φωτογραφίας ZEPRA Viewer Nuvo", "Saving ZEPRA Viewer Nuvo photograph"},
    {"frmImage", "Label7", "Caption", kColourNoteGreek, kColourNoteEnglish},
    {"frmGrayScale", "", "Caption", "Αποχρωματσμός", "Decolorize"},
    {"frmGrayScale", "lblCurrentSelectedColor", "Caption.Text", "Φωτεινότητα", "Brightness"},
    {"frmGrayScale", "AdvSmoothLabel1", "Caption.Text", "Αντίθεση", "Contrast"},
    {"frmGrayScale", "BitBtn1", "Hint", "Αποδοχή", "Accept"},
    {"frmGrayScale", "BitBtn2", "Hint", "Άκυρο", "Cancel"},
    {"frmSaveSurface", "", "Caption", "Αποθήκευση Επιφάνειας", "Save surface"},
    {"frmSaveSurface", "opNew", "Caption", "Δημιουργία νέας επιφάνειας", "Create new surface"},
    {"frmSaveSurface", "opExisting", "Caption", "Ενημέρωση επιλεγμένης επιφάνειας", "Update selected surface"},
    {"frmSaveSurface", "lblCurrentSelectedColor", "Caption.Text", "Ονομασία επιφάνειας", "Surface name"},
    {"frmSaveSurface", "AdvSmoothLabel1", "Caption.Text", "Επιλεγμένη επιφάνεια προς ενημέρωση",
     "Selected surface name"},
    {"frmSaveSurface", "AdvSmoothLabel2", "Caption.Text", "Αποχρωματισμός νέας επιφάνειας",
     "New surface decolorization"},
    {"frmSaveSurface", "AdvSmoothLabel3", "Caption.Text", "Αποχρωματισμός νέων περιοχών της επιλεγμένης επιφάνειας",
     "Decolorization of selected surface's new areas"},
    {"frmSaveSurface", "btnSave", "Caption", "> Αποθήκευση", "> Save"},
    {"frmSaveSurface", "btnCancel", "Caption", "> Άκυρο", "> Cancel"},
    {"frmVideoHelp", "", "Caption", "Επιλογή video για προβολή", "Video selection"},
    {"frmVideoHelp", "btnSave", "Caption", "Προβολή Video", "Play video"},
    {"frmVideoHelp", "btnCancel", "Caption", "Έξοδος", "Exit"},
    {"repViewer", "QRLabel1", "Caption", "Η αρχική σας φωτογραφία:", "Your original photo:"},
    {"repViewerAltus", "QRLabel6", "Caption", "Η αρχική σας φωτογραφία:", "Your original photo:"},
    {"repViewerNuvo", "QRLabel1", "Caption", "Η επεξεργασμένη σας φωτογραφία:", "Your edited photo:"},
    {"repViewerAltus", "QRLabel1", "Caption", "Η επεξεργασμένη σας φωτογραφία:", "Your edited photo:"},
    {"repViewer", "QRLabel2", "Caption", "Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:", "ZEPRA color shades used:"},
    {"repViewerNuvo", "QRLabel2", "Caption", "Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:", "ZEPRA color shades used:"},
    {"repViewerAltus", "QRLabel2", "Caption", "Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:", "ZEPRA color shades used:"},
    {"repViewer", "QRLabel3", "Caption",
     "Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας, μπορούν να διαφέρουν από την πραγματικότητα.",
     "Note: On-screen and printer color representations may vary from actual paint colors."},
    {"repViewerNuvo", "QRLabel3", "Caption",
     "Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας, μπορούν να διαφέρουν από την πραγματικότητα.",
     "Note: On-screen and printer color representations may vary from actual paint colors."},
    {"repViewerAltus", "QRLabel3", "Caption",
     "Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας, μπορούν να διαφέρουν από την πραγματικότητα.",
     "Note: On-screen and printer color representations may vary from actual paint colors."},
    {"repViewer", "QRLabel4", "Caption",
     "Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται πάντα ο έλεγχος των αποχρώσεων και από την Βεντάλια της "
     "ZEPRA.",
     "In order to avoid any colour shifts, we always recommend to confirm colours through the ZEPRA palette."},
    {"repViewerNuvo", "QRLabel4", "Caption",
     "Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται πάντα ο έλεγχος των αποχρώσεων και από την Βεντάλια της "
     "ZEPRA.",
     "In order to avoid any colour shifts, we always recommend to confirm colours through the ZEPRA palette."},
    {"repViewerAltus", "QRLabel4", "Caption",
     "Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται πάντα ο έλεγχος των αποχρώσεων και από την Βεντάλια της "
     "ZEPRA.",
     "In order to avoid any colour shifts, we always recommend to confirm colours through the ZEPRA palette."},
    {"repViewer", "QRLabel5", "Caption", "(Από αριστερά προς τα δεξϊά)", "(From left to right)"},
    {"repViewerNuvo", "QRLabel5", "Caption", "(Από αριστερά προς τα δεξϊά)", "(From left to right)"},
    {"QRQbtPreview", "ExitButton", "Caption", "&Κλείσιμο", "&Close"},
    {"QRQbtPreview", "ExitButton", "Hint", "Κλείσιμο προεπισκόπησης", "Close preview"},
    {"QRQbtPreview", "FirstPage", "Hint", "Πρώτη σελίδα", "First page"},
    {"QRQbtPreview", "PreviousPage", "Hint", "Προηγούμενη Σελίδα", "Previous page"},
    {"QRQbtPreview", "nextPage", "Hint", "Επόμενη σελίδα", "Next page"},
    {"QRQbtPreview", "LastPage", "Hint", "Τελευταία σελίδα", "Last page"},
    {"QRQbtPreview", "GotoPageButton", "Hint", "Πήγαινε στη σελίδα", "Go to page"},
    {"QRQbtPreview", "ZoomFit", "Hint", "Zoom στο παράθυρο", "Zoom to fit"},
    {"QRQbtPreview", "ZoomToWidth", "Hint", "Zoom στο πλάτος", "Zoom to width"},
    {"QRQbtPreview", "Print", "Hint", "Εκτύπωση", "Print"},
    {"QRQbtPreview", "PrintSetup", "Hint", "Setup εκτυπωτή", "Printer setup"},
    {"QRQbtPreview", "SaveReportAsJPG", "Hint", "Αποθήκευση ως JPG", "Save as JPG"},
    {"QRQbtPreview", "FindButton", "Hint", "Αναζήτηση κειμένου", "Search for text"},
    {"QRQbtPreview", "GroupBox1", "Caption", "Αναζήτηση κειμένου", "Search text"},
    {"QRQbtPreview", "TabSearchResult", "Caption", "Αποτελέσματα αναζήτησης", "Search result"},
    {"QRQbtPreview", "StatusBar", "Panels[1].Text", "Σελίδα", "Page"},
    {"frmWaitMessage", "JvHTLabel1", "Caption",
     "<ALIGN=\"Center\"><B>Παρακαλούμε περιμένετε όσο προετοιμάζονται οι φωτογραφίες που επιλέξατε ...</B>",
     "<ALIGN=\"Center\"><B>Please wait while your selection is prepared ...</B>"},
    {"frmWaitMessage", "JvHTLabel2", "Caption",
     "<ALIGN=\"Center\"><B><i>Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορούν να διαφέρουν από την "
     "πραγματικότητα. <BR>Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται ο έλεγχος των αποχρώσεων "
     "<BR>και από τη Βεντάλια της ZEPRA</i></B>",
     "<ALIGN=\"Center\"><B><i>Note: On-screen and printer color representations may vary from actual paint "
     "colors. <BR>In order to avoid any color shifts, we always recommend to confirm colors through <BR>the "
     "ZEPRA palette</i></B>"},
};

// Turns the two tables into one language's block. Every StringTable entry and every kFormTexts row
// is taken in table order, so the Greek and English blocks always have the same number of strings
// and form texts, in the same order, and differ only in their texts. greek picks the text source
// and is passed separately from the Language value, which is stored as given.
zv::i18n::LanguageBlock block(zv::i18n::Language language, bool greek)
{
    // Starts with the language moved in and both lists empty; the loops below append to them.
    zv::i18n::LanguageBlock result{std::move(language), {}, {}};
    // Walks StringTable in its own order, so the block's strings follow the table, and the Greek
    // block gets exactly the table's texts.
    for (const StringTableEntry& entry : StringTable()) {
        // The default is the string table's own text. For English it is replaced only when an
        // override with the same id exists: an entry with id 64340 becomes "Could not read file.",
        // while an entry whose id is absent from kEnglishStrings keeps its string-table text in
        // the English block too.
        const char* text = entry.text;
        // For Greek, the override table is never consulted.
        if (!greek) {
            // A linear scan of every override for each string-table entry. It does not stop at a
            // match, so the last row with a matching id decides.
            for (const EnglishString& english : kEnglishStrings) {
                if (english.id == entry.id)
                    text = english.text;
            }
        }
        // The tables hold UTF-8 bytes (the Greek literals in this source), so each field is
        // decoded with fromUtf8; this needs the source saved as UTF-8 and the compiler keeping
        // narrow literals in UTF-8. Each appended string carries module, id, identifier and text.
        result.strings.append(
            {QString::fromUtf8(entry.module), entry.id, QString::fromUtf8(entry.identifier), QString::fromUtf8(text)});
    }
    // One form-text entry per row, with no lookup; the text column is chosen by greek.
    for (const FormTextRow& row : kFormTexts) {
        // Form, component and property names are copied as stored in both languages, so a consumer
        // can pair a Greek row with its English row by these three names.
        result.formTexts.append({QString::fromUtf8(row.form), QString::fromUtf8(row.component),
                                 QString::fromUtf8(row.property), QString::fromUtf8(greek ? row.greek : row.english)});
    }
    return result;
}

} // namespace

// A view over a static constexpr array that lives for the whole program, so the span never dangles
// and nothing is copied.
std::span<const EnglishString> EnglishStrings()
{
    return kEnglishStrings;
}

// Likewise a non-owning view of the form-text rows, valid for the program's lifetime.
std::span<const FormTextRow> FormTextRows()
{
    return kFormTexts;
}

// Builds both language blocks afresh on each call. Greek comes first, with the string table's
// texts and the Greek column; English comes second, with the overrides and the English column.
zv::i18n::TranslationData ZepraTranslationData()
{
    // Each Language gets its lcid, a flag, a name and a native name. The flag is true for Greek
    // and false for English, matching block's second argument, although block reads only its own
    // argument. LcidGreek and LcidEnglish are the same ids that UseQtTranslation and the viewer
    // tests' ScopedLanguage use.
    return {
        block({LcidGreek, true, QStringLiteral("Greek"), QStringLiteral("ελληνικά")}, true),
        block({LcidEnglish, false, QStringLiteral("English"), QStringLiteral("English")}, false),
    };
}

} // namespace zv::app
