/*
 * Tests that the program's dialogs and error messages use the interface language that
 * zv::app::test::ScopedLanguage selects, in Greek and in English, and switch back and forth
 * between them. Most tests share one pattern. A zero-delay QTimer::singleShot is queued before a
 * modal dialog runs, so its lambda fires inside the dialog's event loop, reads the shown texts and
 * rejects the dialog to end the loop. Failing loads and saves are run inside try blocks, and the
 * what() text of the thrown exception is compared with the expected text for each language. The
 * last tests check that the Qt translation file is found and loaded, and that every marked source
 * message has a Greek translation.
 */
#include "FormsTestSupport.h"

#include "app/forms/WorkAreaControls.h"
#include "app/i18n/QtTranslation.h"
#include "app/workspace/PhotoRules.h"
#include "app/workspace/ProjectFile.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/codecs/Tiff.h"
#include "platform/imaging/codecs/tests/Fixtures.h"
#include "platform/movie/MovieData.h"
#include "platform/reports/Printing.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/system/Library.h"
#include "tests/support/WriteFaults.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPrinterInfo>
#include <QAbstractButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QtEndian>

#include <functional>
#include <span>

#include <sys/mount.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

namespace {

// Qt's dialogs the program shows speak the interface language, and follow its switch.
TEST(FormsQtDialogs, FileDialogAndInputBoxFollowTheLanguage)
{
    // One language and the texts Qt's own file dialog and input box must show in it; Greek comes
    // twice so the switch back from English is checked too.
    struct Case {
        int lcid;
        const char* fileName;
        const char* cancel;
    } cases[] = {{zv::app::LcidGreek, "Ό&νομα αρχείου:", "Άκυρο"},
                 {zv::app::LcidEnglish, "File &name:", "Cancel"},
                 {zv::app::LcidGreek, "Ό&νομα αρχείου:", "Άκυρο"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        // The language stays set only until the end of this iteration, so each case starts from
        // its own setting.
        const zv::app::test::ScopedLanguage language(c.lcid);
        {
            QFileDialog dialog(nullptr, QStringLiteral("JPG"));
            // Qt's own widget dialog is forced because the label and button texts are read from
            // its child widgets.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            QStringList shown;
            // With a delay of zero the lambda runs once exec() has started its event loop, so the
            // dialog exists and is shown when its labels and buttons are read.
            QTimer::singleShot(0, [&] {
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    shown << label->text();
                for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                    shown << button->text();
                // Rejecting ends exec(); without it the test would wait forever.
                dialog.reject();
            });
            dialog.exec();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.fileName))) << shown.join('|').toStdString();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cancel))) << shown.join('|').toStdString();
        }
        QStringList texts;
        QTimer::singleShot(0, [&] {
            // getText builds its dialog internally, so the only way to reach it is as the active
            // modal widget.
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                texts << button->text();
            static_cast<QDialog*>(box)->reject();
        });
        // The returned text is ignored; only the captured button texts matter.
        QInputDialog::getText(nullptr, QStringLiteral("?"), QStringLiteral("?"));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.cancel))) << texts.join('|').toStdString();
    }
}

// The details of the program's file dialog, Qt's own dialog, are written in the interface
// language and fit their columns, after every switch: the sizes and dates that Qt writes in
// the system's locale, the types and the column titles; also in a folder that was read
// before it was entered, as one whose path is typed.
TEST(FormsQtDialogs, FileDialogDetailsSpeakTheLanguageAndFitTheirColumns)
{
    // The folder holds four entries: the album subfolder, two JPEGs and one bitmap. The waits
    // below rely on that count.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("album")));
    // A flat 8x8 picture compresses to under 1024 bytes, so Qt shows its size in bytes; the 96x96
    // random noise does not compress and stays at 1024 bytes or more, so it is shown in KiB. The
    // ASSERTs check both premises.
    QImage flat(8, 8, QImage::Format_RGB32);
    flat.fill(qRgb(90, 120, 150));
    QImage noisy(96, 96, QImage::Format_RGB32);
    // The fixed seed makes the noise, and so the file size, the same on every run.
    QRandomGenerator noise(11);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, noise.generate());
    const QString small = folder.filePath(QStringLiteral("small.jpg"));
    const QString large = folder.filePath(QStringLiteral("large.jpg"));
    zv::imaging::saveJpeg(flat, small);
    zv::imaging::saveJpeg(noisy, large);
    ASSERT_LT(QFileInfo(small).size(), 1024);
    ASSERT_GE(QFileInfo(large).size(), 1024);
    {
        QFile bitmap(folder.filePath(QStringLiteral("plan.bmp")));
        ASSERT_TRUE(bitmap.open(QIODevice::WriteOnly));
        bitmap.write(zv::imaging::encodeBmp(flat));
    }
    // Greek names for MIME types come from the system's shared MIME database, so the Greek type is
    // only checked when its JPEG entry is installed.
    const bool greekTypes = QFile::exists(QStringLiteral("/usr/share/mime/image/jpeg.xml"));
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        int lcid;
        bool enteredAfterRead;
        // Refers to the greek or english local above; both outlive the loop.
        const QLocale& locale;
        // Regexes for the small file's size in bytes, the large file's size in KiB with a comma or
        // a point as decimal mark, then the expected JPEG type, folder type and date title.
        const char* bytes;
        const char* kibibytes;
        const char* jpeg;
        const char* folder;
        const char* dateTitle;
    } const cases[] = {
        {zv::app::LcidGreek, false, greek, R"(^\d+ byte$)", R"(^\d+,\d+ KiB$)", "Εικόνα JPEG", "Φάκελος",
         "Ημερομηνία τροποποίησης"},
        {zv::app::LcidEnglish, false, english, R"(^\d+ bytes$)", R"(^\d+\.\d+ KiB$)", "JPEG image", "Folder",
         "Date Modified"},
        {zv::app::LcidGreek, true, greek, R"(^\d+ byte$)", R"(^\d+,\d+ KiB$)", "Εικόνα JPEG", "Φάκελος",
         "Ημερομηνία τροποποίησης"},
    };
    // Matches the column order of QFileSystemModel: name, size, type, date.
    enum { NameColumn, SizeColumn, TypeColumn, DateColumn };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lcid << (c.enteredAfterRead ? " entered after read" : ""));
        const zv::app::test::ScopedLanguage language(c.lcid);
        // Each row's size, type and date as shown, and the texts that their columns cut.
        QHash<QString, QStringList> rows;
        QStringList cut;
        QString dateTitle;
        QTimer::singleShot(0, [&] {
            // The lambda runs inside TFileDialog::Execute below, so the active modal widget is the
            // Qt dialog it shows.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* files = dialog->findChild<QFileSystemModel*>();
            // If the details view or the model is missing, the dialog is still rejected so Execute
            // returns.
            if (!view || !files) {
                ADD_FAILURE() << "no details view";
                dialog->reject();
                return;
            }
            // Types and sizes come from Qt's worker, the widths after it has read the folder.
            const auto waitFor = [](const std::function<bool()>& done) {
                // Polls the condition up to 5000 ms, handling events in 20 ms slices so the
                // model's worker results and relayouts can arrive.
                QElapsedTimer waited;
                waited.start();
                while (!done() && waited.elapsed() < 5000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            };
            // The dialog opened in album, which is not yet read. The parent folder is fetched and
            // typed in the background until all four rows and the large file's type are known,
            // then entered. This covers a folder read before it was entered.
            if (c.enteredAfterRead) {
                const QModelIndex parent = files->index(folder.path());
                files->fetchMore(parent);
                waitFor([&] { return files->rowCount(parent) == 4 && !files->type(files->index(large)).isEmpty(); });
                dialog->setDirectory(folder.path());
            }
            const QAbstractItemModel& model = *view->model();
            // A cell fits only if its column is at least the text width plus this margin on both
            // sides. For example, a metric of 1 gives a margin of 2, so a text 80 px wide needs a
            // section of at least 84 px.
            const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            const QFontMetrics metrics(view->font());
            // The snapshot is rebuilt on each poll, since sizes, types and widths change while the
            // worker fills the model. The last snapshot is what the checks after Execute see.
            waitFor([&] {
                rows.clear();
                cut.clear();
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < model.rowCount(root); ++row) {
                    QStringList texts;
                    for (const int column : {SizeColumn, TypeColumn, DateColumn}) {
                        const QString text = model.index(row, column, root).data().toString();
                        texts << text;
                        if (view->header()->sectionSize(column) < metrics.horizontalAdvance(text) + 2 * margin)
                            cut << text;
                    }
                    // Rows are keyed by file name, and each holds size, type and date in that
                    // order.
                    rows.insert(model.index(row, NameColumn, root).data().toString(), texts);
                }
                for (const int column : {SizeColumn, TypeColumn, DateColumn}) {
                    const QString title = model.headerData(column, Qt::Horizontal).toString();
                    // Titles are measured with the header's own font and without a margin, unlike
                    // the cells.
                    if (view->header()->sectionSize(column) < view->header()->fontMetrics().horizontalAdvance(title))
                        cut << title;
                }
                // The dialog is widened to show them all, as far as the screen has room.
                if (view->header()->length() > view->viewport()->width()
                    && dialog->frameGeometry().width() < dialog->screen()->availableGeometry().width())
                    cut << QStringLiteral("(scrolled)");
                // Kept so the title can be compared after the dialog closes.
                dateTitle = model.headerData(DateColumn, Qt::Horizontal).toString();
                // Done when all four rows are present, the bitmap's type (index 1) has arrived and
                // nothing is cut. After 5 seconds the wait gives up, and the last snapshot makes
                // the checks below fail with details.
                return rows.size() == 4 && !rows.value(QStringLiteral("plan.bmp")).value(1).isEmpty() && cut.isEmpty();
            });
            dialog->reject();
        });
        // The program's own dialog wrapper is used so its setup, such as widening and language, is
        // what gets tested.
        zv::app::TFileDialog dialog(zv::app::TFileDialog::Kind::Save);
        dialog.InitialDir = c.enteredAfterRead ? folder.filePath(QStringLiteral("album")) : folder.path();
        dialog.Filter = QStringLiteral("Pictures|*.jpg;*.bmp");
        // The lambda rejected the dialog, so Execute reports no choice.
        EXPECT_FALSE(dialog.Execute());
        ASSERT_EQ(rows.size(), 4) << QStringList(rows.keys()).join('|').toStdString();
        const QStringList smallRow = rows.value(QStringLiteral("small.jpg"));
        const QStringList largeRow = rows.value(QStringLiteral("large.jpg"));
        const QStringList folderRow = rows.value(QStringLiteral("album"));
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.bytes)).match(smallRow.value(0)).hasMatch())
            << smallRow.value(0).toStdString();
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.kibibytes)).match(largeRow.value(0)).hasMatch())
            << largeRow.value(0).toStdString();
        // Folders have an empty size cell.
        EXPECT_EQ(folderRow.value(0), QString());
        if (c.lcid == zv::app::LcidEnglish || greekTypes) {
            EXPECT_EQ(largeRow.value(1), QString::fromUtf8(c.jpeg));
        }
        EXPECT_EQ(folderRow.value(1), QString::fromUtf8(c.folder));
        // Dates must use the interface language's locale with the short format, not the system
        // locale.
        EXPECT_EQ(largeRow.value(2), c.locale.toString(QFileInfo(large).lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(dateTitle, QString::fromUtf8(c.dateTitle));
        EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join('|').toStdString();
    }
}

// The messages of our own layers, here the report engine's, speak it too.
TEST(FormsQtDialogs, ReportEngineMessagesInTheInterfaceLanguage)
{
    // The expected message quotes the output path in each language.
    struct Case {
        int lcid;
        const char* message;
    } cases[] = {{zv::app::LcidGreek, "Δεν ήταν δυνατό το άνοιγμα του εκτυπωτή \"/nonexistent/out.pdf\"."},
                 {zv::app::LcidEnglish, "The printer \"/nonexistent/out.pdf\" could not be opened."}};
    for (const Case& c : cases) {
        const zv::app::test::ScopedLanguage language(c.lcid);
        zv::reports::Report report;
        report.addDetailBand(100);
        // The parent folder does not exist, so opening the PDF output must fail and print() must
        // throw.
        report.printerSettings.outputFileName = QStringLiteral("/nonexistent/out.pdf");
        try {
            report.print();
            ADD_FAILURE() << "printed into a missing folder";
        } catch (const zv::reports::ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

// Without a printer set up, Qt names no printer: the message says so instead of quoting an
// empty name.
TEST(FormsQtDialogs, NoPrinterSetUpIsSaidSo)
{
    // The message for an empty printer name in each language.
    struct Case {
        int lcid;
        const char* message;
    } cases[] = {{zv::app::LcidGreek, "Δεν έχει οριστεί εκτυπωτής."}, {zv::app::LcidEnglish, "No printer is set up."}};
    // Checked once, because it decides whether a real print attempt can safely be made.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    for (const Case& c : cases) {
        const zv::app::test::ScopedLanguage language(c.lcid);
        // An empty printer name yields a sentence of its own rather than empty quotes.
        EXPECT_EQ(zv::reports::printerOpenError(QString()), QString::fromUtf8(c.message));
        // Printing itself, only where it cannot reach a real printer.
        if (!noPrinter)
            continue;
        // No output file is set, so printing goes to the default printer; none exists here, so
        // print() must throw the same message.
        zv::reports::Report report;
        report.addDetailBand(100);
        try {
            report.print();
            ADD_FAILURE() << "printed without a printer";
        } catch (const zv::reports::ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

// A photo, a library and a movie that are cut short: the reasons of our own layers speak
// the interface language; the system's own words ("Can't load package") stay as they are.
TEST(FormsQtDialogs, DamagedFilesRefusedInTheInterfaceLanguage)
{
    // Random pixels keep the JPEG large enough that cutting it in half stops it mid-scan.
    QImage photo(64, 64, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, noise.generate());
    const QByteArray jpeg = zv::imaging::encodeJpeg(photo);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A copy of the program's own library cut to half its size, written in the temporary folder.
    const QString library = folder.filePath(QStringLiteral("zv1032.bpl"));
    {
        QFile whole(zv::test::ProgramPath(QStringLiteral("zv1032.bpl")));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(library);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }
    // Returns the exception text, or "(accepted)" when the load does not throw, so an unexpected
    // success shows up in the failure output.
    const auto message = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("(accepted)");
    };
    // Each case has a loader that must throw, plus the expected message in Greek and in English.
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* greek;
        const char* english;
    } cases[] = {
        {"cut photo", [&] { zv::imaging::decodeImage(jpeg.left(jpeg.size() / 2)); },
         "JPEG: Το αρχείο JPEG είναι ελλιπές", "JPEG: The JPEG file is truncated"},
        {"cut library",
         [&] {
             // The temporary is built and destroyed at once; only its constructor's exception
             // matters.
             zv::sys::Library{library, QStringLiteral("zv1032.bpl")};
         },
         "Can't load package zv1032.bpl.\r\nΤο αρχείο είναι ελλιπές: τα τμήματά του εκτείνονται πέρα από το τέλος του.",
         "Can't load package zv1032.bpl.\r\nThe file is cut short: its segments reach beyond its end."},
        {"movie without a header", [] { zv::movie::parseMovie(QByteArray("FWS\x06\x08\0\0\0", 8)); },
         "Η κεφαλίδα της ταινίας είναι κατεστραμμένη", "The movie header is damaged"},
        {"photo of no known format", [] { zv::imaging::decodeImage(QByteArray(64, 'x')); },
         "Το αρχείο δεν είναι εικόνα γνωστής μορφής", "The file is not a picture of a known format"},
    };
    // Every damaged file is tried in both languages, so a message fixed at first use would be
    // caught.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int lcid : {zv::app::LcidGreek, zv::app::LcidEnglish}) {
            const zv::app::test::ScopedLanguage language(lcid);
            // In the library case, only the second line changes with the language; the package
            // line is the same in both.
            EXPECT_EQ(message(c.load), QString::fromUtf8(lcid == zv::app::LcidGreek ? c.greek : c.english));
        }
    }
}

// Damaged pictures of every kind a photo, a surface or a project may hold, and a project cut
// short, are refused in Greek with a Greek reason first; what a library says in its own words
// may follow it.
TEST(FormsQtDialogs, DamagedPicturesAndProjectsGiveTheirReasonInGreek)
{
    // A flat picture is enough here, since each damage below is made at a chosen place.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(qRgb(90, 120, 150));
    QByteArray strangeScan = zv::imaging::encodeJpeg(photo);
    // In the JPEG layout, the byte five past the start-of-scan marker is the scan's first
    // component selector. Replacing it makes the scan name a component the frame does not declare.
    strangeScan[strangeScan.indexOf("\xFF\xDA") + 5] = '\x09';
    // The TIFF case keeps three quarters of this file.
    const QByteArray tiff = zv::imaging::encodeTiffG4(photo);
    // A codestream of 64 x 48 grey pixels that ends after its size marker.
    const QByteArray j2k = QByteArray::fromHex("FF4FFF51002900000000004000000030000000000000000000000040000000300000"
                                               "00000000000000010701 01FFD9");
    const QByteArray bmp = zv::imaging::encodeBmp(photo);
    // The second argument is passed as an empty list.
    const QByteArray psd = zv::imaging::encodePsd(photo, {});
    // Qt's readers: a PNG whose data stops after half its pixels, and a GIF whose frame
    // names a code size wider than LZW's 12 bits; both headers read.
    const QByteArray png = zv::imaging::test::pngBytes(photo);
    // By the PNG layout, the four bytes before "IDAT" are the chunk's big-endian data length. The
    // cut keeps the type and half the data. For example, a length of 1000 keeps 500 bytes after
    // the type.
    const qsizetype idat = png.indexOf("IDAT");
    const QByteArray cutPng = png.left(idat + 4 + (qFromBigEndian<quint32>(png.constData() + idat - 4) / 2));
    // The byte written below is placed inside the GIF's first frame, past the header and palette.
    QByteArray gif = zv::imaging::test::gifGrey(photo);
    gif[6 + 7 + 256 * 3 + 10] = '\x0E';
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photoFile = folder.filePath(QStringLiteral("photo.jpg"));
    zv::imaging::saveJpeg(photo, photoFile);
    const QString project = folder.filePath(QStringLiteral("cut.zprj"));
    // A real project archive holding the photo is written, then cut in half.
    zv::app::WriteArchive(project, {{photoFile, QString::fromLatin1(zv::app::ProjectPhotoEntry)}});
    QFile::resize(project, QFileInfo(project).size() / 2);
    const struct {
        // Only a loader: all cases share one check, so no expected texts are needed.
        const char* what;
        std::function<void()> load;
    } cases[] = {
        {"JPEG naming an unknown component", [&] { zv::imaging::decodeImage(strangeScan); }},
        {"TIFF cut short", [&] { zv::imaging::decodeImage(tiff.left(tiff.size() * 3 / 4)); }},
        {"JPEG 2000 of a damaged header", [&] { zv::imaging::decodeImage(j2k); }},
        {"bitmap cut short", [&] { zv::imaging::decodeImage(bmp.left(bmp.size() / 2)); }},
        {"Photoshop document cut short", [&] { zv::imaging::decodeImage(psd.left(psd.size() / 2)); }},
        {"PNG cut short", [&] { zv::imaging::decodeImage(cutPng); }},
        {"GIF of a damaged frame", [&] { zv::imaging::decodeImage(gif); }},
        {"project cut short", [&] { zv::app::ReadProject(project); }},
    };
    // What a message says after the name of a format ("JPEG: ").
    static const QRegularExpression reason(QStringLiteral("^(?:[A-Z0-9 ]+: )?(.)"));
    // Greek stays set for the whole loop; only the script of the reason is checked, not its exact
    // wording.
    const zv::app::test::ScopedLanguage greek(zv::app::LcidGreek);
    for (const auto& c : cases) {
        // A load that does not throw leaves this Latin text, which fails the Greek-script check.
        QString message = QStringLiteral("(accepted)");
        try {
            c.load();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        // Skips an optional capitalised format prefix such as "JPEG: " and takes the first
        // character of the reason itself.
        const QChar first = reason.match(message).captured(1).at(0);
        EXPECT_EQ(first.script(), QChar::Script_Greek) << c.what << ": " << message.toStdString();
        // A generic stream error must not leak into any of these messages.
        EXPECT_FALSE(message.contains(QStringLiteral("Stream read error"))) << c.what;
    }
}

// A save and the message it fails with in each language.
struct FailedSave {
    // Names the case in the trace.
    const char* what;
    // Must throw for the check to pass; a save that succeeds leaves "(saved)".
    std::function<void()> save;
    QString greek;
    QString english;
};

// Runs each save in Greek and in English, through around (which may arm a fault for it), and
// checks the message it fails with.
void ExpectSaveMessages(std::span<const FailedSave> cases,
                        const std::function<void(const std::function<void()>&)>& around)
{
    // Each case runs once per language, with a fresh language scope for each.
    for (const FailedSave& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int lcid : {zv::app::LcidGreek, zv::app::LcidEnglish}) {
            const zv::app::test::ScopedLanguage language(lcid);
            QString message = QStringLiteral("(saved)");
            // The save runs inside around, so anything it sets up, such as a write fault, lasts
            // only for this one save.
            around([&] {
                try {
                    c.save();
                } catch (const std::exception& e) {
                    message = QString::fromUtf8(e.what());
                }
            });
            // The expected text already has the file path filled in.
            EXPECT_EQ(message, lcid == zv::app::LcidGreek ? c.greek : c.english);
        }
    }
}

// A save that meets a full disk says so in the interface language: a project (an archive)
// and a surface or picture (a file written whole).
TEST(FormsQtDialogs, AFullDiskIsNamedInTheInterfaceLanguage)
{
    // Every file is made in one folder so the write fault below can be aimed at that folder.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("work.zprj"));
    const QString picture = folder.filePath(QStringLiteral("picture.jpg"));
    const QString source = folder.filePath(QStringLiteral("source"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 100000 bytes of source data, so the archive needs real writes to store it.
        file.write(QByteArray(100000, 's'));
    }
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    const FailedSave cases[] = {
        {"project",
         [&] {
             zv::app::WriteArchive(project, {{source, QStringLiteral("entry")}});
         },
         QString::fromUtf8("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\". Ο δίσκος είναι γεμάτος.").arg(project),
         QStringLiteral("Cannot write file \"%1\". The disk is full.").arg(project)},
        {"picture", [&] { zv::imaging::saveJpeg(photo, picture); },
         QString::fromUtf8("Δεν είναι δυνατή η εγγραφή του αρχείου %1: Ο δίσκος είναι γεμάτος.").arg(picture),
         QStringLiteral("Cannot write the file %1: The disk is full.").arg(picture)},
    };
    // A new WriteFaults object is armed for each save and language, and it lasts only while that
    // save runs.
    ExpectSaveMessages(cases, [&](const std::function<void()>& save) {
        const zv::test::WriteFaults full({folder.path()}, 1);
        save();
    });
}

// A folder that refuses every write, even root's: a private file system of its own, locked
// read-only after one file was made in it. Without root the permissions lock it instead.
class WriteProtectedFolder {
public:
    // Made in two steps: first the folder and one file are created while still writable, then the
    // folder is locked.
    WriteProtectedFolder()
    {
        path_ = dir_.filePath(QStringLiteral("locked"));
        const QByteArray name = QFile::encodeName(path_);
        // Mounting needs root: geteuid is checked before mount is called, and mounted_ records
        // whether the private tmpfs is in place.
        mounted_ = QDir().mkpath(path_) && ::geteuid() == 0
                   && ::mount("zv-test", name.constData(), "tmpfs", 0, "size=1m") == 0;
        QFile file(filePath());
        // "earlier" is 7 bytes long, so a short write leaves the folder not ready.
        ready_ = file.open(QIODevice::WriteOnly) && file.write("earlier") == 7;
        file.close();
        if (mounted_)
            ready_ = ready_ && ::mount("zv-test", name.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        else
            ready_ = ready_ && ::geteuid() != 0 && QFile::setPermissions(filePath(), QFile::ReadOwner)
                     && QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Runs before dir_ is destroyed, since members are destroyed after the destructor body, so the
    // temporary folder can then be removed.
    ~WriteProtectedFolder()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        else
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Not copyable: a copy's destructor would unmount or unlock a second time.
    WriteProtectedFolder(const WriteProtectedFolder&) = delete;
    WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;

    bool ready() const { return ready_; }
    QString path() const { return path_; }
    QString filePath() const { return path_ + QStringLiteral("/earlier.zprj"); }

private:
    // Declared first, so it is created before path_ is built from it and destroyed last.
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
    bool ready_ = false;
};

// A save that may not write says why in the interface language, for a new file in a
// write-protected folder and for a write-protected file in it, and leaves the file as it was.
TEST(FormsQtDialogs, AWriteProtectedSaveIsNamedInTheInterfaceLanguage)
{
    // The test depends on the lock, so it stops here if neither a mount nor permissions could
    // provide one.
    const WriteProtectedFolder locked;
    ASSERT_TRUE(locked.ready()) << "no write-protected folder could be made";
    const QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 's'));
    }
    const QString newProject = locked.path() + QStringLiteral("/new.zprj");
    const QString picture = locked.path() + QStringLiteral("/picture.jpg");
    QImage photo(16, 12, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    // Three cases: a new file in the locked folder, an archive over the existing locked file, and
    // a picture saved straight into the folder.
    const FailedSave cases[] = {
        {"new project",
         [&] {
             zv::app::WriteArchive(newProject, {{source, QStringLiteral("entry")}});
         },
         QString::fromUtf8("Δεν ήταν δυνατή η δημιουργία του αρχείου \"%1\". Ο φάκελος προστατεύεται από εγγραφή.")
             .arg(newProject),
         QStringLiteral("Cannot create file \"%1\". The folder is write-protected.").arg(newProject)},
        {"project over a write-protected file",
         [&] {
             zv::app::WriteArchive(locked.filePath(), {{source, QStringLiteral("entry")}});
         },
         QString::fromUtf8("Δεν ήταν δυνατή η δημιουργία του αρχείου \"%1\". Το αρχείο προστατεύεται από εγγραφή.")
             .arg(locked.filePath()),
         QStringLiteral("Cannot create file \"%1\". The file is write-protected.").arg(locked.filePath())},
        {"picture", [&] { zv::imaging::saveJpeg(photo, picture); },
         QString::fromUtf8("Δεν είναι δυνατή η εγγραφή του αρχείου %1: Ο φάκελος προστατεύεται από εγγραφή.")
             .arg(picture),
         QStringLiteral("Cannot write the file %1: The folder is write-protected.").arg(picture)},
    };
    // Nothing needs arming here: the lock itself makes each save fail.
    ExpectSaveMessages(cases, [](const std::function<void()>& save) { save(); });
    QFile earlier(locked.filePath());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The failed save over the existing file must leave its 7 bytes unchanged.
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// Every message of our layers that is marked for translation has its Greek text, so a new
// message cannot be left in English.
TEST(FormsQtDialogs, EveryMessageOfOurLayersHasItsGreekText)
{
    QTranslator greek;
    // The Greek Qt translation file next to the program holds our messages as well as Qt's.
    ASSERT_TRUE(greek.load(zv::app::QtTranslationPath(zv::test::ProgramPath(), zv::app::LcidGreek)));
    // Matches a translate call or a QT_TRANSLATE_NOOP marker with a "zv::…" context, followed by
    // one or more adjacent string literals. C++ joins such literals into one string, and the match
    // ends at the comma or parenthesis after them.
    static const QRegularExpression marked(QStringLiteral(
        R"re((?:QCoreApplication::translate|QT_TRANSLATE_NOOP)\(\s*"(zv::\w+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)[,)])re"));
    // Captures the contents of one string literal, allowing escaped quotes inside it.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    // Drops the backslash of each escape, so \" becomes " before the text is looked up.
    static const QRegularExpression escape(QStringLiteral(R"re(\\(.))re"));
    int messages = 0;
    QStringList missing;
    for (const char* root : {"platform", "app", "components"}) {
        QDirIterator files(zv::test::SourcePath(QLatin1String(root)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Test and fuzz sources are skipped: their strings are not shipped messages.
            if (path.contains(QLatin1String("/tests/")) || path.contains(QLatin1String("/fuzz/")))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString code = QString::fromUtf8(file.readAll());
            // A file may hold many marked messages; each is looked up on its own.
            for (auto m = marked.globalMatch(code); m.hasNext();) {
                const QRegularExpressionMatch found = m.next();
                QString source;
                for (auto part = literal.globalMatch(found.captured(2)); part.hasNext();)
                    source += part.next().captured(1);
                // Uses the same kind of \1 reference the regex replacements in Qt accept, keeping
                // the escaped character.
                source.replace(escape, QStringLiteral("\\1"));
                ++messages;
                // QTranslator::translate returns an empty string when no translation exists for
                // the context and source text.
                if (greek.translate(found.captured(1).toUtf8().constData(), source.toUtf8().constData()).isEmpty())
                    missing << found.captured(1) + QStringLiteral(": ") + source;
            }
        }
    }
    // Guards against a scan that found no sources, which would make an empty missing list pass
    // trivially.
    EXPECT_GT(messages, 50);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The Qt translation file is found under the program's translations folder with the Greek qm name,
// and a trailing slash on the folder still works. English gets no file and an empty path. Before a
// Greek translation is installed, Qt's own "Cancel" stays English; afterwards it is translated, so
// the English check must come first.
TEST(FormsQtDialogs, TranslationFileOfEachLanguage)
{
    EXPECT_EQ(zv::app::QtTranslationPath(QStringLiteral("/opt/zepra"), zv::app::LcidGreek),
              QStringLiteral("/opt/zepra/translations/qt_el.qm"));
    EXPECT_EQ(zv::app::QtTranslationPath(QStringLiteral("/opt/zepra/"), zv::app::LcidEnglish), QString());
    EXPECT_FALSE(zv::app::UseQtTranslation(QStringLiteral("/nonexistent"), zv::app::LcidGreek));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_TRUE(zv::app::UseQtTranslation(zv::test::ProgramPath(), zv::app::LcidGreek));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Άκυρο"));
}

// The file types that the pickers and the file dialogs name are Qt's, in its default locale:
// it follows the interface language. The zoom status keeps the user's own locale.
TEST(FormsQtDialogs, FileTypesSpeakTheInterfaceLanguage)
{
    // The JPEG type's description collected under each language: Greek first, English second.
    QStringList names;
    for (const int lcid : {zv::app::LcidGreek, zv::app::LcidEnglish}) {
        const zv::app::test::ScopedLanguage language(lcid);
        // ScopedLanguage also sets Qt's default locale, which Qt uses for MIME type descriptions.
        EXPECT_EQ(QLocale().language(), lcid == zv::app::LcidGreek ? QLocale::Greek : QLocale::English);
        names << QMimeDatabase().mimeTypeForName(QStringLiteral("image/jpeg")).comment();
        // The zoom text without a locale must equal the text formatted with the system locale,
        // whatever the interface language.
        EXPECT_EQ(zv::app::ZoomStatusText(12.5), zv::app::ZoomStatusText(12.5, QLocale::system()));
    }
    EXPECT_EQ(names[1], QStringLiteral("JPEG image"));
    // Without the system's MIME database there is no Greek description, and both names would be
    // the English one.
    if (QFile::exists(QStringLiteral("/usr/share/mime/image/jpeg.xml"))) {
        EXPECT_NE(names[0], names[1]) << "no Greek name: " << names[0].toStdString();
    }
}

} // namespace
