<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<!-- Greek texts of the Qt dialogs the program shows (message boxes, file, print and page-setup
     dialogs, the input box) and of the messages of our own layers. -->
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ναι</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>Ό&amp;χι</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Βοήθεια</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Επαναφορά</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Επαναφορά προεπιλογών</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Παράβλεψη</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Ό&amp;χι σε όλα</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Αποθήκευση όλων</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ναι σε ό&amp;λα</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Εντάξει</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Κλείσιμο</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Κλείσιμο χωρίς αποθήκευση</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Άκυρο</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation>Εμφάνιση λεπτομερειών...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translation>Απόκρυψη λεπτομερειών...</translation>
    </message>
</context>
<context>
    <name>QInputDialog</name>
    <message>
        <source>Enter a value:</source>
        <translation>Εισαγάγετε μια τιμή:</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ά&amp;νοιγμα</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Αρχεία</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Εμφάνιση </translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translation>Το '%1' προστατεύεται από εγγραφή.
Θέλετε να το διαγράψετε παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>Θέλετε σίγουρα να διαγράψετε το '%1';</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Λίστα θέσεων και σελιδοδεικτών</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Ό&amp;νομα αρχείου:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Νέος φάκελος</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Γονικός φάκελος</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Νέος φάκελος</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Αναζήτηση σε:</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Δημιουργία νέου φακέλου</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Αρχεία τύπου:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Εύρεση φακέλου</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Εμφάνιση &amp;κρυφών αρχείων</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Αποθήκευση ως</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Ο φάκελος δεν βρέθηκε.
Ελέγξτε ότι δόθηκε το σωστό όνομα φακέλου.</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Πλευρική στήλη</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Προβολή λίστας</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Επιλογή</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Διαγραφή</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Φάκελοι</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Μετονομασία</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Δεν ήταν δυνατή η διαγραφή του φακέλου.</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Φάκελος:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Το %1 υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Εμπρός</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Μετάβαση εμπρός</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Μετάβαση στον γονικό φάκελο</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Πρόσφατες θέσεις</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Μετάβαση πίσω</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Προβολή λεπτομερειών</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Δημιουργία νέου φακέλου</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Προβολή λεπτομερειών</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Το αρχείο δεν βρέθηκε.
Ελέγξτε ότι δόθηκε το σωστό όνομα αρχείου.</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Προβολή λίστας</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Kind</source>
        <translation>Είδος</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Μέγεθος</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Ο υπολογιστής μου</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Υπολογιστής</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Ημερομηνία τροποποίησης</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Ψευδώνυμο</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Μονάδα δίσκου</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Φάκελος αρχείων</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Φάκελος</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Άγνωστο</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Συντόμευση</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Αντι&amp;γραφή</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Α&amp;κύρωση αναίρεσης</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Επικόλληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Επιλογή όλων</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Αντι&amp;γραφή</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Α&amp;κύρωση αναίρεσης</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Επικόλληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Επιλογή όλων</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Αντιγραφή &amp;θέσης συνδέσμου</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Even Pages</source>
        <translation>Ζυγές σελίδες</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Εκτύπωση</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Επιλογές &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Επιλογές &gt;&gt;</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>Αριστερά προς δεξιά, πάνω προς κάτω</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>Δεξιά προς αριστερά, κάτω προς πάνω</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Εγγραφή αρχείου PDF</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Εκτύπωση</translation>
    </message>
    <message>
        <source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source>
        <translation>Οι επιλογές «Σελίδες ανά φύλλο» και «Σύνολο σελίδων» δεν μπορούν να χρησιμοποιηθούν μαζί.
Απενεργοποιήστε τη μία από τις δύο.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>Το %1 υπάρχει ήδη.
Θέλετε να αντικατασταθεί;</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>Αριστερά προς δεξιά, κάτω προς πάνω</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Μονές σελίδες</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Τοπικό αρχείο</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>Οι ρυθμίσεις εκτύπωσης διπλής όψης συγκρούονται. Θέλετε να διορθωθούν;</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Εκτύπωση σε αρχείο (PDF)</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>Εκτύπωση σε αρχείο ...</translation>
    </message>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Μη έγκυρος ορισμός σελίδων</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>Το %1 δεν έχει τη σωστή μορφή. Χωρίστε σελίδες και περιοχές με ',', ορίστε περιοχές με '-' και βεβαιωθείτε ότι οι περιοχές δεν επικαλύπτονται.</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>Δεξιά προς αριστερά, πάνω προς κάτω</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>Κάτω προς πάνω, αριστερά προς δεξιά</translation>
    </message>
    <message>
        <source>The 'From' value cannot be greater than the 'To' value.</source>
        <translation>Η τιμή «Από» δεν μπορεί να είναι μεγαλύτερη από την τιμή «Έως».</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Όλες οι σελίδες</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>Συγκρούσεις ρυθμίσεων διπλής όψης</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>Το %1 είναι φάκελος.
Επιλέξτε άλλο όνομα αρχείου.</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο %1.
Επιλέξτε άλλο όνομα αρχείου.</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>Κάτω προς πάνω, δεξιά προς αριστερά</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>Πάνω προς κάτω, αριστερά προς δεξιά</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>Πάνω προς κάτω, δεξιά προς αριστερά</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>Form</source>
        <translation>Φόρμα</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Τύπος:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>Ό&amp;νομα:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>Αρχείο &amp;εξόδου:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>Ι&amp;διότητες</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Προεπισκόπηση</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Εκτυπωτής</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Θέση:</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>to</source>
        <translation>έως</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Όχι</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Φόρμα</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Έγχρωμη</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Εκτύπωση όλων</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Σελίδες</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Τρέχουσα σελίδα</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Επιλογή</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Αντίγραφα</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Περιοχή εκτύπωσης</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Χρώμα</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Επιλογές</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Ρυθμίσεις εξόδου</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Αντίστροφη σειρά</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Αποχρώσεις του γκρι</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>Συρραφή</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Αντίγραφα:</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Βιβλιοδεσία στη στενή πλευρά</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Δώστε σελίδες ή περιοχές χωρισμένες με κόμματα. Μια περιοχή δίνεται με δύο αριθμούς και μια παύλα ανάμεσα. Π.χ. το 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9.</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>Σελίδες από</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Εκτύπωση διπλής όψης</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>Σύνολο σελίδων:</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Βιβλιοδεσία στη μακριά πλευρά</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>Συγκρούσεις προχωρημένων επιλογών</translation>
    </message>
    <message>
        <source>Job Options</source>
        <translation>Επιλογές εργασίας</translation>
    </message>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>Συγκρούσεις διαμόρφωσης σελίδας</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>Ορισμένες προχωρημένες επιλογές συγκρούονται. Θέλετε να διορθωθούν;</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>Ορισμένες επιλογές διαμόρφωσης σελίδας συγκρούονται. Θέλετε να διορθωθούν;</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Ιδιότητες εκτυπωτή</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Form</source>
        <translation>Φόρμα</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Σελίδα</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Ορισμένες επιλογές συγκρούονται. Διορθώστε τις.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Για προχωρημένους</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Job</source>
        <translation>Εργασία</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Τέλος:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Καμία</translation>
    </message>
    <message>
        <source>Banner Pages</source>
        <translation>Σελίδες διαχωρισμού</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>Νύχτα (18:00 έως 05:59)</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>Συγκεκριμένη ώρα</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>Στοιχεία χρέωσης:</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>Προγραμματισμένη εκτύπωση:</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Απόρρητο</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <translation>Άκρως απόρρητο</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Αρχή:</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>Ημέρα (06:00 έως 17:59)</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>Δεύτερη βάρδια (16:00 έως 23:59)</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Έλεγχος εργασίας</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>Σαββατοκύριακο (Σάββατο έως Κυριακή)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Κανονικό</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Διαβαθμισμένο</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>Τρίτη βάρδια (00:00 έως 07:59)</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>Αναμονή επ’ αόριστον</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>Άμεση εκτύπωση</translation>
    </message>
    <message>
        <source>Confidential</source>
        <translation>Εμπιστευτικό</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>Προτεραιότητα εργασίας:</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <translation>Αδιαβάθμητο</translation>
    </message>
</context>
<context>
    <name>QCupsPrinterSupport</name>
    <message>
        <source>Authentication needed to use %1 on %2.</source>
        <translation>Απαιτείται ταυτοποίηση για τη χρήση του %1 στο %2.</translation>
    </message>
    <message>
        <source>Authentication needed to use %1.</source>
        <translation>Απαιτείται ταυτοποίηση για τη χρήση του %1.</translation>
    </message>
    <message>
        <source>Authentication Needed</source>
        <translation>Απαιτείται ταυτοποίηση</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Κωδικός:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Όνομα χρήστη:</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>Form</source>
        <translation>Φόρμα</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>κάτω περιθώριο</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Χαρτί</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>Τροφοδοσία χαρτιού:</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>δεξί περιθώριο</translation>
    </message>
    <message>
        <source>Pica (P̸)</source>
        <translation>Πίκα (P̸)</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Περιθώρια</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Προσαρμοσμένο</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Οριζόντιος</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Διάταξη σελίδας</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Πλάτος:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Προσανατολισμός</translation>
    </message>
    <message>
        <source>Didot (DD)</source>
        <translation>Ντιντό (DD)</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Κατακόρυφος</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>Σειρά σελίδων:</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>πάνω περιθώριο</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>αριστερό περιθώριο</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Μέγεθος σελίδας:</translation>
    </message>
    <message>
        <source>Cicero (CC)</source>
        <translation>Κικέρων (CC)</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>Αντίστροφος κατακόρυφος</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Χιλιοστά (mm)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Στιγμές (pt)</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Σελίδες ανά φύλλο:</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Ίντσες (in)</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>Αντίστροφος οριζόντιος</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Ύψος:</translation>
    </message>
</context>
<context>
    <name>QPageSetupDialog</name>
    <message>
        <source>Page Setup</source>
        <translation>Διαμόρφωση σελίδας</translation>
    </message>
</context>
<context>
    <name>zv::reports</name>
    <message>
        <source>The printer "%1" could not be opened.</source>
        <translation>Δεν ήταν δυνατό το άνοιγμα του εκτυπωτή "%1".</translation>
    </message>
    <message>
        <source>No printer is set up.</source>
        <translation>Δεν έχει οριστεί εκτυπωτής.</translation>
    </message>
    <message>
        <source>The printer refused page %1.</source>
        <translation>Ο εκτυπωτής δεν δέχτηκε τη σελίδα %1.</translation>
    </message>
    <message>
        <source>The print job could not be completed.</source>
        <translation>Δεν ήταν δυνατή η ολοκλήρωση της εκτύπωσης.</translation>
    </message>
    <message>
        <source>The report could not be built.</source>
        <translation>Δεν ήταν δυνατή η δημιουργία της εκτύπωσης.</translation>
    </message>
    <message>
        <source>The report "%1" was not found in "%2".</source>
        <translation>Η εκτύπωση "%1" δεν βρέθηκε στο "%2".</translation>
    </message>
    <message>
        <source>The report file "%1" could not be opened: %2</source>
        <translation>Δεν ήταν δυνατό το άνοιγμα του αρχείου εκτύπωσης "%1": %2</translation>
    </message>
    <message>
        <source>"%1" is not a report definition file of this program.</source>
        <translation>Το "%1" δεν είναι αρχείο ορισμού εκτυπώσεων αυτού του προγράμματος.</translation>
    </message>
    <message>
        <source>"%1" is not a colour of the form #RRGGBB</source>
        <translation>Το "%1" δεν είναι χρώμα της μορφής #RRGGBB</translation>
    </message>
    <message>
        <source>"%1" needs a value</source>
        <translation>Το "%1" χρειάζεται τιμή</translation>
    </message>
    <message>
        <source>"%1" outside a report</source>
        <translation>Το "%1" βρίσκεται εκτός εκτύπωσης</translation>
    </message>
    <message>
        <source>"%1", line %2: %3.</source>
        <translation>"%1", γραμμή %2: %3.</translation>
    </message>
    <message>
        <source>"box" needs a fill colour</source>
        <translation>Το "box" χρειάζεται χρώμα γεμίσματος</translation>
    </message>
    <message>
        <source>"color" takes one colour</source>
        <translation>Το "color" δέχεται ένα χρώμα</translation>
    </message>
    <message>
        <source>"font" needs a family</source>
        <translation>Το "font" χρειάζεται οικογένεια γραμματοσειράς</translation>
    </message>
    <message>
        <source>"font" takes a pixel height and a family</source>
        <translation>Το "font" δέχεται ύψος σε εικονοστοιχεία και οικογένεια γραμματοσειράς</translation>
    </message>
    <message>
        <source>"report" inside the report "%1"</source>
        <translation>Το "report" βρίσκεται μέσα στην εκτύπωση "%1"</translation>
    </message>
    <message>
        <source>"report" takes one name</source>
        <translation>Το "report" δέχεται ένα όνομα</translation>
    </message>
    <message>
        <source>"{%1}" names no declared parameter</source>
        <translation>Το "{%1}" δεν αντιστοιχεί σε δηλωμένη παράμετρο</translation>
    </message>
    <message>
        <source>a "{" without its "}"</source>
        <translation>ένα "{" χωρίς το αντίστοιχο "}"</translation>
    </message>
    <message>
        <source>a "}" without its "{"</source>
        <translation>ένα "}" χωρίς το αντίστοιχο "{"</translation>
    </message>
    <message>
        <source>left, top, width and height expected</source>
        <translation>αναμένονται αριστερή θέση, πάνω θέση, πλάτος και ύψος</translation>
    </message>
    <message>
        <source>positions and sizes lie from 0 to %1</source>
        <translation>οι θέσεις και τα μεγέθη κυμαίνονται από 0 έως %1</translation>
    </message>
    <message>
        <source>the font height lies from 1 to 500 pixels</source>
        <translation>το ύψος της γραμματοσειράς κυμαίνεται από 1 έως 500 εικονοστοιχεία</translation>
    </message>
    <message>
        <source>the report "%1" has no "end"</source>
        <translation>η εκτύπωση "%1" δεν έχει "end"</translation>
    </message>
    <message>
        <source>the report "%1" is defined twice</source>
        <translation>η εκτύπωση "%1" ορίζεται δύο φορές</translation>
    </message>
    <message>
        <source>the round factor lies from 0 to 1</source>
        <translation>ο συντελεστής στρογγυλέματος κυμαίνεται από 0 έως 1</translation>
    </message>
    <message>
        <source>unknown keyword "%1"</source>
        <translation>άγνωστη λέξη-κλειδί "%1"</translation>
    </message>
    <message>
        <source>unknown option "%1"</source>
        <translation>άγνωστη επιλογή "%1"</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>Custom</source>
        <translation>Προσαρμοσμένο</translation>
    </message>
    <message>
        <source>Custom (%1mm x %2mm)</source>
        <translation>Προσαρμοσμένο (%1mm x %2mm)</translation>
    </message>
    <message>
        <source>Custom (%1pt x %2pt)</source>
        <translation>Προσαρμοσμένο (%1pt x %2pt)</translation>
    </message>
    <message>
        <source>Custom (%1in x %2in)</source>
        <translation>Προσαρμοσμένο (%1in x %2in)</translation>
    </message>
    <message>
        <source>Custom (%1pc x %2pc)</source>
        <translation>Προσαρμοσμένο (%1pc x %2pc)</translation>
    </message>
    <message>
        <source>Custom (%1DD x %2DD)</source>
        <translation>Προσαρμοσμένο (%1DD x %2DD)</translation>
    </message>
    <message>
        <source>Custom (%1CC x %2CC)</source>
        <translation>Προσαρμοσμένο (%1CC x %2CC)</translation>
    </message>
    <message>
        <source>Envelope B4</source>
        <translation>Φάκελος B4</translation>
    </message>
    <message>
        <source>Envelope B5</source>
        <translation>Φάκελος B5</translation>
    </message>
    <message>
        <source>Envelope B6</source>
        <translation>Φάκελος B6</translation>
    </message>
    <message>
        <source>Envelope C0</source>
        <translation>Φάκελος C0</translation>
    </message>
    <message>
        <source>Envelope C1</source>
        <translation>Φάκελος C1</translation>
    </message>
    <message>
        <source>Envelope C2</source>
        <translation>Φάκελος C2</translation>
    </message>
    <message>
        <source>Envelope C3</source>
        <translation>Φάκελος C3</translation>
    </message>
    <message>
        <source>Envelope C4</source>
        <translation>Φάκελος C4</translation>
    </message>
    <message>
        <source>Envelope C5</source>
        <translation>Φάκελος C5</translation>
    </message>
    <message>
        <source>Envelope C6</source>
        <translation>Φάκελος C6</translation>
    </message>
    <message>
        <source>Envelope C65</source>
        <translation>Φάκελος C65</translation>
    </message>
    <message>
        <source>Envelope C7</source>
        <translation>Φάκελος C7</translation>
    </message>
    <message>
        <source>Envelope DL</source>
        <translation>Φάκελος DL</translation>
    </message>
    <message>
        <source>Envelope US 9</source>
        <translation>Φάκελος US 9</translation>
    </message>
    <message>
        <source>Envelope US 10</source>
        <translation>Φάκελος US 10</translation>
    </message>
    <message>
        <source>Envelope US 11</source>
        <translation>Φάκελος US 11</translation>
    </message>
    <message>
        <source>Envelope US 12</source>
        <translation>Φάκελος US 12</translation>
    </message>
    <message>
        <source>Envelope US 14</source>
        <translation>Φάκελος US 14</translation>
    </message>
    <message>
        <source>Envelope Monarch</source>
        <translation>Φάκελος Monarch</translation>
    </message>
    <message>
        <source>Envelope Personal</source>
        <translation>Φάκελος Personal</translation>
    </message>
    <message>
        <source>Envelope Chou 3</source>
        <translation>Φάκελος Chou 3</translation>
    </message>
    <message>
        <source>Envelope Chou 4</source>
        <translation>Φάκελος Chou 4</translation>
    </message>
    <message>
        <source>Envelope Kaku 2</source>
        <translation>Φάκελος Kaku 2</translation>
    </message>
    <message>
        <source>Envelope Kaku 3</source>
        <translation>Φάκελος Kaku 3</translation>
    </message>
    <message>
        <source>Envelope PRC 1</source>
        <translation>Φάκελος PRC 1</translation>
    </message>
    <message>
        <source>Envelope PRC 2</source>
        <translation>Φάκελος PRC 2</translation>
    </message>
    <message>
        <source>Envelope PRC 3</source>
        <translation>Φάκελος PRC 3</translation>
    </message>
    <message>
        <source>Envelope PRC 4</source>
        <translation>Φάκελος PRC 4</translation>
    </message>
    <message>
        <source>Envelope PRC 5</source>
        <translation>Φάκελος PRC 5</translation>
    </message>
    <message>
        <source>Envelope PRC 6</source>
        <translation>Φάκελος PRC 6</translation>
    </message>
    <message>
        <source>Envelope PRC 7</source>
        <translation>Φάκελος PRC 7</translation>
    </message>
    <message>
        <source>Envelope PRC 8</source>
        <translation>Φάκελος PRC 8</translation>
    </message>
    <message>
        <source>Envelope PRC 9</source>
        <translation>Φάκελος PRC 9</translation>
    </message>
    <message>
        <source>Envelope PRC 10</source>
        <translation>Φάκελος PRC 10</translation>
    </message>
    <message>
        <source>Envelope You 4</source>
        <translation>Φάκελος You 4</translation>
    </message>
    <message>
        <source>Envelope Invite</source>
        <translation>Φάκελος πρόσκλησης</translation>
    </message>
    <message>
        <source>Envelope Italian</source>
        <translation>Ιταλικός φάκελος</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Καρτ ποστάλ</translation>
    </message>
    <message>
        <source>Double Postcard</source>
        <translation>Διπλή καρτ ποστάλ</translation>
    </message>
</context>
<context>
    <name>zv::app</name>
    <message>
        <source>Stream read error</source>
        <translation>Σφάλμα ανάγνωσης δεδομένων</translation>
    </message>
    <message>
        <source>The entry point "%s" is missing.</source>
        <translation>Λείπει το σημείο εισόδου "%s".</translation>
    </message>
    <message>
        <source>It holds no pictures of this colour family.</source>
        <translation>Δεν περιέχει εικόνες αυτής της οικογένειας χρωμάτων.</translation>
    </message>
    <message>
        <source>Cannot write file "%1". %2</source>
        <translation>Δεν ήταν δυνατή η εγγραφή του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>Entry name longer than %1 bytes: "%2"</source>
        <translation>Όνομα καταχώρισης μεγαλύτερο από %1 byte: "%2"</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Δεν ήταν δυνατό το άνοιγμα του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>File too large for an archive entry: "%1"</source>
        <translation>Το αρχείο είναι πολύ μεγάλο για να μπει στην αρχειοθήκη: "%1"</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>The file became shorter.</source>
        <translation>Το αρχείο μίκρυνε ενώ διαβαζόταν.</translation>
    </message>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation>Δεν ήταν δυνατή η δημιουργία του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>Cannot create the file "%1": %2</source>
        <translation>Δεν ήταν δυνατή η δημιουργία του αρχείου "%1": %2</translation>
    </message>
    <message>
        <source>The picture "%1" is missing</source>
        <translation>Λείπει η εικόνα "%1"</translation>
    </message>
    <message>
        <source>The surface is too large to store</source>
        <translation>Η επιφάνεια είναι πολύ μεγάλη για να αποθηκευτεί</translation>
    </message>
    <message>
        <source>Too many colours for a swatch file</source>
        <translation>Πάρα πολλά χρώματα για αρχείο δειγμάτων</translation>
    </message>
    <message>
        <source>Colour name too long for a swatch file</source>
        <translation>Πολύ μεγάλο όνομα χρώματος για αρχείο δειγμάτων</translation>
    </message>
</context>
<context>
    <name>zv::filebrowser</name>
    <message>
        <source>Entries that cannot be opened because their names are not UTF-8: %1</source>
        <translation>Στοιχεία που δεν ανοίγουν επειδή τα ονόματά τους δεν είναι σε UTF-8: %1</translation>
    </message>
</context>
<context>
    <name>zv::files</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Είναι φάκελος, όχι αρχείο.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Δεν είναι κανονικό αρχείο.</translation>
    </message>
    <message>
        <source>No file name given.</source>
        <translation>Δεν δόθηκε όνομα αρχείου.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Ο δίσκος είναι γεμάτος.</translation>
    </message>
    <message>
        <source>The file became shorter while it was read.</source>
        <translation>Το αρχείο μίκρυνε κατά την ανάγνωσή του.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Δεν είναι δυνατή η ανάγνωση του αρχείου.</translation>
    </message>
    <message>
        <source>The file cannot be written (%1).</source>
        <translation>Δεν είναι δυνατή η εγγραφή του αρχείου (%1).</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Το αρχείο είναι πολύ μεγάλο.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Το αρχείο προστατεύεται από εγγραφή.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Ο φάκελος δεν υπάρχει.</translation>
    </message>
    <message>
        <source>The folder is write-protected.</source>
        <translation>Ο φάκελος προστατεύεται από εγγραφή.</translation>
    </message>
</context>
<context>
    <name>zv::imaging</name>
    <message>
        <source>Cannot draw on the picture</source>
        <translation>Δεν είναι δυνατή η σχεδίαση στην εικόνα</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2</source>
        <translation>Δεν είναι δυνατό το άνοιγμα του αρχείου %1: %2</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2</source>
        <translation>Δεν είναι δυνατή η ανάγνωση του αρχείου %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Δεν είναι δυνατή η εγγραφή του αρχείου %1: %2</translation>
    </message>
    <message>
        <source>Not enough memory for the picture</source>
        <translation>Δεν υπάρχει αρκετή μνήμη για την εικόνα</translation>
    </message>
    <message>
        <source>The JPEG file is damaged</source>
        <translation>Το αρχείο JPEG είναι κατεστραμμένο</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans</source>
        <translation>Το αρχείο JPEG έχει υπερβολικά πολλές σαρώσεις</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans for a picture of its size</source>
        <translation>Το αρχείο JPEG έχει υπερβολικά πολλές σαρώσεις για εικόνα του μεγέθους της</translation>
    </message>
    <message>
        <source>The JPEG file is truncated</source>
        <translation>Το αρχείο JPEG είναι ελλιπές</translation>
    </message>
    <message>
        <source>The file has no layers</source>
        <translation>Το αρχείο δεν έχει επίπεδα</translation>
    </message>
    <message>
        <source>The file has no such page</source>
        <translation>Το αρχείο δεν έχει αυτή τη σελίδα</translation>
    </message>
    <message>
        <source>The file has only one page</source>
        <translation>Το αρχείο έχει μόνο μία σελίδα</translation>
    </message>
    <message>
        <source>The file is not a picture of a known format</source>
        <translation>Το αρχείο δεν είναι εικόνα γνωστής μορφής</translation>
    </message>
    <message>
        <source>The file is truncated or damaged</source>
        <translation>Το αρχείο είναι ελλιπές ή κατεστραμμένο</translation>
    </message>
    <message>
        <source>The picture has no pixels</source>
        <translation>Η εικόνα δεν έχει εικονοστοιχεία</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels)</source>
        <translation>Η εικόνα είναι πολύ μεγάλη (%1 x %2 εικονοστοιχεία)</translation>
    </message>
    <message>
        <source>a layer has a bad rectangle</source>
        <translation>ένα επίπεδο έχει μη έγκυρο ορθογώνιο</translation>
    </message>
    <message>
        <source>a layer has too many channels</source>
        <translation>ένα επίπεδο έχει υπερβολικά πολλά κανάλια</translation>
    </message>
    <message>
        <source>a layer record is damaged</source>
        <translation>μια εγγραφή επιπέδου είναι κατεστραμμένη</translation>
    </message>
    <message>
        <source>a layer record is truncated</source>
        <translation>μια εγγραφή επιπέδου είναι ελλιπής</translation>
    </message>
    <message>
        <source>cannot read the picture header</source>
        <translation>δεν είναι δυνατή η ανάγνωση της κεφαλίδας της εικόνας</translation>
    </message>
    <message>
        <source>cannot start decompression</source>
        <translation>δεν είναι δυνατή η έναρξη της αποσυμπίεσης</translation>
    </message>
    <message>
        <source>cannot write the picture</source>
        <translation>δεν είναι δυνατή η εγγραφή της εικόνας</translation>
    </message>
    <message>
        <source>compressed channel data is damaged</source>
        <translation>τα συμπιεσμένα δεδομένα καναλιού είναι κατεστραμμένα</translation>
    </message>
    <message>
        <source>damaged block structure</source>
        <translation>κατεστραμμένη δομή τμημάτων</translation>
    </message>
    <message>
        <source>damaged frame header</source>
        <translation>κατεστραμμένη κεφαλίδα πλαισίου</translation>
    </message>
    <message>
        <source>damaged header</source>
        <translation>κατεστραμμένη κεφαλίδα</translation>
    </message>
    <message>
        <source>damaged picture data</source>
        <translation>κατεστραμμένα δεδομένα εικόνας</translation>
    </message>
    <message>
        <source>no frame header before the picture data</source>
        <translation>δεν υπάρχει κεφαλίδα πλαισίου πριν από τα δεδομένα της εικόνας</translation>
    </message>
    <message>
        <source>no picture in the file</source>
        <translation>το αρχείο δεν περιέχει εικόνα</translation>
    </message>
    <message>
        <source>no such layer</source>
        <translation>δεν υπάρχει τέτοιο επίπεδο</translation>
    </message>
    <message>
        <source>no such page</source>
        <translation>δεν υπάρχει τέτοια σελίδα</translation>
    </message>
    <message>
        <source>not a Photoshop file</source>
        <translation>δεν είναι αρχείο Photoshop</translation>
    </message>
    <message>
        <source>not a bitmap file</source>
        <translation>δεν είναι αρχείο bitmap</translation>
    </message>
    <message>
        <source>not a readable TIFF file</source>
        <translation>δεν είναι αναγνώσιμο αρχείο TIFF</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>δεν υπάρχει αρκετή μνήμη</translation>
    </message>
    <message>
        <source>only 8-bit RGB documents are supported</source>
        <translation>υποστηρίζονται μόνο έγγραφα RGB των 8 bit</translation>
    </message>
    <message>
        <source>only the ordinary document format is supported</source>
        <translation>υποστηρίζεται μόνο η συνήθης μορφή εγγράφου</translation>
    </message>
    <message>
        <source>run-length data is damaged</source>
        <translation>τα δεδομένα RLE είναι κατεστραμμένα</translation>
    </message>
    <message>
        <source>the components differ in size</source>
        <translation>οι συνιστώσες διαφέρουν σε μέγεθος</translation>
    </message>
    <message>
        <source>the file is empty or too large</source>
        <translation>το αρχείο είναι κενό ή πολύ μεγάλο</translation>
    </message>
    <message>
        <source>the layer section is truncated</source>
        <translation>η ενότητα των επιπέδων είναι ελλιπής</translation>
    </message>
    <message>
        <source>the picture does not match its header</source>
        <translation>η εικόνα δεν αντιστοιχεί στην κεφαλίδα της</translation>
    </message>
    <message>
        <source>the picture is too large to save</source>
        <translation>η εικόνα είναι πολύ μεγάλη για αποθήκευση</translation>
    </message>
    <message>
        <source>the run-length data is truncated</source>
        <translation>τα δεδομένα RLE είναι ελλιπή</translation>
    </message>
    <message>
        <source>too many layers</source>
        <translation>υπερβολικά πολλά επίπεδα</translation>
    </message>
    <message>
        <source>too many tiles</source>
        <translation>υπερβολικά πολλά πλακίδια</translation>
    </message>
    <message>
        <source>unexpected row size</source>
        <translation>μη αναμενόμενο μέγεθος γραμμής</translation>
    </message>
    <message>
        <source>unknown channel compression</source>
        <translation>άγνωστη συμπίεση καναλιού</translation>
    </message>
    <message>
        <source>unknown compression of the merged picture</source>
        <translation>άγνωστη συμπίεση της συνενωμένης εικόνας</translation>
    </message>
    <message>
        <source>unknown header</source>
        <translation>άγνωστη κεφαλίδα</translation>
    </message>
    <message>
        <source>unsupported coding process</source>
        <translation>μη υποστηριζόμενη μέθοδος κωδικοποίησης</translation>
    </message>
    <message>
        <source>unsupported colour space</source>
        <translation>μη υποστηριζόμενος χρωματικός χώρος</translation>
    </message>
    <message>
        <source>unsupported kind of bitmap</source>
        <translation>μη υποστηριζόμενο είδος bitmap</translation>
    </message>
    <message>
        <source>unsupported kind of picture</source>
        <translation>μη υποστηριζόμενο είδος εικόνας</translation>
    </message>
    <message>
        <source>unsupported number of components</source>
        <translation>μη υποστηριζόμενος αριθμός συνιστωσών</translation>
    </message>
</context>
<context>
    <name>zv::movie</name>
    <message>
        <source>LZMA-compressed movies are not supported</source>
        <translation>Δεν υποστηρίζονται ταινίες με συμπίεση LZMA</translation>
    </message>
    <message>
        <source>The file is not a movie</source>
        <translation>Το αρχείο δεν είναι ταινία</translation>
    </message>
    <message>
        <source>The movie has no stage</source>
        <translation>Η ταινία δεν έχει επιφάνεια προβολής</translation>
    </message>
    <message>
        <source>The movie header is damaged</source>
        <translation>Η κεφαλίδα της ταινίας είναι κατεστραμμένη</translation>
    </message>
</context>
<context>
    <name>zv::system</name>
    <message>
        <source>It has nothing to load.</source>
        <translation>Δεν περιέχει τίποτα για φόρτωση.</translation>
    </message>
    <message>
        <source>It is a library of another machine.</source>
        <translation>Είναι βιβλιοθήκη για άλλον τύπο υπολογιστή.</translation>
    </message>
    <message>
        <source>It is not a library (no ELF header).</source>
        <translation>Δεν είναι βιβλιοθήκη (δεν έχει κεφαλίδα ELF).</translation>
    </message>
    <message>
        <source>It is not a shared library.</source>
        <translation>Δεν είναι κοινόχρηστη βιβλιοθήκη.</translation>
    </message>
    <message>
        <source>Its program headers are damaged or cut short.</source>
        <translation>Οι κεφαλίδες προγράμματός της είναι κατεστραμμένες ή ελλιπείς.</translation>
    </message>
    <message>
        <source>The file is cut short.</source>
        <translation>Το αρχείο είναι ελλιπές.</translation>
    </message>
    <message>
        <source>The file is cut short: its dynamic section lies beyond its end.</source>
        <translation>Το αρχείο είναι ελλιπές: η δυναμική του ενότητα βρίσκεται πέρα από το τέλος του.</translation>
    </message>
    <message>
        <source>The file is cut short: its segments reach beyond its end.</source>
        <translation>Το αρχείο είναι ελλιπές: τα τμήματά του εκτείνονται πέρα από το τέλος του.</translation>
    </message>
</context>
<context>
    <name>zv::ui</name>
    <message>
        <source>Cannot create file "%1". %2</source>
        <translation>Δεν είναι δυνατή η δημιουργία του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Δεν είναι δυνατό το άνοιγμα του αρχείου "%1". %2</translation>
    </message>
    <message>
        <source>Cannot write the %1 image</source>
        <translation>Δεν είναι δυνατή η εγγραφή της εικόνας %1</translation>
    </message>
    <message>
        <source>The data is not a valid %1 image</source>
        <translation>Τα δεδομένα δεν είναι έγκυρη εικόνα %1</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Άγνωστη επέκταση αρχείου εικόνας (.%1)</translation>
    </message>
</context>
</TS>
