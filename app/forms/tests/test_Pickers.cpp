/*
 * Tests the two file pickers of the work area form: the photo picker (JamShellList1,
 * JamShellTree1, Edit1, Edit2) and the project picker (JamShellList2, JamShellTree2, Edit3,
 * Edit4). The Pickers fixture builds a temporary home with an XDG user-dirs file and points HOME
 * and XDG_CONFIG_HOME at it, so Pictures and Documents resolve there. create then sets the
 * projects folder name, and builds and shows the form. The tests cover each list's filter, the
 * path edits that follow selection, view style buttons, folder watching only while a picker is
 * shown, the trees' roots, deleted photos and the toolbox Open dialog's start folder.
 */
#include "FormsTestSupport.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/WorkAreaControls.h"
#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/FolderTree.h"
#include "platform/filebrowser/tests/WatcherWakeUps.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/system/tests/TestSupport.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

namespace {

using zv::app::test::ProgramFolder;
using zv::filebrowser::FileList;
using zv::filebrowser::ViewStyle;
namespace mouse = zv::ui::test_support;

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // Pumps events in 20 ms slices for at most 10 s; the last call checks again, so a condition
    // met during the final slice still counts.
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT in a void helper only returns from the helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A home folder with the user's pictures and documents: "Pictures" holds "a.JPG", "b.jpeg",
// "c.png", "d.zprj" and the folders "Holidays" and "old.zprj"; "Documents/Zepra Projects"
// holds "x.zprj" and the folder "sub".
class Pickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir h(home.path());
        for (const char* folder : {"config", "Pictures/Holidays", "Pictures/old.zprj", "Documents/Zepra Projects/sub"})
            h.mkpath(folder);
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        write(pictures("a.JPG"), zv::imaging::encodeJpeg(photo));
        write(pictures("b.jpeg"), zv::imaging::encodeJpeg(photo));
        // c.png holds three bytes, not an image; the photo list is expected to leave it out.
        write(pictures("c.png"), "png");
        // The project files carry a short header text; only the project picker lists them.
        write(pictures("d.zprj"), "QBT2009");
        write(projects("x.zprj"), "QBT2009");
        write(home.filePath("config/user-dirs.dirs"),
              "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
        // Set after the files exist and before any form is made in create.
        env.set("HOME", home.path());
        env.set("XDG_CONFIG_HOME", home.filePath("config"));
    }
    // ProjectsFolderName is shared state; clearing it keeps one test's name from reaching the
    // next.
    void TearDown() override { zv::app::ProjectsFolderName().clear(); }

    void create(const QString& projectsFolderName = QStringLiteral("Zepra Projects"))
    {
        // Must be set before the form is created, since the projects page takes its folder from
        // it.
        zv::app::ProjectsFolderName() = projectsFolderName;
        work = std::make_unique<TfrmImage>();
        work->resize(1000, 700);
        work->FormCreate();
        work->show();
    }
    QString pictures(const QString& name = {}) const { return QDir::cleanPath(home.filePath("Pictures/" + name)); }
    QString projects(const QString& name = {}) const
    {
        return QDir::cleanPath(home.filePath("Documents/Zepra Projects/" + name));
    }
    static QStringList listed(FileList& list)
    {
        // Waits for loading first; a list that never loads yields whatever names it has after 10
        // s.
        waitFor([&] { return list.Loaded(); });
        return list.ItemNames();
    }

    QTemporaryDir home;
    zv::sys::test::ScopedEnv env;
    ProgramFolder folder{true, {}};
    // Declared last, so the form is destroyed before the folder, the environment and the home.
    std::unique_ptr<TfrmImage> work;
};

} // namespace

TEST_F(Pickers, EachPageListsFoldersAndItsOwnFiles)
{
    create();
    EXPECT_EQ(work->JamShellList1->Path(), pictures());
    // Folders come first, then files; only the jpeg photos are listed, while old.zprj appears as a
    // folder.
    EXPECT_EQ(listed(*work->JamShellList1), QStringList({"Holidays", "old.zprj", "a.JPG", "b.jpeg"}));
    EXPECT_EQ(work->Edit1->text(), pictures());
    EXPECT_EQ(work->JamShellList2->Path(), projects());
    EXPECT_EQ(listed(*work->JamShellList2), QStringList({"sub", "x.zprj"}));
    EXPECT_EQ(work->Edit3->text(), projects());
    EXPECT_EQ(work->sPrjD->InitialDir, projects());

    work->JamShellList2->SetPath(pictures());
    // The project picker in Pictures shows the folders and only d.zprj, and Edit3 follows the new
    // path.
    EXPECT_EQ(listed(*work->JamShellList2), QStringList({"Holidays", "old.zprj", "d.zprj"}));
    EXPECT_EQ(work->Edit3->text(), pictures());
}

TEST_F(Pickers, WithoutTheProjectsFolderTheDocumentsFolderIsUsed)
{
    // A projects folder name that does not exist makes Documents the fallback for both the list
    // and the save dialog.
    create(QStringLiteral("Missing"));
    EXPECT_EQ(work->JamShellList2->Path(), QDir::cleanPath(home.filePath("Documents")));
    EXPECT_EQ(work->sPrjD->InitialDir, QDir::cleanPath(home.filePath("Documents")));
}

TEST_F(Pickers, ASelectionFillsThePathAndADoubleClickLoadsAsOkDoes)
{
    create();
    work->StartAltus();
    work->btnSelectNewProjectClick();
    ASSERT_EQ(work->opWorkArea->ActivePage(), work->opNewProject);
    EXPECT_EQ(work->JamShellTree1->SelectedFolder(), pictures());
    FileList& photos = *work->JamShellList1;
    listed(photos);

    ASSERT_TRUE(photos.SelectItem("a.JPG"));
    EXPECT_EQ(work->Edit2->text(), pictures("a.JPG"));
    // A folder is no file: the path stays; leaving the folder empties it.
    ASSERT_TRUE(photos.SelectItem("Holidays"));
    EXPECT_EQ(work->Edit2->text(), pictures("a.JPG"));
    photos.SetPath(pictures("Holidays"));
    EXPECT_EQ(work->Edit2->text(), "");
    photos.SetPath(pictures());
    listed(photos);

    ASSERT_TRUE(work->JamShellList2->SelectItem("x.zprj"));
    EXPECT_EQ(work->Edit4->text(), projects("x.zprj"));

    // A double-click on a photo selects it and starts the new project with it.
    QAbstractItemView* view = photos.CurrentView();
    // Finds the b.jpeg row under the view's root, since the view may order rows differently from
    // the names.
    QModelIndex b;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        if (view->model()->index(row, 0, view->rootIndex()).data().toString() == "b.jpeg")
            b = view->model()->index(row, 0, view->rootIndex());
    ASSERT_TRUE(b.isValid());
    const QPoint at = view->visualRect(b).center();
    // Press, release, double-click, release follows the event order of a real double click.
    mouse::press(*view->viewport(), Qt::LeftButton, at);
    mouse::release(*view->viewport(), Qt::LeftButton, at);
    mouse::doubleClick(*view->viewport(), Qt::LeftButton, at);
    mouse::release(*view->viewport(), Qt::LeftButton, at);
    EXPECT_EQ(work->Edit2->text(), pictures("b.jpeg"));
    EXPECT_EQ(work->opWorkArea->ActivePage(), work->opProjectWorkArea);
    // The new project gets its default Greek title.
    EXPECT_EQ(work->ProjectTitle, QString::fromUtf8("Νέο ZEPRA Viewer έργο"));
}

TEST_F(Pickers, ViewStyleButtonsActOnTheListOfTheirTag)
{
    create();
    EXPECT_EQ(work->JamShellList1->Style(), ViewStyle::Details);
    EXPECT_EQ(work->JamShellList2->Style(), ViewStyle::Details);
    struct Case {
        QRadioButton* radio;
        ViewStyle photos, projects;
    } const cases[] = {
        {work->RadioButton8, ViewStyle::Thumbnails, ViewStyle::Details},
        {work->RadioButton1, ViewStyle::Thumbnails, ViewStyle::Icons},
        {work->RadioButton6, ViewStyle::List, ViewStyle::Icons},
        {work->RadioButton5, ViewStyle::Icons, ViewStyle::Icons},
        {work->RadioButton4, ViewStyle::Icons, ViewStyle::Details},
        {work->RadioButton3, ViewStyle::Icons, ViewStyle::List},
        {work->RadioButton2, ViewStyle::Details, ViewStyle::List},
    };
    for (const Case& c : cases) {
        c.radio->click();
        EXPECT_EQ(work->JamShellList1->Style(), c.photos) << c.radio->objectName().toStdString();
        EXPECT_EQ(work->JamShellList2->Style(), c.projects) << c.radio->objectName().toStdString();
    }
}

TEST_F(Pickers, HiddenPickersWatchNothingAndAShownOneOnlyItsFolder)
{
    create();
    work->StartAltus();
    listed(*work->JamShellList1);
    listed(*work->JamShellList2);
    // After StartAltus both pickers are hidden and, even once loaded, watch no folder.
    for (FileList* list : {work->JamShellList1, work->JamShellList2})
        EXPECT_EQ(list->WatchedFolders(), QStringList());

    // Other programs' files come and go in the home folder, the pictures and the projects.
    const auto busy = [&] {
        zv::filebrowser::test::WatcherWakeUps wakeUps;
        for (int i = 0; i < 30; ++i)
            for (const QString& folder :
                 {home.path(), pictures(), projects(), QDir::cleanPath(home.filePath("Documents"))}) {
                const QString file = QDir(folder).filePath(QStringLiteral(".tmp%1").arg(i));
                write(file, "x");
                QFile::remove(file);
            }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return wakeUps.count;
    };
    EXPECT_EQ(busy(), 0);

    work->btnSelectNewProjectClick();
    // Showing the new project page makes only the photo list watch, and only the pictures folder.
    EXPECT_EQ(work->JamShellList1->WatchedFolders(), QStringList{pictures()});
    EXPECT_EQ(work->JamShellList2->WatchedFolders(), QStringList());
    write(pictures("new.jpg"), zv::imaging::encodeJpeg(QImage(8, 8, QImage::Format_RGB32)));
    // The new file must reach the list through the watch, with no manual refresh.
    EXPECT_TRUE(waitFor([&] { return work->JamShellList1->ItemNames().contains("new.jpg"); }));

    work->StartAltus();
    // StartAltus hides the picker again and its watch is dropped.
    EXPECT_EQ(work->JamShellList1->WatchedFolders(), QStringList());
    EXPECT_EQ(busy(), 0);
}

TEST_F(Pickers, TheTreesStartAtHomeWithPicturesAndDocuments)
{
    create();
    for (auto* tree : {work->JamShellTree1, work->JamShellTree2}) {
        const QAbstractItemModel& model = *tree->View()->model();
        QStringList tops;
        for (int row = 0; row < model.rowCount(); ++row)
            tops.append(model.index(row, 0).data(Qt::ToolTipRole).toString());
        // Roots in order: home, pictures, documents, then the file system root.
        EXPECT_EQ(tops, QStringList({QDir::toNativeSeparators(QDir::cleanPath(home.path())),
                                     QDir::toNativeSeparators(pictures()),
                                     QDir::toNativeSeparators(QDir::cleanPath(home.filePath("Documents"))), "/"}));
    }
    work->StartAltus();
    work->btnSelectOpenMyProjectsClick();
    QModelIndex top = work->JamShellTree2->View()->currentIndex();
    ASSERT_TRUE(top.isValid());
    // Climbs to the top-level ancestor of the current folder, which on the open-projects page must
    // be Documents.
    while (top.parent().isValid())
        top = top.parent();
    EXPECT_EQ(top.data(Qt::ToolTipRole).toString(),
              QDir::toNativeSeparators(QDir::cleanPath(home.filePath("Documents"))));
}

// Another program deletes the chosen photo: the next photo is chosen in its place and its
// path written; with no photo left the path is emptied.
TEST_F(Pickers, ADeletedPhotoGivesWayToTheNextAndThePathFollows)
{
    create();
    work->StartAltus();
    work->btnSelectNewProjectClick();
    FileList& photos = *work->JamShellList1;
    listed(photos);
    ASSERT_TRUE(photos.SelectItem("a.JPG"));
    ASSERT_EQ(work->Edit2->text(), pictures("a.JPG"));
    QFile::remove(pictures("a.JPG"));
    // Removing the selected file moves the selection to the next photo, b.jpeg, and Edit2 follows.
    EXPECT_TRUE(waitFor([&] { return work->Edit2->text() == pictures("b.jpeg"); }))
        << work->Edit2->text().toStdString();
    QFile::remove(pictures("b.jpeg"));
    // With no photo left, both the path edit and the selected path are empty.
    EXPECT_TRUE(waitFor([&] { return work->Edit2->text().isEmpty(); })) << work->Edit2->text().toStdString();
    EXPECT_EQ(photos.SelectedPath(), QString());
}

// The toolbox's Open starts in the photo picker's folder, the pictures folder at first.
TEST_F(Pickers, TheToolboxOpenStartsWhereThePhotoPickerIs)
{
    create();
    QStringList starts;
    // Every file dialog is answered with no choice, and its InitialDir is recorded.
    const zv::app::ScopedFileDialogAnswers cancelled([&](const zv::app::TFileDialog& dialog) {
        starts.append(dialog.InitialDir);
        return std::optional<QString>();
    });
    work->frameToolBox1->FileOpen->trigger();
    // Moving the photo picker changes where the next Open starts.
    work->JamShellList1->SetPath(pictures("Holidays"));
    work->frameToolBox1->FileOpen->trigger();
    EXPECT_EQ(starts, QStringList({pictures(), pictures("Holidays")}));
}
