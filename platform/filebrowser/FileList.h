#pragma once
// The file list of the browser: one folder's sub-folders and files in one of four view
// styles (large icons, list, details, thumbnails). The folder is read in the background
// and thumbnails are decoded on worker threads, so the window never waits for the disk or
// the decoder; a thumbnail appears as soon as it is ready. The folder is watched only while
// the list is shown, and read again when it is shown.
//
// Folders are always listed; a file is listed when the accept filter (OnAddItem) takes it.
// Double-click or Enter on a folder opens it; on a file it asks OnBeforeShellCommand with
// the command "default", which may take it over; otherwise the desktop opens the file.

#include "platform/filebrowser/FolderModels.h"
#include "platform/filebrowser/Thumbnails.h"

#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLabel;
class QListView;
class QModelIndex;
class QStackedWidget;
class QTreeView;

namespace zv::filebrowser {

class FileListModel;
class FolderModel;

enum class ViewStyle { Icons, List, Details, Thumbnails };

class FileList : public QWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    ~FileList() override;

    // The folder shown; setting it shows the folder and raises OnPathChanged.
    QString Path() const { return path_; }
    void SetPath(const QString& folder);
    // Opens the folder above the current one.
    void GoUp();

    ViewStyle Style() const { return style_; }
    void SetViewStyle(ViewStyle style);

    // The titles of the details columns: name, size, type, date modified.
    void SetColumnTitles(const QStringList& titles);

    // The filter of files (folders are always listed); applied again on the next SetPath or
    // Refilter.
    std::function<bool(const QFileInfo& file)> OnAddItem;
    void Refilter();

    // The current folder changed.
    std::function<void(const QString& folder)> OnPathChanged;
    // An item was selected (its full path) or the selection was emptied (selected false).
    std::function<void(const QString& path, bool selected)> OnSelectItem;
    // Before a shell command runs on a file: clear proceed to run something else instead.
    std::function<void(const QString& command, const QString& path, bool& proceed)> OnBeforeShellCommand;
    // Runs the desktop's default command on a file (the shell's opener unless replaced).
    std::function<void(const QString& path)> RunDefaultCommand;

    // The items now listed, in the order shown (tests and the benchmark).
    QStringList ItemNames() const;
    // The full path of the selected item; empty when none.
    QString SelectedPath() const;
    // Selects the item of that name in the current folder, as a click would.
    bool SelectItem(const QString& name);
    // Acts on an item as a double-click would.
    void ActivateItem(const QString& name);
    // Whether the current folder has been read.
    bool Loaded() const;
    // The entries listed whose names are not valid UTF-8: shown with replacement marks and
    // greyed, they cannot be opened, and a line under the list says how many there are.
    int UnopenableItems() const;
    // The folders watched for changes now: the current one while the list is shown.
    QStringList WatchedFolders() const;
    // The view that shows the current style.
    QAbstractItemView* CurrentView() const;
    ThumbnailLoader& Thumbnails() { return *thumbnails_; }

signals:
    // The current folder has been read.
    void folderLoaded();
    // A read of the current folder found sub-folders that came, went or changed.
    void subfoldersChanged();
    // The current folder changed (before OnPathChanged runs).
    void pathChanged(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void activate(const QModelIndex& index);
    void selectionChanged();
    // The selected row is about to go: the nearest row of its kind is selected instead, or
    // none, and OnSelectItem says so.
    void rowsGoing(int first, int last);
    void selectInstead(int after, int before, bool folder);
    void applyStyle();
    QModelIndex indexOf(const QString& name) const;
    void sizeColumns();
    void showUnopenable();

    FolderModel* files_ = nullptr;
    FileListModel* model_ = nullptr;
    ThumbnailLoader* thumbnails_ = nullptr;
    QListView* listView_ = nullptr;
    QTreeView* detailsView_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QLabel* unopenable_ = nullptr;
    QString path_;
    ViewStyle style_ = ViewStyle::Details;
    QString selected_;
    // The selected entry while a layout changes.
    std::optional<FolderEntry> held_;
};

} // namespace zv::filebrowser
