#pragma once
// What the browser shows of the file system, read on a worker thread: one folder's entries
// for the file list, and the folder tree from the home folder. Nothing here opens a file:
// types come from names, sizes and times from one stat per entry on the worker, so a
// special file (a FIFO, /proc/kmsg) is never read and the window thread only applies the
// rows that changed. A folder is watched only while its list says it is shown.
//
// Names are read as bytes. A name that is not valid UTF-8 (one copied from an older system
// in its own code page) has no QString that Qt's file functions turn back into its bytes, so
// no path the program passes on can open it: such an entry is listed with replacement marks
// and marked as one that cannot be opened, never left out without a word.

#include <QAbstractFileIconProvider>
#include <QAbstractItemModel>
#include <QByteArray>
#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QFileDialog;
class QFileSystemWatcher;

namespace zv::filebrowser {

struct FolderEntry {
    QString name;
    bool folder = false;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    // What the details columns show, made on the worker.
    QString sizeText, typeText, dateText;
    // The name's and the type's collation keys in NameOrder, made on the worker too: a sort
    // compares them without a locale-aware comparison per pair on the window thread.
    std::optional<QCollatorSortKey> nameKey, typeKey;
    // The name's own bytes when they are not valid UTF-8 (name shows them with replacement
    // marks); empty for every name that a path can open.
    QByteArray badBytes;

    bool Openable() const { return badBytes.isEmpty(); }
};

// The order of names in the browser, the same for the file list and the folder tree: as
// the interface language sorts its letters, without regard to case, and runs of digits by
// their value ("img_2", "IMG_9", "IMG_10").
QCollator NameOrder();

// The sub-folders and files of a folder, hidden and special files left out, none opened;
// with foldersOnly, the sub-folders that can be opened.
std::vector<FolderEntry> ReadFolder(const QString& folder, bool foldersOnly);

// The type of a file as the desktop names it, from its name alone.
QString FileTypeOfName(const QString& name);

// Sets a file dialog up as the program shows them, Qt's own dialog rather than the desktop's:
// - it lists folders without opening their files: Qt's own icon provider reads the start of
//   every file of unknown extension to guess its type, which blocks the window thread on a
//   special file such as /proc/kmsg;
// - sizes and dates are written in the interface language, as the file list writes them:
//   Qt's file model writes them in the system's locale;
// - the size, type and date columns are fitted to their texts and titles in each folder it
//   shows, and the dialog widened to show them, as far as its screen has room.
// Call it before the dialog is given its folder.
void SetUpFileDialog(QFileDialog& dialog);

// One folder's entries that the filter takes, in the order of the sort column. The model
// sorts and filters its own rows. The worker compares each read with the one before, so the
// window thread gets only the entries that came, changed or went: a few of them reach the
// views as rows inserted, moved, changed or removed, many as one layout change.
class FolderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

    explicit FolderModel(QObject* parent = nullptr);
    ~FolderModel() override;

    QString Folder() const { return folder_; }
    // Shows the folder: the entries of the previous one go, the new ones come when read.
    void SetFolder(const QString& folder);
    // Reads the folder again and applies what changed, keeping the rows that did not.
    void Refresh();
    // While on, a change in the folder reads it again, kRefreshMs after the change; the
    // changes until then wake nothing.
    void SetWatching(bool on);
    // The folders watched now.
    QStringList Watched() const;
    // Whether the folder has been read since it was set.
    bool Loaded() const { return loaded_; }

    const FolderEntry& Entry(int row) const { return rows_[std::size_t(row)]->entry; }
    QString PathOf(int row) const;
    // The row of the entry of that name; -1 when there is none, the filter leaves it out or
    // it cannot be opened.
    int RowOf(const QString& name) const;
    // The row that an entry of these values would take in the order: that of the first row
    // after it.
    int RowFor(const FolderEntry& entry) const;

    // The filter of files (folders are always listed); applied again by Refilter.
    std::function<bool(const QFileInfo& file)> accept;
    void Refilter();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Rows without children: a tree view then asks no row whether it has any.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Folders before files in either order; equal values by name.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static constexpr int kRefreshMs = 300;
    // A read that brings more entries that came, changed or went than this is applied as
    // one layout change: each row inserted or removed costs a pass over the rows.
    static constexpr int kFewChanges = 16;

signals:
    // The folder has been read (when it was set and at each refresh).
    void folderRead(const QString& folder);
    // A read found sub-folders that came, went or changed (before folderRead).
    void foldersChanged(const QString& folder);

private:
    struct Item {
        FolderEntry entry;
        bool shown = false;
    };
    // What a read found against the read before it, the entries sorted in the order asked.
    struct Changes {
        std::vector<FolderEntry> came;
        QStringList gone;
        int sortColumn = NameColumn;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
    };
    struct Stamp {
        bool folder = false;
        qint64 size = 0;
        qint64 modified = 0;
        bool operator==(const Stamp&) const = default;
    };

    Changes compare(std::vector<FolderEntry> entries, quint64 epoch);
    void apply(quint64 epoch, Changes changes);
    void applyInSteps(Changes changes);
    void applyAtOnce(Changes changes);
    bool takes(const FolderEntry& entry) const;
    bool before(const FolderEntry& a, const FolderEntry& b) const;
    int rowOf(const Item* item) const;
    std::vector<Item*> itemsAt(const QModelIndexList& indexes) const;
    // Sorts the rows to place in, merges them with the rows that stay, and gives the views
    // one layout change; held is what the persistent indexes held before.
    void relayout(std::vector<Item*> staying, std::vector<Item*> placed, const QModelIndexList& held,
                  const std::vector<Item*>& heldItems);
    void watch();

    QString folder_;
    // The rows shown, in order; every entry of the folder by its key, those the filter
    // leaves out too.
    std::vector<Item*> rows_;
    std::unordered_map<QString, std::unique_ptr<Item>> items_;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool loaded_ = false;
    // A new folder starts a new epoch: the reads of the one before are dropped.
    quint64 epoch_ = 0;
    // The latest read asked for: a read asked for before it that has not begun is not made.
    std::atomic<quint64> latest_ = 0;
    // The last read's entries, to compare the next read with; only the reads touch them,
    // one at a time on the worker.
    quint64 readEpoch_ = 0;
    QHash<QString, Stamp> readStamps_;
    QThreadPool pool_;
    bool watching_ = false;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer refresh_;
};

// The folder tree: the home, pictures and documents folders at the top, then the file
// system's root, so that every folder can be reached. A folder's sub-folders are read when
// it is first opened, and again when asked (Reread): the folders that came are added, those
// that went removed, except the chosen folder and those above it.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    QString PathOf(const QModelIndex& index) const;
    // The item of the folder, under the top folder that holds it most closely; the folders
    // between them are added as needed, before their parents are read.
    QModelIndex IndexOf(const QString& folder);
    // The top folders, in order.
    QStringList TopFolders() const;
    // Reads the folder's sub-folders again (the first time, when it has not been read).
    void Reread(const QModelIndex& index);
    // The folder chosen in the tree: a read keeps it, and those above it, even when gone.
    void SetChosenFolder(const QString& folder) { chosen_ = folder; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    Node* child(Node* parent, const QString& name);
    void read(Node* node);
    void merge(Node* node, const QStringList& names);
    void forget(const Node& node);
    bool less(const QString& a, const QString& b) const;
    bool kept(const Node& node) const;

    std::vector<std::unique_ptr<Node>> tops_;
    // The nodes by their numbers: a read answers to the number of its node, which a read
    // before may have removed.
    QHash<quint64, Node*> nodes_;
    quint64 nextNode_ = 0;
    QString chosen_;
    QCollator collator_;
    mutable QHash<int, QIcon> icons_;
    QThreadPool pool_;
};

} // namespace zv::filebrowser
