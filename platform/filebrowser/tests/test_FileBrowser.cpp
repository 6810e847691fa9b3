/*
 * Exercises the file browser end to end: thumbnail scaling and decoding, the folder list with its
 * filter, views, selection and default command, the folder tree, the path combo and the link
 * between them. Most tests build a temporary folder through the Folder fixture, point a FileList
 * or FolderTree at it, then poll the event loop with waitFor or runEvents, because folder reads,
 * thumbnail decoding and watcher refreshes arrive asynchronously. Effects outside the widgets' API
 * are observed from below: inotify reports which files anything opened, /proc/self/status gives
 * memory peaks in a child process, and counted model signals tell row-level updates from layout
 * changes. Locale-dependent texts are pinned by setting Qt's default locale for a test's duration.
 */
#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/FolderModels.h"
#include "platform/filebrowser/FolderTree.h"
#include "platform/filebrowser/Thumbnails.h"
#include "platform/filebrowser/tests/WatcherWakeUps.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/tests/ExifFixture.h"
#include "platform/imaging/codecs/tests/Fixtures.h"
#include "platform/system/tests/TestSupport.h"
#include "platform/ui/tests/TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

ZV_TEST_APPLICATION;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace zv::filebrowser;

namespace {

// Polls the event loop in slices of at most 20 ms until done() holds or ms milliseconds pass,
// returning whether it held; the default allows ten seconds for the slowest asynchronous reads.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // done() is asked once more after the loop, so a condition that became true during the last
    // slice, or just at the timeout, still counts as met.
    return done();
}

// A deterministic gradient: red grows along x and green along y by integer division, and blue
// stays 128. For a 640 x 480 picture the centre (320, 240) gives red 320 * 255 / 640 = 127 and
// green 127, which lets tests tell the photo's own pixels from a flat red or blue picture.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

// A JPEG whose header claims 60000 x 60000 pixels.
QByteArray hostileJpeg()
{
    QByteArray jpeg = zv::imaging::encodeJpeg(picture(16, 16));
    // The start-of-frame marker is followed by a two-byte length and a one-byte precision, so the
    // big-endian height sits at offset 5 and the width at offset 7; only the header is changed,
    // and the scan data stays that of 16 x 16 pixels.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(60000, jpeg.data() + sof + 5);
    qToBigEndian<quint16>(60000, jpeg.data() + sof + 7);
    return jpeg;
}

// A picture of one colour as an arithmetic-coded JPEG, whose blocks cost next to nothing:
// a few hundred bytes for millions of pixels.
QByteArray flatArithmeticJpeg(QRgb colour, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    // arithmetic = true makes the fixture's libjpeg writer use arithmetic coding, so the file
    // stays a few hundred bytes while a full decode would still need width x height pixels of
    // memory.
    zv::imaging::test::LibjpegWriting how;
    how.arithmetic = true;
    return zv::imaging::test::libjpegFile(picture, how);
}

// A line of /proc/self/status in kilobytes.
long statusKB(const char* key)
{
    // Finds the first line that starts with key, such as "VmHWM:   51234 kB"; atol skips the
    // spaces and stops at " kB", giving 51234. A missing file or key gives -1, which the memory
    // test rejects through its before > 0 check.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::char_traits<char>::length(key));
    return -1;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT in a void helper only returns from the helper: the failure is recorded and the
    // calling test carries on. The file is flushed and closed when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "a.JPG", "b.jpeg", "c.png", "d.zprj", a hostile "e.jpg", the folders "photos" and "z.zprj",
// and "photos/inner.jpg".
class Folder : public ::testing::Test {
protected:
    // The JPEGs have known sizes so the thumbnail boxes can be predicted; c.png and d.zprj hold
    // only a few bytes that decode as no picture, and e.jpg claims 60000 x 60000. The folder
    // z.zprj carries a file-like suffix, showing that folders pass any filter.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(path("a.JPG"), zv::imaging::encodeJpeg(picture(640, 480)));
        write(path("b.jpeg"), zv::imaging::encodeJpeg(picture(200, 300)));
        write(path("c.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        write(path("d.zprj"), "QBT2009");
        write(path("e.jpg"), hostileJpeg());
        QDir(dir.path()).mkpath("photos");
        QDir(dir.path()).mkpath("z.zprj");
        write(path("photos/inner.jpg"), zv::imaging::encodeJpeg(picture(32, 32)));
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // With QTemporaryDir's default auto-removal, the folder and everything made in it are deleted
    // when the fixture is destroyed after each test.
    QTemporaryDir dir;
};

// The files of a folder that anything opened (the folder itself and its sub-folders aside).
class OpenedFiles {
public:
    // Only IN_OPEN is watched, on a non-blocking descriptor so Names can drain the queue without
    // waiting. The watch is not recursive, so opens inside sub-folders go unreported, and files
    // opened before construction are not recorded either, which keeps the fixture's own writes
    // out.
    explicit OpenedFiles(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenedFiles() { ::close(fd_); }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    // Drains every queued event and appends the names; names_ keeps those of earlier calls, so
    // each call returns everything seen so far. The read loop ends when read gives 0 or -1, the
    // latter being what the non-blocking descriptor returns once the queue is empty.
    QStringList Names()
    {
        // Aligned for inotify_event so records can be read in place through the cast below.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event about the watched folder itself carries no name (len 0), and an open of
                // a sub-folder carries IN_ISDIR; both are skipped, leaving files only.
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names_.append(QString::fromLocal8Bit(event->name));
                // Each record is the fixed header followed by len name bytes, padding included, so
                // this steps to the next record in the same buffer.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        return names_;
    }

private:
    int fd_;
    QStringList names_;
};

// Unlike waitFor, this runs for the whole span with no early exit: it gives timers such as a
// watcher's refresh time to fire, or shows that nothing happens within the span.
void runEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The filter most tests install, by suffix with case ignored: "a.JPG" and "b.jpeg" pass, while
// "c.png", "d.zprj" and files without a suffix do not.
bool isPhoto(const QFileInfo& file)
{
    const QString ext = file.suffix().toLower();
    return ext == "jpg" || ext == "jpeg" || ext == "bmp";
}

} // namespace

TEST(Thumbnails, DctScaleStillCoversTheThumbnail)
{
    // Each row is width, height, box and expected scale. The values fit the largest of 8, 4, 2 and
    // 1 for which the longer side, divided and rounded up, still reaches the box: 761 / 8 rounds
    // up to 96 and keeps 8, but 760 / 8 is exactly 95 and falls to 4; 200 / 2 = 100 keeps 2, while
    // 100 / 2 = 50 falls to 1.
    const int cases[][4] = {{6000, 4000, 96, 8}, {4000, 6000, 96, 8}, {600, 400, 96, 4}, {200, 100, 96, 2},
                            {100, 80, 96, 1},    {761, 10, 96, 8},    {760, 10, 96, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailScale(c[0], c[1], c[2]), c[3]) << c[0] << "x" << c[1];
}

TEST_F(Folder, ThumbnailsFitTheirBoxAndHostileFilesGiveNone)
{
    // The longer side becomes 96 with the proportions kept: 640 x 480 gives 96 x 72 and 200 x 300
    // gives 64 x 96. The 50 x 40 BMP already fits and is not enlarged.
    EXPECT_EQ(MakeThumbnail(path("a.JPG"), 96).size(), QSize(96, 72));
    EXPECT_EQ(MakeThumbnail(path("b.jpeg"), 96).size(), QSize(64, 96));
    write(path("small.bmp"), zv::imaging::encodeBmp(picture(50, 40)));
    EXPECT_EQ(MakeThumbnail(path("small.bmp"), 96).size(), QSize(50, 40));
    // A claimed size too large, contents that are no picture and a missing file all end as a
    // CodecError, not as an empty image.
    EXPECT_THROW(MakeThumbnail(path("e.jpg"), 96), zv::imaging::CodecError);
    EXPECT_THROW(MakeThumbnail(path("d.zprj"), 96), zv::imaging::CodecError);
    EXPECT_THROW(MakeThumbnail(path("missing.jpg"), 96), zv::imaging::CodecError);
}

TEST_F(Folder, TheLoaderDecodesOffTheGuiThreadAndRemembers)
{
    ThumbnailLoader loader(96, 2);
    QStringList ready;
    QObject::connect(&loader, &ThumbnailLoader::thumbnailReady, [&](const QString& p) { ready.append(p); });
    // The size and time as a folder's read gives them.
    const auto ask = [&](const QString& file) {
        const QFileInfo info(file);
        // The current size and modification time go with each request, which is what lets the
        // loader notice further down that a.JPG has changed.
        return loader.Thumbnail(file, info.size(), info.lastModified().toMSecsSinceEpoch());
    };
    const QString good = path("a.JPG"), hostile = path("e.jpg");
    // The first request only queues the work and returns a null image at once; the result arrives
    // later through thumbnailReady.
    EXPECT_TRUE(ask(good).isNull());
    EXPECT_TRUE(ask(hostile).isNull());
    EXPECT_EQ(loader.StateOf(good), ThumbnailLoader::State::Pending);
    // The hostile file is reported through thumbnailReady as well, so two signals are awaited, and
    // afterwards its state reads Failed rather than Ready.
    ASSERT_TRUE(waitFor([&] { return ready.size() == 2; }));
    EXPECT_EQ(loader.StateOf(good), ThumbnailLoader::State::Ready);
    EXPECT_EQ(ask(good).size(), QSize(96, 72));
    EXPECT_EQ(loader.StateOf(hostile), ThumbnailLoader::State::Failed);
    // A failed file is not tried again.
    EXPECT_TRUE(ask(hostile).isNull());
    // One pass of the event loop gives a retry, had one been queued, the chance to signal; the
    // count must stay at 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.size(), 2);
    // A file that changes is decoded again.
    write(path("a.JPG"), zv::imaging::encodeJpeg(picture(300, 300)));
    // The time is set five seconds ahead so the change shows even when the rewrite lands within
    // the file system's timestamp resolution; the new 300 x 300 picture gives 96 x 96, proving a
    // fresh decode.
    QFile(path("a.JPG")).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    EXPECT_TRUE(ask(good).isNull());
    ASSERT_TRUE(waitFor([&] { return ready.size() == 3; }));
    EXPECT_EQ(ask(good).size(), QSize(96, 96));
}

TEST_F(Folder, FoldersAreAlwaysListedFilesThroughTheFilter)
{
    FileList list;
    list.OnAddItem = isPhoto;
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    // Folders come first, then the files that pass OnAddItem; z.zprj is listed although isPhoto
    // rejects its suffix, because folders never go through the filter.
    EXPECT_EQ(list.ItemNames(), QStringList({"photos", "z.zprj", "a.JPG", "b.jpeg", "e.jpg"}));

    list.OnAddItem = [](const QFileInfo& f) { return f.suffix().toLower() == "zprj"; };
    // Refilter applies the new predicate to the entries already read, with no new read to wait
    // for: d.zprj appears and the JPEGs leave.
    list.Refilter();
    EXPECT_EQ(list.ItemNames(), QStringList({"photos", "z.zprj", "d.zprj"}));
}

// The details texts speak the interface language, which the program makes Qt's default
// locale, whatever the machine's own locale is.
TEST_F(Folder, DatesAndSizesFollowTheInterfaceLocale)
{
    const QLocale before;
    // Greek is the default only while ReadFolder runs and is restored before any assertion, so the
    // texts must have been fixed at read time; they are compared with a Greek locale built
    // separately.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const std::vector<FolderEntry> entries = ReadFolder(dir.path(), false);
    QLocale::setDefault(before);
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    // The first entry that is not a folder; the assertion below stops the test when the fixture's
    // files are missing.
    const auto file = std::find_if(entries.begin(), entries.end(), [](const FolderEntry& e) { return !e.folder; });
    ASSERT_NE(file, entries.end());
    const QDateTime modified = QFileInfo(dir.filePath(file->name)).lastModified();
    EXPECT_EQ(file->dateText, greek.toString(modified, QLocale::ShortFormat)) << file->name.toStdString();
    EXPECT_EQ(file->sizeText, greek.formattedDataSize(file->size)) << file->name.toStdString();
}

TEST_F(Folder, SelectingOpeningAndTheDefaultCommand)
{
    FileList list;
    QStringList events;
    // relativeFilePath gives "." for the folder itself and "photos" for the sub-folder, keeping
    // the event strings free of the temporary path.
    list.OnPathChanged = [&](const QString& f) { events.append("path " + QDir(dir.path()).relativeFilePath(f)); };
    list.OnSelectItem = [&](const QString& p, bool on) {
        events.append(QString(on ? "select " : "deselect ") + QFileInfo(p).fileName());
    };
    bool takeOver = true;
    // proceed is set from takeOver: while takeOver is true the handler claims the command and the
    // default command must not run.
    list.OnBeforeShellCommand = [&](const QString& command, const QString& p, bool& proceed) {
        events.append(command + " " + QFileInfo(p).fileName());
        proceed = !takeOver;
    };
    list.RunDefaultCommand = [&](const QString& p) { events.append("open " + QFileInfo(p).fileName()); };
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));

    EXPECT_TRUE(list.SelectItem("a.JPG"));
    EXPECT_EQ(list.SelectedPath(), path("a.JPG"));
    // With takeOver true the hook records "default a.JPG" and stops it, so no "open a.JPG"
    // follows; for b.jpeg proceed is true and RunDefaultCommand records "open b.jpeg".
    list.ActivateItem("a.JPG");
    takeOver = false;
    list.ActivateItem("b.jpeg");
    // Activating a folder raises no command: the selection is cleared, reported with an empty file
    // name hence "deselect ", and the list moves into the folder.
    list.ActivateItem("photos");
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    EXPECT_EQ(list.ItemNames(), QStringList{"inner.jpg"});
    // Backspace sent to the current view goes up one folder, which adds the final "path .".
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(list.CurrentView(), &back);
    EXPECT_EQ(events, QStringList({"path .", "select a.JPG", "default a.JPG", "default b.jpeg", "open b.jpeg",
                                   "deselect ", "path photos", "path ."}));
}

TEST_F(Folder, ViewStylesAndThumbnailsAsTheyArrive)
{
    FileList list;
    // Shown with a size so the views lay out and ask for decorations, which is what starts
    // thumbnail loading here.
    list.resize(640, 480);
    list.show();
    list.OnAddItem = isPhoto;
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));

    list.SetViewStyle(ViewStyle::Details);
    // Details is the only style backed by a QTreeView; the loop below expects a QListView for the
    // other three.
    auto* details = qobject_cast<QTreeView*>(list.CurrentView());
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    list.SetColumnTitles({"Όνομα", "Μέγεθος", "Τύπος", "Ημερομηνία τροποποίησης"});
    EXPECT_EQ(details->model()->headerData(3, Qt::Horizontal).toString(), "Ημερομηνία τροποποίησης");

    // The selection stays across styles.
    ASSERT_TRUE(list.SelectItem("b.jpeg"));
    for (ViewStyle style : {ViewStyle::Icons, ViewStyle::List, ViewStyle::Thumbnails}) {
        list.SetViewStyle(style);
        auto* view = qobject_cast<QListView*>(list.CurrentView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(details->isVisible());
        // List uses ListMode while Icons and Thumbnails share IconMode, differing in icon size: 96
        // x 96 after Thumbnails, the last style set.
        EXPECT_EQ(view->viewMode(), style == ViewStyle::List ? QListView::ListMode : QListView::IconMode);
        EXPECT_EQ(list.SelectedPath(), path("b.jpeg"));
    }
    auto* view = qobject_cast<QListView*>(list.CurrentView());
    EXPECT_EQ(view->iconSize(), QSize(96, 96));
    // Looks a row up by its shown name among the children of the view's root index; a name not
    // found gives an invalid QVariant.
    const auto decoration = [&](const QString& name) {
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (index.data().toString() == name)
                return index.data(Qt::DecorationRole);
        }
        return QVariant();
    };
    ASSERT_TRUE(waitFor([&] {
        return list.Thumbnails().StateOf(path("a.JPG")) == ThumbnailLoader::State::Ready
               && list.Thumbnails().StateOf(path("e.jpg")) == ThumbnailLoader::State::Failed;
    }));
    // A thumbnail that has landed becomes the decoration as a pixmap of its own size, 96 x 72 for
    // the 640 x 480 photo.
    EXPECT_EQ(decoration("a.JPG").value<QPixmap>().size(), QSize(96, 72));
    // The hostile file keeps its icon.
    EXPECT_FALSE(decoration("e.jpg").canConvert<QPixmap>()
                 && decoration("e.jpg").value<QPixmap>().size() == QSize(96, 96));
    // Folders keep a decoration in the thumbnail style too.
    EXPECT_TRUE(decoration("photos").isValid());
}

TEST_F(Folder, TheTreeTheComboAndTheListFollowOneAnother)
{
    FileList list;
    FolderTree tree;
    PathCombo combo;
    BrowserLink link;
    // The list has its path before the link exists; linking the tree and the combo brings both to
    // that folder at once.
    list.SetPath(dir.path());
    link.SetList(&list);
    link.SetTree(&tree);
    link.SetCombo(&combo);
    EXPECT_EQ(tree.SelectedFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(combo.Path(), QDir::cleanPath(dir.path()));
    // absolutePath of the folder's QFileInfo is its parent, so combo entry 1 holds the folder one
    // level up.
    EXPECT_EQ(combo.itemData(1).toString(), QFileInfo(dir.path()).absolutePath());

    list.SetPath(path("photos"));
    EXPECT_EQ(tree.SelectedFolder(), path("photos"));
    EXPECT_EQ(combo.currentText(), QDir::toNativeSeparators(path("photos")));

    // Typing a path and pressing Return in the combo's line edit moves the list when the folder
    // exists.
    combo.lineEdit()->setText(dir.path());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo.lineEdit(), &enter);
    EXPECT_EQ(list.Path(), QDir::cleanPath(dir.path()));
    // A folder that does not exist changes nothing.
    combo.lineEdit()->setText(path("nowhere"));
    QApplication::sendEvent(combo.lineEdit(), &enter);
    EXPECT_EQ(list.Path(), QDir::cleanPath(dir.path()));
    // The line edit's text is put back to the current folder rather than left as typed.
    EXPECT_EQ(combo.currentText(), QDir::toNativeSeparators(QDir::cleanPath(dir.path())));

    // Choosing in the tree moves the list.
    QTreeView* view = tree.View();
    const auto* model = view->model();
    QModelIndex photos;
    // The tree fills a folder's children asynchronously, so this waits until the current item's
    // children include "photos".
    ASSERT_TRUE(waitFor([&] {
        const QModelIndex here = view->currentIndex();
        for (int row = 0; here.isValid() && row < model->rowCount(here); ++row)
            if (model->index(row, 0, here).data().toString() == "photos")
                photos = model->index(row, 0, here);
        return photos.isValid();
    }));
    // Setting the tree's current index is enough for the link to move the list and the combo.
    view->setCurrentIndex(photos);
    EXPECT_EQ(list.Path(), path("photos"));
    EXPECT_EQ(combo.Path(), path("photos"));
}

TEST_F(Folder, TheCamerasPreviewServesWhereItCoversTheThumbnail)
{
    // A flat red preview of 160 x 120, the same 4:3 shape as the 640 x 480 photo.
    QImage red(160, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray photo = zv::imaging::encodeJpeg(picture(640, 480));
    const struct Case {
        const char* name;
        QByteArray preview;
        bool served;
    } cases[] = {
        {"a 160 x 120 preview", zv::imaging::encodeJpeg(red), true},
        {"a preview smaller than the thumbnail", zv::imaging::encodeJpeg(red.scaled(80, 60)), false},
        {"a preview of other proportions", zv::imaging::encodeJpeg(red.scaled(160, 160)), false},
        {"a preview larger than the photo", zv::imaging::encodeJpeg(red.scaled(1280, 960)), false},
        {"a damaged preview", QByteArray::fromHex("FFD8FFDB") + "nothing", false},
    };
    for (const Case& c : cases) {
        // withExifThumbnail returns the photo's bytes with the given preview embedded, rewritten
        // over the same file for each case.
        write(path("camera.jpg"), zv::imaging::test::withExifThumbnail(photo, c.preview));
        const QImage thumbnail = MakeThumbnail(path("camera.jpg"), 96);
        EXPECT_EQ(thumbnail.size(), QSize(96, 72)) << c.name;
        // The centre pixel tells the source: red above 200 with green below 50 comes only from the
        // red preview, since the photo's gradient gives about 127 for both there. Every case still
        // yields 96 x 72, so a refused preview falls back to the photo itself.
        EXPECT_EQ(qRed(thumbnail.pixel(48, 36)) > 200 && qGreen(thumbnail.pixel(48, 36)) < 50, c.served) << c.name;
    }
}

// A preview of more pixels than any camera's preview is not decoded: the thumbnail is the
// photo's own reduced picture, and the memory it costs stays that of the reduced picture (in
// a child process, whose peak is its own), not the 48 MB of the preview's pixels; so too when
// the preview's frame hides behind stray bytes, after which a frame of 160 x 120 pixels lies
// in a comment.
TEST_F(Folder, APreviewOfManyMegapixelsIsNotDecoded)
{
    // A fresh process: Qt's scaling threads do not survive a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both are 4000 x 3000, twelve million pixels, one flat blue and one flat red; at four bytes a
    // pixel, a full decode of the preview would need 48,000,000 bytes, about three times the 16 MB
    // bound below.
    const QByteArray photo = flatArithmeticJpeg(qRgb(0, 0, 255), 4000, 3000);
    const QByteArray preview = flatArithmeticJpeg(qRgb(255, 0, 0), 4000, 3000);
    const struct {
        const char* name;
        QByteArray preview;
    } cases[] = {
        {"a preview of 12 megapixels", preview},
        {"a preview of 12 megapixels behind stray bytes",
         zv::imaging::test::withFrameBehindStrayBytes(preview, QSize(160, 120))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("camera.jpg"), zv::imaging::test::withExifThumbnail(photo, c.preview));
        // EXPECT_EXIT runs the block in a child, so one case's peak cannot hide the next's or the
        // parent's. Writing 5 to clear_refs resets the kernel's peak resident size, making VmHWM
        // minus the RSS just before it what the thumbnail added. The child exits 0 only with a
        // reading, growth under 16 * 1024 KB and a blue centre, and stderr must say "the photo's
        // picture". std::_Exit skips destructors and exit handlers.
        EXPECT_EXIT(
            {
                std::ofstream("/proc/self/clear_refs") << "5";
                const long before = statusKB("VmRSS:");
                const QImage thumbnail = MakeThumbnail(path("camera.jpg"), 96);
                const long grown = statusKB("VmHWM:") - before;
                const bool blue = qBlue(thumbnail.pixel(48, 36)) > 200 && qRed(thumbnail.pixel(48, 36)) < 50;
                std::fprintf(stderr, "%ld KB more at the peak, %s\n", grown,
                             blue ? "the photo's picture" : "another picture");
                std::fflush(stderr);
                std::_Exit(before > 0 && grown < 16 * 1024 && blue ? 0 : 1);
            },
            testing::ExitedWithCode(0), "the photo's picture");
    }
}

TEST_F(Folder, NoFileIsOpenedToListAFolder)
{
    // Files of no known extension: Qt's own provider reads them to guess their type.
    write(path("notes"), "text");
    // An empty file, also without a known extension; both must end with a type text in the dialog
    // without being read.
    write(path("kmsg"), "");
    // The watch starts after all the writes above, so only opens made from here on are recorded.
    OpenedFiles opened(dir.path());

    FileList list;
    list.resize(640, 480);
    list.show();
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    for (ViewStyle style : {ViewStyle::Details, ViewStyle::Icons, ViewStyle::List}) {
        list.SetViewStyle(style);
        // repaint makes each style paint now, asking for icons and texts, which is where a
        // provider could open files.
        list.CurrentView()->viewport()->repaint();
    }
    QFileDialog dialog(nullptr, "Save");
    SetUpFileDialog(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A non-native dialog in Detail view builds a QFileSystemModel, whose column 2 holds the type
    // text read below.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(dir.path());
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    // The type texts of the two extension-less files appearing show the dialog has fully
    // classified them.
    EXPECT_TRUE(waitFor([&] {
        return !files->index(path("notes"), 2).data().toString().isEmpty()
               && !files->index(path("kmsg"), 2).data().toString().isEmpty();
    }));
    // Late reads get a further 200 ms before the opened names are collected.
    runEvents(200);
    EXPECT_TRUE(opened.Names().isEmpty()) << opened.Names().join(", ").toStdString();
    // The dialog's type for d.zprj equals the program's FileTypeOfName, showing SetUpFileDialog
    // changed where the model gets its types.
    EXPECT_EQ(files->index(path("d.zprj"), 2).data().toString(), FileTypeOfName("d.zprj"));
}

TEST_F(Folder, OnlyTheShownFolderIsWatchedAndOnlyWhileShown)
{
    FileList list;
    list.resize(640, 480);
    int reads = 0;
    QObject::connect(&list, &FileList::folderLoaded, [&] { ++reads; });
    list.SetPath(path("photos"));
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    // Never shown, the list has read its folder but watches nothing.
    EXPECT_EQ(list.WatchedFolders(), QStringList());

    // Files come and go in the folder and above it while the list is hidden: nothing wakes.
    reads = 0;
    {
        // Scoped to this block, so its event filter is removed before the later count starts.
        zv::filebrowser::test::WatcherWakeUps wakeUps;
        for (int i = 0; i < 20; ++i) {
            write(path(QStringLiteral("photos/new%1.tmp").arg(i)), "x");
            write(path(QStringLiteral("up%1.tmp").arg(i)), "x");
            QFile::remove(path(QStringLiteral("up%1.tmp").arg(i)));
        }
        // Two refresh periods give any watcher or refresh timer time to fire; neither a wake-up
        // nor a read may happen.
        runEvents(2 * FolderModel::kRefreshMs);
        EXPECT_EQ(wakeUps.count, 0);
        EXPECT_EQ(reads, 0);
    }

    // Shown, it reads what changed meanwhile and watches its own folder only.
    list.show();
    // Showing installs the watch at once, on the shown folder only, not on its parent.
    EXPECT_EQ(list.WatchedFolders(), QStringList{path("photos")});
    // new19.tmp was written while the list was hidden; seeing it proves the show reads what
    // changed meanwhile.
    EXPECT_TRUE(waitFor([&] { return list.ItemNames().contains("new19.tmp"); }));
    ASSERT_TRUE(list.SelectItem("inner.jpg"));
    write(path("photos/later.jpg"), "x");
    QFile::remove(path("photos/new0.tmp"));
    EXPECT_TRUE(waitFor([&] { return list.ItemNames().contains("later.jpg"); }));
    EXPECT_TRUE(waitFor([&] { return !list.ItemNames().contains("new0.tmp"); }));
    // The rows that stay keep the selection.
    EXPECT_EQ(list.SelectedPath(), path("photos/inner.jpg"));
    // Lets pending reads finish before reads is cleared, so the count below sees only what
    // above.tmp might cause.
    runEvents(2 * FolderModel::kRefreshMs);
    reads = 0;
    write(path("above.tmp"), "x");
    runEvents(2 * FolderModel::kRefreshMs);
    EXPECT_EQ(reads, 0);

    list.hide();
    // Hiding drops the watch straight away.
    EXPECT_EQ(list.WatchedFolders(), QStringList());

    // A list shown before it has a folder watches the folder it gets; a busy folder wakes the
    // thread about once a read, not once a change.
    FileList shown;
    shown.resize(640, 480);
    // Shown before it has a folder; the watch must follow the later SetPath.
    shown.show();
    shown.SetPath(path("photos"));
    ASSERT_TRUE(waitFor([&] { return shown.Loaded(); }));
    EXPECT_EQ(shown.WatchedFolders(), QStringList{path("photos")});
    zv::filebrowser::test::WatcherWakeUps wakeUps;
    // Another program, while the window thread runs its events.
    std::thread busy([&] {
        for (int i = 0; i < 200; ++i) {
            write(path(QStringLiteral("photos/busy%1.tmp").arg(i)), "x");
            QFile::remove(path(QStringLiteral("photos/busy%1.tmp").arg(i)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    runEvents(2 * FolderModel::kRefreshMs);
    busy.join();
    runEvents(2 * FolderModel::kRefreshMs);
    EXPECT_GE(wakeUps.count, 1);
    // At least one wake-up proves the watch is live; at most eight over the four refresh periods
    // and the thread's run show that changes are gathered per read rather than each waking the
    // thread.
    EXPECT_LE(wakeUps.count, 8);
    EXPECT_EQ(shown.WatchedFolders(), QStringList{path("photos")});
    // A read asked for while the watch rests resumes it.
    write(path("photos/one.tmp"), "x");
    // After the change the watch rests, which shows as an empty WatchedFolders; asking for a read
    // of the same path puts the watch back.
    ASSERT_TRUE(waitFor([&] { return shown.WatchedFolders().isEmpty(); }));
    shown.SetPath(path("photos"));
    EXPECT_EQ(shown.WatchedFolders(), QStringList{path("photos")});
}

TEST_F(Folder, TheTreeStartsAtHomeWithPicturesAndDocumentsAndReachesEveryFolder)
{
    const QString home = path("home");
    for (const char* folder : {"home/Pictures/Holidays", "home/Documents", "home/config"})
        QDir(dir.path()).mkpath(folder);
    write(path("home/config/user-dirs.dirs"),
          "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    zv::sys::test::ScopedEnv env;
    // HOME and XDG_CONFIG_HOME point into the temporary folder, whose user-dirs.dirs names
    // Documents and Pictures under that home.
    env.set("HOME", home);
    env.set("XDG_CONFIG_HOME", path("home/config"));

    FolderTree tree;
    const QAbstractItemModel& model = *tree.View()->model();
    QStringList tops;
    for (int row = 0; row < model.rowCount(); ++row)
        tops.append(model.index(row, 0).data().toString());
    // Home comes first, then Pictures and Documents as tops of their own, and the file system root
    // last.
    EXPECT_EQ(tops, QStringList({"home", "Pictures", "Documents", "/"}));

    const struct Case {
        QString folder;
        QString top;
    } cases[] = {
        {path("home/Pictures/Holidays"), "Pictures"},
        {path("home/Documents"), "Documents"},
        {path("home"), "home"},
        {path("photos"), "/"},
    };
    for (const Case& c : cases) {
        // Each folder is found under the nearest top that contains it: Holidays under Pictures
        // rather than home, and photos, outside home, under the root. ToolTipRole carries the
        // folder's full native path.
        tree.SetSelectedFolder(c.folder);
        QModelIndex top = tree.View()->currentIndex();
        ASSERT_TRUE(top.isValid()) << c.folder.toStdString();
        EXPECT_EQ(top.data(Qt::ToolTipRole).toString(), QDir::toNativeSeparators(c.folder));
        while (top.parent().isValid())
            top = top.parent();
        EXPECT_EQ(top.data().toString(), c.top) << c.folder.toStdString();
    }
    // The root's folders come when it is opened, the way there kept.
    const QModelIndex root = model.index(3, 0);
    tree.View()->expand(root);
    QStringList names;
    EXPECT_TRUE(waitFor([&] {
        names.clear();
        for (int row = 0; row < model.rowCount(root); ++row)
            names.append(model.index(row, 0, root).data().toString());
        // proc or usr can only appear from a real read of the root, not from the path added to
        // reach photos.
        return names.contains("proc") || names.contains("usr");
    }));
    // section('/', 1, 1) takes the first component, "tmp" for "/tmp/x"; it must appear exactly
    // once, so the entries added to reach photos were merged with the root's read rather than
    // duplicated.
    EXPECT_EQ(names.count(QFileInfo(dir.path()).absolutePath().section('/', 1, 1)), 1);
}

namespace {

// The default locale as the program sets it: the interface language's.
class InterfaceLocale {
public:
    // before_ is built from the default in force before the body runs, so it holds the previous
    // locale; the destructor restores it even when an ASSERT leaves the test early.
    explicit InterfaceLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~InterfaceLocale() { QLocale::setDefault(before_); }
    InterfaceLocale(const InterfaceLocale&) = delete;
    InterfaceLocale& operator=(const InterfaceLocale&) = delete;

private:
    QLocale before_;
};

// The shown names of column 0 under parent, in the view's model order.
QStringList childrenOf(const QTreeView& view, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(parent); ++row)
        names.append(view.model()->index(row, 0, parent).data().toString());
    return names;
}

// Creates a file or a folder by the bytes of its name.
void makeByBytes(const QString& folder, const QByteArray& name, bool asFolder, const QByteArray& bytes = {})
{
    // The name goes in as raw bytes, reaching the file system without passing through QString's
    // encoding.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    if (asFolder) {
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
        return;
    }
    // O_EXCL makes creation fail if the name already exists; the file gets mode 0600 and holds
    // exactly bytes.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

} // namespace

TEST_F(Folder, TheListAndTheTreeSortNamesWithoutCaseAndNumbersByValue)
{
    const InterfaceLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = path("order");
    for (const char* sub : {"album10", "Album9", "album2"})
        QDir(folder).mkpath(sub);
    const QDateTime now = QDateTime::currentDateTime();
    // Name, size, age in hours.
    const struct File {
        const char* name;
        int size;
        int age;
    } files[] = {{"IMG_10.jpg", 10, 3}, {"IMG_9.jpg", 20, 1}, {"img_2.jpg", 10, 4}, {"Img_1.JPG", 30, 2}};
    for (const File& f : files) {
        QFile out(QDir(folder).filePath(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(f.size, 'x'));
        out.flush();
        // The flush comes first so the buffered bytes are written before the time is set; a write
        // afterwards would move the time back to now.
        out.setFileTime(now.addSecs(-3600 * f.age), QFileDevice::FileModificationTime);
    }
    const QStringList folders = {"album2", "Album9", "album10"};

    FileList list;
    list.OnAddItem = isPhoto;
    list.SetViewStyle(ViewStyle::Details);
    list.SetPath(folder);
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    // Case is ignored and digit runs compare by value: Img_1, img_2, IMG_9, IMG_10, where plain
    // code order would put IMG_10 before IMG_9; folders likewise, album2, Album9, album10.
    EXPECT_EQ(list.ItemNames(), folders + QStringList({"Img_1.JPG", "img_2.jpg", "IMG_9.jpg", "IMG_10.jpg"}));

    FolderTree tree;
    tree.SetSelectedFolder(folder);
    const QModelIndex here = tree.View()->currentIndex();
    ASSERT_TRUE(here.isValid());
    // The tree reads the selected folder's children asynchronously, so this waits until all three
    // are there.
    EXPECT_TRUE(waitFor([&] { return childrenOf(*tree.View(), here).size() == 3; }));
    EXPECT_EQ(childrenOf(*tree.View(), here), folders);

    // Names that differ in case alone are equal to the order, which then takes their
    // characters' codes, capitals first; an order with regard to case puts small letters first.
    const QString cased = path("cased");
    for (const char* sub : {"holidays", "Holidays"})
        QDir(cased).mkpath(sub);
    for (const char* name : {"b.jpg", "B2.jpg", "B.jpg", "a.jpg"})
        write(QDir(cased).filePath(name), "x");
    list.SetPath(cased);
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    // Holidays and holidays tie without case and capitals win; B.jpg and b.jpg tie the same way,
    // and B2.jpg follows both because "b2" extends "b".
    EXPECT_EQ(list.ItemNames(), QStringList({"Holidays", "holidays", "a.jpg", "B.jpg", "b.jpg", "B2.jpg"}));
    tree.SetSelectedFolder(cased);
    const QModelIndex casedHere = tree.View()->currentIndex();
    EXPECT_TRUE(waitFor([&] { return childrenOf(*tree.View(), casedHere).size() == 2; }));
    EXPECT_EQ(childrenOf(*tree.View(), casedHere), QStringList({"Holidays", "holidays"}));
    list.SetPath(folder);
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));

    // The other columns sort by their values, equal values by name, folders first either way.
    auto* details = qobject_cast<QTreeView*>(list.CurrentView());
    ASSERT_NE(details, nullptr);
    // Ascending size puts img_2 before IMG_10 by name at 10 bytes; descending reverses the whole
    // order, ties and folders included, with folders still first. Type is equal for all JPEGs, so
    // names decide. By date, oldest first runs img_2 (4 hours), IMG_10 (3), Img_1 (2), IMG_9 (1).
    const struct Sort {
        FolderModel::Column column;
        Qt::SortOrder order;
        QStringList names;
    } sorts[] = {
        {FolderModel::SizeColumn, Qt::AscendingOrder,
         folders + QStringList({"img_2.jpg", "IMG_10.jpg", "IMG_9.jpg", "Img_1.JPG"})},
        {FolderModel::SizeColumn, Qt::DescendingOrder,
         QStringList({"album10", "Album9", "album2", "Img_1.JPG", "IMG_9.jpg", "IMG_10.jpg", "img_2.jpg"})},
        {FolderModel::TypeColumn, Qt::AscendingOrder,
         folders + QStringList({"Img_1.JPG", "img_2.jpg", "IMG_9.jpg", "IMG_10.jpg"})},
        {FolderModel::DateColumn, Qt::AscendingOrder, {"img_2.jpg", "IMG_10.jpg", "Img_1.JPG", "IMG_9.jpg"}},
        {FolderModel::DateColumn, Qt::DescendingOrder, {"IMG_9.jpg", "Img_1.JPG", "IMG_10.jpg", "img_2.jpg"}},
    };
    for (const Sort& s : sorts) {
        details->sortByColumn(s.column, s.order);
        QStringList names = list.ItemNames();
        const QStringList first = names.mid(0, 3);
        // Whatever the column, the first three rows are the three folders in some order.
        EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), folders.begin(), folders.end())) << s.column;
        // Folders of one time may come in any order by date.
        if (s.column == FolderModel::DateColumn)
            names = names.mid(3);
        EXPECT_EQ(names, s.names) << s.column << " " << s.order;
    }
}

TEST_F(Folder, AChangeOfManyRowsReachesTheViewsAtOnceKeepingSelectionAndScroll)
{
    const InterfaceLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = path("many");
    QDir(folder).mkpath(".");
    const auto file = [&](const QString& stem, int i) {
        return QDir(folder).filePath(stem + QString::number(i) + ".jpg");
    };
    // Files f0 to f299; each holds one byte until the third case.
    for (int i = 0; i < 300; ++i)
        write(file("f", i), "x");

    FileList list;
    list.resize(400, 300);
    list.OnAddItem = isPhoto;
    list.SetViewStyle(ViewStyle::Details);
    list.show();
    list.SetPath(folder);
    ASSERT_TRUE(waitFor([&] { return list.Loaded() && list.ItemNames().size() == 300; }));
    ASSERT_TRUE(list.SelectItem("f150.jpg"));
    QScrollBar& scroll = *list.CurrentView()->verticalScrollBar();
    // A scroll position away from the top, to check that every change keeps it.
    scroll.setValue(40);
    ASSERT_EQ(scroll.value(), 40);

    QAbstractItemModel& shown = *list.CurrentView()->model();
    int rowSignals = 0, layouts = 0;
    // rowSignals counts every finer-grained update (rows removed or inserted, data changed, model
    // reset); each case must bring none of them.
    for (auto signal : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
        QObject::connect(&shown, signal, [&] { ++rowSignals; });
    QObject::connect(&shown, &QAbstractItemModel::dataChanged, [&] { ++rowSignals; });
    QObject::connect(&shown, &QAbstractItemModel::modelReset, [&] { ++rowSignals; });
    QObject::connect(&shown, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });

    const struct Case {
        const char* name;
        std::function<void()> change;
        int rows;
    } cases[] = {
        {"every other file removed",
         [&] {
             for (int i = 1; i < 300; i += 2)
                 QFile::remove(file("f", i));
         },
         150},
        {"as many added between them",
         [&] {
             for (int i = 1; i < 300; i += 2)
                 write(file("f", i), "x");
         },
         300},
        // A change of a file's contents is read when the list is shown again.
        {"every file changed",
         [&] {
             for (int i = 0; i < 300; ++i)
                 write(file("f", i), "longer");
             list.hide();
             list.show();
         },
         300},
    };
    for (const Case& c : cases) {
        rowSignals = layouts = 0;
        c.change();
        // Waits for the layout change, then runs two refresh periods more to catch any signal that
        // comes late.
        EXPECT_TRUE(waitFor([&] { return layouts > 0; })) << c.name;
        runEvents(2 * FolderModel::kRefreshMs);
        EXPECT_EQ(list.ItemNames().size(), c.rows) << c.name;
        // Order by number keeps row 100 predictable: with the odd files gone the rows are f0, f2,
        // f4 and on, so row 100 is f200; with all 300 back, row 100 is f100.
        EXPECT_EQ(list.ItemNames().value(100), c.rows == 150 ? "f200.jpg" : "f100.jpg") << c.name;
        EXPECT_EQ(rowSignals, 0) << c.name;
        // Exactly one layoutChanged per case: the whole change reaches the views in one step.
        EXPECT_EQ(layouts, 1) << c.name;
        EXPECT_EQ(list.SelectedPath(), file("f", 150)) << c.name;
        EXPECT_EQ(scroll.value(), 40) << c.name;
    }
    const QModelIndex changed = shown.index(list.ItemNames().indexOf("f7.jpg"), FolderModel::SizeColumn);
    // Every file now holds "longer", six bytes, so the size column of f7 shows English formatting
    // of 6 bytes.
    EXPECT_EQ(changed.data().toString(), QLocale().formattedDataSize(6));
}

TEST_F(Folder, NamesThatAreNotUtf8AreShownGreyedAndCounted)
{
    // Windows-1253 names: "Φωτο.jpg", two of two Greek letters that show alike, a folder
    // "Αλμπουμ", and a text file that the photo filter leaves out.
    const QByteArray photo = "\xD6\xF9\xF4\xEF.jpg", alpha = "\xC1\xE2.jpg", gamma = "\xC3\xE4.jpg",
                     album = "\xC1\xEB\xEC\xF0\xEF\xF5\xEC", text = "\xD3\xE7.txt";
    const QString folder = path("greek");
    QDir(folder).mkpath(".");
    // Qt's own removal cannot reach these names.
    const auto removeByBytes = qScopeGuard([&] {
        for (const QByteArray& name : {photo, alpha, gamma, text})
            ::unlink((QFile::encodeName(folder) + '/' + name).constData());
        ::rmdir((QFile::encodeName(folder) + '/' + album).constData());
    });
    // All get JPEG contents, the text file too, so only the names decide what is listed and
    // counted.
    for (const QByteArray& name : {photo, alpha, gamma, text})
        makeByBytes(folder, name, false, zv::imaging::encodeJpeg(picture(32, 32)));
    makeByBytes(folder, album, true);
    write(QDir(folder).filePath("plain.jpg"), zv::imaging::encodeJpeg(picture(32, 32)));
    // What a name shows: one replacement mark per byte that is not UTF-8.
    const auto shown = [](const QByteArray& name) { return QString::fromUtf8(name); };
    // Guards the premise of the counts below, which would check nothing if the names decoded as
    // UTF-8.
    ASSERT_TRUE(shown(photo).startsWith(QString(4, QChar::ReplacementCharacter)));

    FileList list;
    list.resize(640, 480);
    list.OnAddItem = isPhoto;
    list.show();
    list.SetPath(folder);
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    const QStringList names = list.ItemNames();
    EXPECT_EQ(names.value(0), shown(album));
    // alpha and gamma show alike once decoded, so the same shown name appears twice.
    EXPECT_EQ(names.count(shown(alpha)), 2) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(shown(photo)));
    EXPECT_TRUE(names.contains("plain.jpg"));
    EXPECT_EQ(names.size(), 5);
    // Five rows: the folder, three photos with undecodable names and plain.jpg. The text file is
    // filtered out and not counted, so the count is 4, not 5.
    EXPECT_EQ(list.UnopenableItems(), 4);
    const auto* notice = list.findChild<QLabel*>("unopenable");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "Entries that cannot be opened because their names are not UTF-8: 4");

    // They cannot be chosen, and no path is made of them for a thumbnail.
    const QAbstractItemModel& model = *list.CurrentView()->model();
    // Only plain.jpg may be selected or enabled; every undecodable row is neither.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const bool openable = index.data().toString() == "plain.jpg";
        EXPECT_EQ(bool(model.flags(index) & Qt::ItemIsSelectable), openable) << row;
        EXPECT_EQ(bool(model.flags(index) & Qt::ItemIsEnabled), openable) << row;
    }
    // An entry that cannot be opened still has a size text in row 1's size column.
    EXPECT_FALSE(model.index(1, FolderModel::SizeColumn).data().toString().isEmpty());
    EXPECT_FALSE(list.SelectItem(shown(photo)));
    list.SetViewStyle(ViewStyle::Thumbnails);
    list.CurrentView()->viewport()->repaint();
    EXPECT_TRUE(waitFor([&] {
        return list.Thumbnails().StateOf(QDir(folder).filePath("plain.jpg")) == ThumbnailLoader::State::Ready;
    }));
    // Unknown means the loader was never asked for that path, while plain.jpg in the same folder
    // became Ready.
    EXPECT_EQ(list.Thumbnails().StateOf(QDir(folder).filePath(shown(photo))), ThumbnailLoader::State::Unknown);

    // The tree lists the folders that can be opened; a folder without such names says nothing.
    FolderTree tree;
    tree.SetSelectedFolder(folder);
    const QModelIndex here = tree.View()->currentIndex();
    ASSERT_TRUE(here.isValid());
    // The folder's only sub-folder has an undecodable name, so the tree ends with no children
    // under it.
    EXPECT_TRUE(waitFor([&] { return !tree.View()->model()->hasChildren(here); }));
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    EXPECT_EQ(list.UnopenableItems(), 0);
    // Moving to a folder with only decodable names resets the count and hides the notice.
    EXPECT_FALSE(notice->isVisible());
}

// Another program deletes the selected entry: the nearest entry of its kind is selected in
// its place, the next one first, and the list says so; with none of its kind left the
// selection is emptied, and the list says that. Alone the deletion reaches the views as a
// row removed, among many changes as one layout change.
TEST_F(Folder, ADeletedSelectionGivesWayToTheNearestEntryOfItsKind)
{
    const struct Case {
        const char* name;
        QStringList files;
        const char* selected;
        int others; // other files added meanwhile, which the filter leaves out
        const char* event;
    } cases[] = {
        {"the next photo", {"a.jpg", "b.jpg", "c.jpg"}, "b.jpg", 0, "select c.jpg"},
        {"the last photo", {"a.jpg", "b.jpg", "c.jpg"}, "c.jpg", 0, "select b.jpg"},
        {"the only photo", {"a.jpg"}, "a.jpg", 0, "deselect "},
        {"the next photo among many changes", {"a.jpg", "b.jpg", "c.jpg"}, "b.jpg", 20, "select c.jpg"},
        {"the only photo among many changes", {"a.jpg"}, "a.jpg", 20, "deselect "},
    };
    for (const Case& c : cases) {
        const QString folder = path(c.name);
        // Each case gets its own folder named after it, with a sub-folder so an entry of another
        // kind is always there to be passed over.
        QDir(folder).mkpath("sub");
        for (const QString& name : c.files)
            write(QDir(folder).filePath(name), "x");
        FileList list;
        list.resize(400, 300);
        list.OnAddItem = isPhoto;
        list.show();
        list.SetPath(folder);
        ASSERT_TRUE(waitFor([&] { return list.Loaded(); })) << c.name;
        ASSERT_TRUE(list.SelectItem(c.selected)) << c.name;
        QStringList events;
        // Hooked after the selection is made, so only the replacement's event is recorded.
        list.OnSelectItem = [&](const QString& p, bool on) {
            events.append(QString(on ? "select " : "deselect ") + QFileInfo(p).fileName());
        };
        // Twenty text files that the filter drops, arriving with the deletion so many entries
        // change in one read.
        for (int i = 0; i < c.others; ++i)
            write(QDir(folder).filePath(QStringLiteral("other%1.txt").arg(i)), "x");
        QFile::remove(QDir(folder).filePath(c.selected));
        EXPECT_TRUE(waitFor([&] { return !list.ItemNames().contains(c.selected); })) << c.name;
        EXPECT_EQ(events, QStringList{c.event}) << c.name;
        // The word after the space: a file name, or empty for "deselect ", in which case no path
        // may be selected.
        const QString chosen = QString(c.event).section(' ', 1);
        EXPECT_EQ(list.SelectedPath(), chosen.isEmpty() ? QString() : QDir(folder).filePath(chosen)) << c.name;
    }
}

// A folder replaced by a file of its name, and a file by a folder, are asked of the filter
// again: folders are always listed, the text file is not.
TEST_F(Folder, AnEntryThatChangesKindIsFilteredAgain)
{
    // Once with the kind changes alone, once with twenty filtered-out files arriving alongside.
    for (const int others : {0, 20}) {
        const QString folder = path(QStringLiteral("kinds%1").arg(others));
        QDir(folder).mkpath("notes");
        write(QDir(folder).filePath("shots"), "text");
        write(QDir(folder).filePath("a.jpg"), "x");
        FileList list;
        list.resize(400, 300);
        list.OnAddItem = isPhoto;
        list.show();
        list.SetPath(folder);
        ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
        ASSERT_EQ(list.ItemNames(), QStringList({"notes", "a.jpg"}));
        for (int i = 0; i < others; ++i)
            write(QDir(folder).filePath(QStringLiteral("other%1.txt").arg(i)), "x");
        // notes turns from folder to text file, which isPhoto rejects, and shots from text file to
        // folder, which is listed regardless; a.jpg stays.
        ASSERT_TRUE(QDir(folder).rmdir("notes"));
        write(QDir(folder).filePath("notes"), "text");
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath("shots")));
        ASSERT_TRUE(QDir(folder).mkdir("shots"));
        EXPECT_TRUE(waitFor([&] {
            return list.ItemNames() == QStringList({"shots", "a.jpg"});
        })) << others
            << ": " << list.ItemNames().join(", ").toStdString();
    }
}

// A few entries that came, changed or went reach the views as rows inserted, changed, moved
// or removed, never as a layout change, and the rows that stay keep their thumbnails.
TEST_F(Folder, AFewChangesReachTheViewsAsRowsAndKeepTheOtherThumbnails)
{
    FileList list;
    list.resize(640, 480);
    list.OnAddItem = isPhoto;
    list.SetViewStyle(ViewStyle::Thumbnails);
    list.show();
    list.SetPath(dir.path());
    ASSERT_TRUE(waitFor([&] { return list.Loaded(); }));
    QAbstractItemModel& shown = *list.CurrentView()->model();
    // Files by size: the hostile e.jpg, then b.jpeg, then a.JPG.
    shown.sort(FolderModel::SizeColumn);
    // e.jpg holds a 16 x 16 image, so it is the smallest file and comes before b.jpeg and a.JPG.
    ASSERT_EQ(list.ItemNames(), QStringList({"photos", "z.zprj", "e.jpg", "b.jpeg", "a.JPG"}));
    const auto pixmapOf = [&](const QString& name) {
        return shown.index(int(list.ItemNames().indexOf(name)), 0).data(Qt::DecorationRole).value<QPixmap>();
    };
    list.CurrentView()->viewport()->repaint();
    ASSERT_TRUE(waitFor([&] { return list.Thumbnails().StateOf(path("a.JPG")) == ThumbnailLoader::State::Ready; }));
    // The pixmap's cache key identifies this exact thumbnail, so a later match shows it was kept
    // rather than decoded again.
    const qint64 thumbnail = pixmapOf("a.JPG").cacheKey();
    ASSERT_EQ(pixmapOf("a.JPG").size(), QSize(96, 72));
    // The selected row is the one that moves in the last case, so its selection has to follow the
    // move.
    ASSERT_TRUE(list.SelectItem("e.jpg"));

    std::map<QString, int> seen;
    QObject::connect(&shown, &QAbstractItemModel::rowsInserted, [&] { ++seen["inserted"]; });
    QObject::connect(&shown, &QAbstractItemModel::rowsRemoved, [&] { ++seen["removed"]; });
    QObject::connect(&shown, &QAbstractItemModel::rowsMoved, [&] { ++seen["moved"]; });
    QObject::connect(&shown, &QAbstractItemModel::layoutChanged, [&] { ++seen["layout"]; });
    QObject::connect(&shown, &QAbstractItemModel::modelReset, [&] { ++seen["reset"]; });
    // A thumbnail's arrival changes its decoration alone.
    QObject::connect(&shown, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         // Decoration-only changes are not counted as "changed".
                         if (roles != QList<int>{Qt::DecorationRole})
                             ++seen["changed"];
                     });
    // The current bytes of b.jpeg, rewritten later so its size, and thus its row, stay put while
    // the time changes.
    const QByteArray bJpeg = [&] {
        QFile f(path("b.jpeg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const struct Case {
        const char* name;
        std::function<void()> change;
        const char* signal;
        QStringList files;
    } cases[] = {
        {"a photo came", [&] { write(path("new.jpg"), "x"); }, "inserted", {"new.jpg", "e.jpg", "b.jpeg", "a.JPG"}},
        {"a photo went", [&] { QFile::remove(path("new.jpg")); }, "removed", {"e.jpg", "b.jpeg", "a.JPG"}},
        // A change of a file's contents is read when the list is shown again.
        {"a photo changed in its place",
         [&] {
             write(path("b.jpeg"), bJpeg);
             QFile(path("b.jpeg"))
                 .setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
             list.hide();
             list.show();
         },
         "changed",
         {"e.jpg", "b.jpeg", "a.JPG"}},
        {"the selected photo grew past the others",
         [&] {
             // 1 << 20 is 1,048,576 bytes, larger than a.JPG, so e.jpg moves to the end as one row
             // move.
             write(path("e.jpg"), QByteArray(1 << 20, 'x'));
             list.hide();
             list.show();
         },
         "moved",
         {"b.jpeg", "a.JPG", "e.jpg"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        c.change();
        EXPECT_TRUE(waitFor([&] { return seen[c.signal] > 0; })) << c.name;
        runEvents(2 * FolderModel::kRefreshMs);
        EXPECT_EQ(list.ItemNames(), QStringList({"photos", "z.zprj"}) + c.files) << c.name;
        EXPECT_EQ(seen[c.signal], 1) << c.name;
        EXPECT_EQ(seen["layout"] + seen["reset"], 0) << c.name;
        // a.JPG's thumbnail survives every case untouched.
        EXPECT_EQ(pixmapOf("a.JPG").cacheKey(), thumbnail) << c.name;
        EXPECT_EQ(list.SelectedPath(), path("e.jpg")) << c.name;
    }
}

// The tree shows the folders made and removed while the program runs, under the top folder
// too, which it had read before: as the list of that folder reads them, and when a folder
// is opened again.
TEST_F(Folder, TheTreeReadsAFolderAgainForWhatCameAndWent)
{
    const QString home = path("home");
    for (const char* folder : {"home/Pictures", "home/config"})
        QDir(dir.path()).mkpath(folder);
    // Only Pictures is named, so it becomes a top of the tree of its own.
    write(path("home/config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    zv::sys::test::ScopedEnv env;
    env.set("HOME", home);
    env.set("XDG_CONFIG_HOME", path("home/config"));
    const QString pictures = path("home/Pictures");

    FileList list;
    list.resize(400, 300);
    FolderTree tree;
    BrowserLink link;
    link.SetList(&list);
    link.SetTree(&tree);
    list.show();
    list.SetPath(pictures);
    // The current item is the Pictures top itself, as the parentless check below confirms.
    const QModelIndex top = tree.View()->currentIndex();
    ASSERT_TRUE(top.isValid());
    ASSERT_FALSE(top.parent().isValid());
    const QAbstractItemModel& model = *tree.View()->model();
    // Pictures starts with no sub-folders, so the top has no children.
    ASSERT_TRUE(waitFor([&] { return list.Loaded() && !model.hasChildren(top); }));

    // The new folder reaches the tree through the linked list's read of Pictures.
    QDir(pictures).mkpath("Holidays");
    EXPECT_TRUE(waitFor([&] { return childrenOf(*tree.View(), top) == QStringList{"Holidays"}; }))
        << childrenOf(*tree.View(), top).join(", ").toStdString();
    EXPECT_TRUE(model.hasChildren(top));

    // Hidden, the list reads nothing; the tree reads the folder when it is opened again.
    list.hide();
    // Hidden, the list reads nothing, so only reopening the collapsed top can make the tree see
    // Holidays gone and Trips made.
    tree.View()->collapse(top);
    QDir(pictures).rmdir("Holidays");
    QDir(pictures).mkpath("Trips");
    tree.View()->expand(top);
    EXPECT_TRUE(waitFor([&] { return childrenOf(*tree.View(), top) == QStringList{"Trips"}; }))
        << childrenOf(*tree.View(), top).join(", ").toStdString();
}
