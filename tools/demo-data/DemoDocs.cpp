/*
 * Builds six help guides as data (Viewer, Nuvo and Altus, each in Greek and in English) and writes
 * each one as a PDF into a directory. WriteHelpDocuments runs each guide through RenderHelpPdf,
 * which turns it into HTML with HelpHtml, lays that HTML out on an in-memory A4 QPdfWriter and
 * then passes the bytes to FixCreationDate. Together with a fixed XMP packet, that last step makes
 * repeated runs give identical files. Rendering uses the DemoFontFamily font, so that font must be
 * loaded before any PDF is made.
 */
#include "tools/demo-data/DemoDocs.h"

#include "tools/demo-data/DemoArchive.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <stdexcept>

namespace zv::demo {
namespace {

// The guide texts are UTF-8 literals with Greek letters, dashes and accented characters, so they
// must be decoded with fromUtf8 to survive.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// Keeps the paragraphs in the order given. A paragraph that starts with "- " is still plain text
// here and only becomes a list item in HelpHtml.
HelpSection S(const char* heading, std::initializer_list<const char*> paragraphs)
{
    // Aggregate initialisation in field order: the heading first, then an empty paragraph list for
    // the loop to fill.
    HelpSection section{U(heading), {}};
    for (const char* p : paragraphs)
        section.paragraphs.append(U(p));
    return section;
}

// The first paragraph of the first section of every English guide, so each PDF opens by saying its
// content is made up.
const char* const kDemoNoteEn = "This guide comes with the demonstration data of ZEPRA Viewer. The colours, rooms, "
                                "pictures and videos are made up for the demonstration: they are not a paint maker's "
                                "products, and the colour names are not real paint codes.";
// The Greek counterpart of kDemoNoteEn, used in the same position in every Greek guide.
const char* const kDemoNoteGr =
    "Αυτός ο οδηγός συνοδεύει τα δεδομένα επίδειξης του ZEPRA Viewer. Τα χρώματα, οι χώροι, "
    "οι εικόνες και τα βίντεο είναι φτιαγμένα για την επίδειξη: δεν είναι προϊόντα "
    "κατασκευαστή χρωμάτων και τα ονόματα των χρωμάτων δεν είναι πραγματικοί κωδικοί.";

// The fields follow HelpDocument's order: the file name written under docsDir, the greek flag, the
// title and the sections. Each section after the first begins a new PDF page.
HelpDocument ViewerEn()
{
    // Consecutive paragraphs that start with "- " become one bulleted list. The three mode lines
    // here, for example, render as a single three-item list between two plain paragraphs.
    return {
        "ZEPRA_viewer_en.pdf",
        false,
        U("ZEPRA Viewer — User guide (demo)"),
        {S("About ZEPRA Viewer",
           {kDemoNoteEn,
            "ZEPRA Viewer shows rooms and house fronts in paint colours. It has three modes, chosen on the menu page:",
            "- Viewer: a slideshow of finished rooms in the colours of one colour family.",
            "- Nuvo: a sample room whose surfaces you paint yourself with colours of the catalogue.",
            "- Altus: your own photo, on which you mark surfaces and paint them.",
            "Press F11 to switch between a framed window and full screen. The Nuvo and Altus modes have "
            "guides of their own, opened with the help button of their toolbox."}),
         S("The Viewer mode",
           {"Choose the room type: living room, kitchen, bedroom, children's room, office, bathroom or exterior "
            "surfaces. Then choose one of the five styles of that room, and finally one of the eight colour "
            "families: black and grey, blue, green, orange, purple, red, white and neutral, yellow.",
            "The slideshow page shows the first picture at once. Beside it you see the names of up to six "
            "shades used in the picture, and the position of the picture in the series.",
            "- Play starts the automatic slideshow; a new picture follows every few seconds.",
            "- Pause stops at the picture shown.",
            "- Next and Previous step through the pictures; after the last comes the first again.",
            "The navigation buttons of the page take you back to the colour families, the styles or the room "
            "types."}),
         S("Printing a picture",
           {"While the slideshow is paused, the print button prepares a one-page report: the picture, the "
            "names of its shades and a suggestion for the room type. The report opens in the preview window.",
            "In the preview you can zoom, move between pages, search for a text, print, or save the pages "
            "as JPEG pictures.",
            "Colours on screen and in print may differ from the real paint. Always check a shade against "
            "the maker's colour fan."}),
         S("Kiosk mode",
           {"Started with the command-line switch /IK, the program runs full screen on top of other windows "
            "for use in a shop. Only the Viewer mode is offered, the mouse pointer is hidden, and the exit and "
            "help buttons are not shown.",
            "In kiosk mode the print button sends the shade names straight to the printer, without a "
            "preview. After a set idle time a screen saver plays; any key or click ends it."})}};
}

// Mirrors ViewerEn section for section and paragraph for paragraph, with the greek flag set and
// its own file name.
HelpDocument ViewerGr()
{
    // The list items keep their "- " prefix in Greek too, because HelpHtml detects items only by
    // that exact two-character prefix.
    return {"ZEPRA_viewer_gr.pdf",
            true,
            U("ZEPRA Viewer — Οδηγός χρήσης (επίδειξη)"),
            {S("Σχετικά με το ZEPRA Viewer",
               {kDemoNoteGr,
                "Το ZEPRA Viewer δείχνει χώρους και προσόψεις σπιτιών με χρώματα βαφής. Έχει τρεις λειτουργίες, "
                "που επιλέγονται από τη σελίδα του μενού:",
                "- Viewer: προβολή έτοιμων χώρων στα χρώματα μιας οικογένειας χρωμάτων.",
                "- Nuvo: ένας χώρος-δείγμα του οποίου τις επιφάνειες βάφετε εσείς με χρώματα του καταλόγου.",
                "- Altus: η δική σας φωτογραφία, πάνω στην οποία σημειώνετε επιφάνειες και τις βάφετε.",
                "Με το πλήκτρο F11 εναλλάσσεστε ανάμεσα σε παράθυρο και πλήρη οθόνη. Οι λειτουργίες Nuvo και Altus "
                "έχουν δικούς τους οδηγούς, που ανοίγουν από το κουμπί βοήθειας της εργαλειοθήκης τους."}),
             S("Η λειτουργία Viewer",
               {"Επιλέξτε τον τύπο του χώρου: σαλόνι, κουζίνα, υπνοδωμάτιο, παιδικό δωμάτιο, γραφείο, μπάνιο ή "
                "εξωτερικές επιφάνειες. Έπειτα επιλέξτε ένα από τα πέντε στυλ του χώρου και τέλος μία από τις οκτώ "
                "οικογένειες χρωμάτων: μαύρο και γκρι, μπλε, πράσινο, πορτοκαλί, μωβ, κόκκινο, λευκό και "
                "ουδέτερο, κίτρινο.",
                "Η σελίδα της προβολής δείχνει αμέσως την πρώτη εικόνα. Δίπλα της βλέπετε τα ονόματα έως έξι "
                "αποχρώσεων της εικόνας και τη θέση της εικόνας στη σειρά.",
                "- Η αναπαραγωγή ξεκινά την αυτόματη προβολή· κάθε λίγα δευτερόλεπτα ακολουθεί νέα εικόνα.",
                "- Η παύση σταματά στην εικόνα που φαίνεται.",
                "- Τα κουμπιά επόμενης και προηγούμενης εικόνας κινούνται στη σειρά· μετά την τελευταία έρχεται "
                "ξανά η πρώτη.",
                "Τα κουμπιά πλοήγησης της σελίδας σας επιστρέφουν στις οικογένειες χρωμάτων, στα στυλ ή στους "
                "τύπους χώρων."}),
             S("Εκτύπωση εικόνας",
               {"Όσο η προβολή είναι σε παύση, το κουμπί εκτύπωσης ετοιμάζει μια αναφορά μίας σελίδας: την εικόνα, "
                "τα ονόματα των αποχρώσεών της και μια πρόταση για τον τύπο του χώρου. Η αναφορά ανοίγει στο "
                "παράθυρο προεπισκόπησης.",
                "Στην προεπισκόπηση μπορείτε να μεγεθύνετε, να αλλάξετε σελίδα, να αναζητήσετε κείμενο, να "
                "εκτυπώσετε ή να αποθηκεύσετε τις σελίδες ως εικόνες JPEG.",
                "Τα χρώματα στην οθόνη ή στις εκτυπώσεις μπορεί να διαφέρουν από την πραγματική βαφή. Ελέγχετε "
                "πάντα την απόχρωση και στη βεντάλια χρωμάτων."}),
             S("Λειτουργία περιπτέρου",
               {"Με τον διακόπτη γραμμής εντολών /IK το πρόγραμμα τρέχει σε πλήρη οθόνη πάνω από τα άλλα παράθυρα, "
                "για χρήση σε κατάστημα. Προσφέρεται μόνο η λειτουργία Viewer, ο δείκτης του ποντικιού κρύβεται "
                "και τα κουμπιά εξόδου και βοήθειας δεν εμφανίζονται.",
                "Στη λειτουργία περιπτέρου το κουμπί εκτύπωσης στέλνει τα ονόματα των αποχρώσεων κατευθείαν στον "
                "εκτυπωτή, χωρίς προεπισκόπηση. Μετά από ορισμένο χρόνο αδράνειας παίζει μια προφύλαξη οθόνης· "
                "οποιοδήποτε πλήκτρο ή κλικ την τερματίζει."})}};
}

// The Nuvo guide in English: four sections, so four pages. The catalogue and combination names it
// lists are plain text, not looked up from the catalogue code.
HelpDocument NuvoEn()
{
    // The "Saving, e-mail and printing" section consists of three items followed by one plain
    // paragraph, so HelpHtml closes its list before that last paragraph.
    return {"ZEPRA_nuvo_en.pdf",
            false,
            U("ZEPRA Viewer Nuvo — User guide (demo)"),
            {S("Painting a sample room",
               {kDemoNoteEn,
                "In the Nuvo mode you paint a ready-made sample room. Choose the room type and one of its five "
                "styles on the main window; the room opens in the work area, fitted to the window.",
                "Each room has several paintable surfaces: the walls, the feature wall, the ceiling and the door; "
                "outside, the façade, the trim, the shutters and the door."}),
             S("Choosing a colour",
               {"The toolbox holds the colour catalogue as a tree:",
                "- Lumira Collection, with the groups Classic, Modern, Art Deco, Neo Classic and Traditional;",
                "- LM 156, Junior Tint and White.",
                "The combination tree offers colours that go together: Eco Combo, Exterior Combo and Interior "
                "Combo. You can also search a colour by its name. The colours you use are kept among the recent "
                "colours."}),
             S("Painting",
               {"Once a colour is chosen, move the mouse over the room: the surface under the pointer is outlined "
                "and the pointer becomes a paint can. Click to paint the surface. The colour is laid over the "
                "surface so that its light and shade stay.",
                "Painting a surface again replaces its colour; the other surfaces keep theirs. To choose another "
                "room or style, use the buttons of the work area."}),
             S("Saving, e-mail and printing",
               {"- Save as: the painted room with a legend of the colours used is saved as a JPEG picture.",
                "- E-mail: the same picture is attached to a new message of your mail program.",
                "- Print and preview: a one-page report with the room, the colours of up to five surfaces and a "
                "suggestion for the room type.",
                "The help button opens this guide, and the video button lists the help videos of the Nuvo "
                "mode."})}};
}

// The Greek Nuvo guide, with the same four sections in the same order as NuvoEn.
HelpDocument NuvoGr()
{
    return {
        "ZEPRA_nuvo_gr.pdf",
        true,
        U("ZEPRA Viewer Nuvo — Οδηγός χρήσης (επίδειξη)"),
        {S("Βάψιμο χώρου-δείγματος",
           {kDemoNoteGr,
            "Στη λειτουργία Nuvo βάφετε έναν έτοιμο χώρο-δείγμα. Επιλέξτε στο κύριο παράθυρο τον τύπο του χώρου "
            "και ένα από τα πέντε στυλ του· ο χώρος ανοίγει στην περιοχή εργασίας, προσαρμοσμένος στο "
            "παράθυρο.",
            "Κάθε χώρος έχει αρκετές επιφάνειες που βάφονται: τους τοίχους, τον τοίχο έμφασης, το ταβάνι και "
            "την πόρτα· στο εξωτερικό, την πρόσοψη, τα πλαίσια, τα παντζούρια και την πόρτα."}),
         S("Επιλογή χρώματος",
           {"Η εργαλειοθήκη περιέχει τον κατάλογο χρωμάτων σε μορφή δέντρου:",
            "- Lumira Collection, με τις ομάδες Classic, Modern, Art Deco, Neo Classic και Traditional·",
            "- LM 156, Junior Tint και White.",
            "Το δέντρο των συνδυασμών προτείνει χρώματα που ταιριάζουν: Eco Combo, Exterior Combo και "
            "Interior Combo. Μπορείτε επίσης να αναζητήσετε ένα χρώμα με το όνομά του. Τα χρώματα που "
            "χρησιμοποιείτε κρατούνται στα πρόσφατα χρώματα."}),
         S("Βάψιμο", {"Αφού επιλέξετε χρώμα, κινήστε το ποντίκι πάνω από τον χώρο: η επιφάνεια κάτω από τον δείκτη "
                      "περιγράφεται και ο δείκτης γίνεται κουτί μπογιάς. Κάντε κλικ για να βάψετε την επιφάνεια. Το "
                      "χρώμα απλώνεται πάνω στην επιφάνεια έτσι ώστε να μένουν το φως και η σκιά της.",
                      "Αν βάψετε ξανά μια επιφάνεια, το χρώμα της αντικαθίσταται· οι άλλες επιφάνειες κρατούν το δικό "
                      "τους. Για άλλο χώρο ή στυλ χρησιμοποιήστε τα κουμπιά της περιοχής εργασίας."}),
         S("Αποθήκευση, e-mail και εκτύπωση",
           {"- Αποθήκευση ως: ο βαμμένος χώρος με υπόμνημα των χρωμάτων αποθηκεύεται ως εικόνα JPEG.",
            "- E-mail: η ίδια εικόνα επισυνάπτεται σε νέο μήνυμα του προγράμματος αλληλογραφίας σας.",
            "- Εκτύπωση και προεπισκόπηση: αναφορά μίας σελίδας με τον χώρο, τα χρώματα έως πέντε επιφανειών "
            "και μια πρόταση για τον τύπο του χώρου.",
            "Το κουμπί βοήθειας ανοίγει αυτόν τον οδηγό και το κουμπί των βίντεο δείχνει τα βίντεο βοήθειας "
            "της λειτουργίας Nuvo."})}};
}

// The Altus guide in English. The "Marking a surface" section puts three list items between two
// plain paragraphs, which exercises both the opening and the closing of a list.
HelpDocument AltusEn()
{
    // The title goes both into the h1 at the top of the first page and into the PDF title metadata
    // through setTitle.
    return {"ZEPRA_altus_en.pdf",
            false,
            U("ZEPRA Viewer Altus — User guide (demo)"),
            {S("Your own photo",
               {kDemoNoteEn,
                "In the Altus mode you paint a photo of your own. Start a new project and pick a JPEG or BMP photo "
                "in the file list of the work area; the photo opens in the view, and a grey copy of it is kept for "
                "painting.",
                "Zoom in and out with the magnifier tools and move the photo with the hand tool."}),
             S("Marking a surface",
               {"The selection tools mark the part of the photo that you want to paint:",
                "- the magic wand marks the area of similar colour around the point you click, within the "
                "tolerance set in the toolbox;",
                "- the rectangle, rounded rectangle and ellipse mark a shape that you drag;",
                "- the lasso marks a free-hand outline and the polygon an outline of straight lines.",
                "Hold Shift to add to the marked area, or Ctrl to take away from it. When the area is right, "
                "press the save-surface button and give the surface a name: it joins the surface list."}),
             S("Painting and decolouring",
               {"Choose a colour from the catalogue or the combinations and click inside a surface. The colour "
                "is laid over the grey surface, so that its shading stays. Each surface keeps its own colour; "
                "the colours you like can be kept among the favourites.",
                "The decolour dialog sets the intensity and contrast of the grey surface, for darker or lighter "
                "results. The undo button takes back the last step."}),
             S("Projects, pictures and reports",
               {"- Save keeps the work as a project file (.zprj): the photo, its surfaces and the favourite "
                "colours. Open brings a saved project back.",
                "- Save as writes the painted photo, marked with the logo, as a JPEG picture; e-mail attaches it "
                "to a new message.",
                "- Print and preview: a report with the photo as loaded, the painted photo and the colours of up "
                "to ten surfaces.",
                "The help button opens this guide, and the video button lists the help videos of the Altus "
                "mode."})}};
}

// The Greek Altus guide, matching AltusEn section for section.
HelpDocument AltusGr()
{
    return {"ZEPRA_altus_gr.pdf",
            true,
            U("ZEPRA Viewer Altus — Οδηγός χρήσης (επίδειξη)"),
            {S("Η δική σας φωτογραφία",
               {kDemoNoteGr,
                "Στη λειτουργία Altus βάφετε μια δική σας φωτογραφία. Ξεκινήστε νέο έργο και επιλέξτε μια "
                "φωτογραφία JPEG ή BMP από τη λίστα αρχείων της περιοχής εργασίας· η φωτογραφία ανοίγει στην "
                "προβολή και ένα γκρι αντίγραφό της κρατιέται για το βάψιμο.",
                "Μεγεθύνετε και σμικρύνετε με τους μεγεθυντικούς φακούς και μετακινήστε τη φωτογραφία με το "
                "χεράκι."}),
             S("Σημείωση επιφάνειας",
               {"Τα εργαλεία επιλογής σημειώνουν το μέρος της φωτογραφίας που θέλετε να βάψετε:",
                "- το μαγικό ραβδί σημειώνει την περιοχή με παρόμοιο χρώμα γύρω από το σημείο του κλικ, μέσα "
                "στην ανοχή που ορίζεται στην εργαλειοθήκη·",
                "- το ορθογώνιο, το στρογγυλεμένο ορθογώνιο και η έλλειψη σημειώνουν ένα σχήμα που σύρετε·",
                "- το λάσο σημειώνει ελεύθερο περίγραμμα και το πολύγωνο περίγραμμα από ευθείες γραμμές.",
                "Κρατήστε το Shift για να προσθέσετε στην περιοχή ή το Ctrl για να αφαιρέσετε από αυτήν. Όταν η "
                "περιοχή είναι σωστή, πατήστε το κουμπί αποθήκευσης επιφάνειας και δώστε της όνομα: μπαίνει στη "
                "λίστα επιφανειών."}),
             S("Βάψιμο και αποχρωματισμός",
               {"Επιλέξτε ένα χρώμα από τον κατάλογο ή τους συνδυασμούς και κάντε κλικ μέσα σε μια επιφάνεια. Το "
                "χρώμα απλώνεται πάνω στη γκρι επιφάνεια, ώστε να μένει η σκίασή της. Κάθε επιφάνεια κρατά το δικό "
                "της χρώμα· τα χρώματα που σας αρέσουν μπαίνουν στα αγαπημένα.",
                "Ο διάλογος αποχρωματισμού ρυθμίζει την ένταση και την αντίθεση της γκρι επιφάνειας, για πιο "
                "σκούρο ή πιο ανοιχτό αποτέλεσμα. Το κουμπί αναίρεσης παίρνει πίσω το τελευταίο βήμα."}),
             S("Έργα, εικόνες και αναφορές",
               {"- Η αποθήκευση κρατά τη δουλειά σε αρχείο έργου (.zprj): τη φωτογραφία, τις επιφάνειές της και τα "
                "αγαπημένα χρώματα. Το άνοιγμα επαναφέρει ένα αποθηκευμένο έργο.",
                "- Η αποθήκευση ως γράφει τη βαμμένη φωτογραφία, με το λογότυπο, ως εικόνα JPEG· το e-mail την "
                "επισυνάπτει σε νέο μήνυμα.",
                "- Εκτύπωση και προεπισκόπηση: αναφορά με τη φωτογραφία όπως φορτώθηκε, τη βαμμένη φωτογραφία "
                "και τα χρώματα έως δέκα επιφανειών.",
                "Το κουμπί βοήθειας ανοίγει αυτόν τον οδηγό και το κουμπί των βίντεο δείχνει τα βίντεο βοήθειας "
                "της λειτουργίας Altus."})}};
}

// Qt stamps the creation time into the file; a fixed one of the same length keeps the
// cross-reference offsets valid.
QByteArray FixCreationDate(QByteArray pdf)
{
    // Compiled once because it is static. It captures exactly the 14 digits after "/CreationDate
    // (D:" and leaves anything after them in the date string as it was.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:(\\d{14})"));
    // fromLatin1 maps every byte to exactly one character, so character positions in the match are
    // byte positions in the array. That is what lets capturedStart index the QByteArray directly.
    const QRegularExpressionMatch match = date.match(QString::fromLatin1(pdf));
    // If the writer's output holds no such key, the run stops instead of writing a file whose
    // bytes would differ on every run.
    if (!match.hasMatch())
        throw std::runtime_error("no creation date in the PDF");
    // Writes 14 bytes over 14 bytes, so nothing after the date shifts and every byte offset in the
    // cross-reference table still points to its object.
    pdf.replace(match.capturedStart(1), 14, QByteArrayLiteral("20240101000000"));
    // Because pdf is taken by value and the caller moves its buffer in, the edit happens in that
    // buffer without a copy.
    return pdf;
}

} // namespace

// Each call builds the guides again, in the order Greek then English for each mode: Viewer, Nuvo,
// Altus.
QList<HelpDocument> HelpDocuments()
{
    // Six documents, and each one becomes one file in WriteHelpDocuments.
    return {ViewerGr(), ViewerEn(), NuvoGr(), NuvoEn(), AltusGr(), AltusEn()};
}

// The result is a QTextDocument-style HTML fragment with no html or body element. Every piece of
// text is HTML-escaped, so a "<" or "&" in a guide shows up literally.
QString HelpHtml(const HelpDocument& document)
{
    // The title appears once, at the top of the first page, in the fixed blue used for headings.
    QString html = QStringLiteral("<h1 style=\"color:#1f5f8c\">%1</h1>").arg(document.title.toHtmlEscaped());
    // Only the first section's h2 has no page break, so the title and the first section share page
    // one.
    bool firstSection = true;
    for (const HelpSection& section : document.sections) {
        // When printing, QTextDocument honours page-break-before, so a four-section guide gives at
        // least four pages.
        html += firstSection ? QStringLiteral("<h2>") : QStringLiteral("<h2 style=\"page-break-before: always\">");
        html += section.heading.toHtmlEscaped() + QStringLiteral("</h2>");
        firstSection = false;
        // Tracks whether a ul is open. It is reset for every section, so a list never runs across
        // a section heading.
        bool inList = false;
        for (const QString& paragraph : section.paragraphs) {
            // Only the exact prefix "- " counts as a list item: "-x" or " - x" stay plain
            // paragraphs.
            const bool item = paragraph.startsWith(QStringLiteral("- "));
            // A list opens at the first item after a plain paragraph or after the heading. For
            // example, the paragraphs [p, "- a", "- b", q] give
            // <p>p</p><ul><li>a</li><li>b</li></ul><p>q</p>.
            if (item && !inList)
                html += QStringLiteral("<ul>");
            if (!item && inList)
                html += QStringLiteral("</ul>");
            // After this line, inList equals whether the paragraph just emitted was an item, and
            // that drives the open and close checks for the next paragraph.
            inList = item;
            // mid(2) strips the "- " marker before escaping, so the bullet comes from the ul and
            // not from the text.
            html += item ? QStringLiteral("<li>%1</li>").arg(paragraph.mid(2).toHtmlEscaped())
                         : QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
        }
        // Closes a list that runs to the end of a section. Without it, the next section's h2 would
        // be nested inside the ul.
        if (inList)
            html += QStringLiteral("</ul>");
    }
    return html;
}

// The output depends only on the document and the loaded font: the timestamp is pinned and the XMP
// packet is fixed.
QByteArray RenderHelpPdf(const HelpDocument& document)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        // QBuffer writes into pdf itself. WriteOnly starts from an empty array.
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // A4 portrait with 20 mm margins on every side. QTextDocument::print lays its pages out
        // inside this page layout.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        // At 300 dpi the device has finer pixels. Fonts set in points keep their printed size.
        writer.setResolution(300);
        writer.setTitle(document.title);
        // The creator string is fixed text, so it adds nothing that changes between runs.
        writer.setCreator(QStringLiteral("ZEPRA Viewer demo data"));
        // Our own metadata packet: Qt's would carry the time and a random id.
        writer.setDocumentXmpMetadata(QByteArrayLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                                                        "<x:xmpmeta xmlns:x='adobe:ns:meta/'/><?xpacket end='r'?>"));
        // The default font applies to every element without its own font. With 11 pt as the base,
        // the h1 and h2 scale from it.
        QTextDocument text;
        // If this family were not loaded, Qt would substitute another font and the line breaks and
        // page contents would change.
        QFont font(QString::fromLatin1(DemoFontFamily));
        font.setPointSize(11);
        text.setDefaultFont(font);
        text.setHtml(HelpHtml(document));
        // print paginates the document onto the writer's pages and applies the page breaks from
        // HelpHtml.
        text.print(&writer);
    }
    // The date can only be fixed once the writer has finished, because the creation date is
    // written into the document information when the file is produced.
    return FixCreationDate(std::move(pdf));
}

// Produces the same bytes on every run for a given font, so a rebuilt docs directory compares
// equal to the previous one.
void WriteHelpDocuments(const QString& docsDir)
{
    // mkpath also succeeds when the directory already exists. Any other failure stops the run
    // before any PDF is rendered.
    if (!QDir().mkpath(docsDir))
        throw std::runtime_error("cannot make " + docsDir.toStdString());
    // The documents are rendered and written one at a time, in HelpDocuments order, each under its
    // file name inside docsDir.
    for (const HelpDocument& document : HelpDocuments())
        WriteFileBytes(QDir(docsDir).filePath(QString::fromLatin1(document.file)), RenderHelpPdf(document));
}

} // namespace zv::demo
