#include "platform/filebrowser/FolderModels.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::filebrowser {

namespace {

QString folderType()
{
    // Qt's own text, so that its translations name folders as the file dialogs do.
    return QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
}

// Qt's file icons and types without a look into the files.
class TypesByName : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? folderType() : FileTypeOfName(info.fileName());
    }
};

// The columns of Qt's file model.
enum QtFileColumn { QtSizeColumn = 1, QtTypeColumn = 2, QtDateColumn = 3 };

// The size and date texts of the file list and of the file dialogs.
QString sizeText(const QLocale& locale, qint64 size)
{
    return locale.formattedDataSize(size);
}

QString dateText(const QLocale& locale, const QDateTime& time)
{
    return locale.toString(time, QLocale::ShortFormat);
}

// Qt's file model as a file dialog shows it, its sizes and dates written as the file list
// writes them, in the locale of the interface language at the time they are shown.
class InInterfaceLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || (index.column() != QtSizeColumn && index.column() != QtDateColumn))
            return shown;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Where Qt writes nothing (the size of a folder), nothing is written.
        if (!files || shown.toString().isEmpty())
            return shown;
        // The default locale is the interface language's.
        const QLocale locale;
        const QModelIndex file = mapToSource(index);
        return index.column() == QtSizeColumn ? sizeText(locale, files->size(file))
                                              : dateText(locale, files->lastModified(file));
    }
};

// Widens a dialog by what its contents need more, as far as its screen has room, about its
// middle and on the screen; never narrows it, so that a folder of short texts keeps the
// user's width.
void fitWidth(QWidget& dialog, int more)
{
    const QScreen* screen = dialog.screen();
    if (more <= 0 || !screen || (dialog.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    more = std::min(more, room.width() - frame.width());
    if (more <= 0)
        return;
    dialog.resize(dialog.width() + more, dialog.height());
    const int left = std::clamp(frame.left() - more / 2, room.left(), room.right() + 1 - frame.width() - more);
    dialog.move(left, frame.top());
}

// A worker for the reads of one model: a slow folder delays only its own model.
void setUpReader(QThreadPool& pool)
{
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(2000);
}

// What tells the entries of a folder apart: the name, and for a name that cannot be opened
// its bytes too, since many such names show alike. No file name holds a NUL.
QString keyOf(const FolderEntry& entry)
{
    if (entry.Openable())
        return entry.name;
    return entry.name + QChar(0) + QString::fromLatin1(entry.badBytes.toHex());
}

// Folders before files in either order; equal values by name.
bool entryBefore(const FolderEntry& a, const FolderEntry& b, int column, Qt::SortOrder order)
{
    if (a.folder != b.folder)
        return a.folder;
    int c = 0;
    switch (column) {
    case FolderModel::SizeColumn: c = a.size < b.size ? -1 : a.size > b.size ? 1 : 0; break;
    case FolderModel::DateColumn: c = a.modified < b.modified ? -1 : a.modified > b.modified ? 1 : 0; break;
    case FolderModel::TypeColumn: c = a.typeKey->compare(*b.typeKey); break;
    default: break;
    }
    if (c == 0)
        c = a.nameKey->compare(*b.nameKey);
    // Names equal but for case by their characters, and names shown alike by their bytes, so
    // that no two entries take the same place.
    if (c == 0)
        c = a.name.compare(b.name);
    if (c == 0)
        c = a.badBytes.compare(b.badBytes);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
}

// Frees what went on the worker: freeing tens of thousands of entries would keep the window
// thread for a tenth of a second.
template <typename T> void freeOnWorker(QThreadPool& pool, T gone)
{
    pool.start([gone = std::make_shared<T>(std::move(gone))] {});
}

} // namespace

QString FileTypeOfName(const QString& name)
{
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

void SetUpFileDialog(QFileDialog& dialog)
{
    // The provider and the views below are those of Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    static TypesByName provider;
    dialog.setIconProvider(&provider);
    auto* shown = new InInterfaceLanguage(&dialog);
    dialog.setProxyModel(shown);
    auto* files = qobject_cast<QFileSystemModel*>(shown->sourceModel());
    const QList<QTreeView*> views = dialog.findChildren<QTreeView*>();
    const auto details =
        std::find_if(views.begin(), views.end(), [&](QTreeView* view) { return view->model() == shown; });
    if (!files || details == views.end())
        return;
    // Qt gives the columns widths made for short English texts. A folder is fitted when it has
    // been read and when the dialog has entered it, since it may have been read before (when
    // its path was typed).
    const auto fit = [&dialog, view = *details] {
        for (const int column : {QtSizeColumn, QtTypeColumn, QtDateColumn})
            view->resizeColumnToContents(column);
        fitWidth(dialog, view->header()->length() - view->viewport()->width());
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, *details, fit);
    QObject::connect(files, &QFileSystemModel::rootPathChanged, *details, fit, Qt::QueuedConnection);
}

QCollator NameOrder()
{
    // The default locale is the interface language's.
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    order.setNumericMode(true);
    return order;
}

std::vector<FolderEntry> ReadFolder(const QString& folder, bool foldersOnly)
{
    std::vector<FolderEntry> entries;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(descriptor), &::closedir);
    if (!dir) {
        ::close(descriptor);
        return entries;
    }
    // The default locale is the interface language's.
    const QLocale locale;
    const QCollator order = NameOrder();
    while (const dirent* item = ::readdir(dir.get())) {
        // Hidden entries, "." and ".." among them, are left out.
        if (item->d_name[0] == '.')
            continue;
        // What the folder says is neither a folder nor a link is no folder: a tree's read of
        // a folder of many photos stats none of them.
        if (foldersOnly && item->d_type != DT_UNKNOWN && item->d_type != DT_DIR && item->d_type != DT_LNK)
            continue;
        // Links are followed; a broken link, like a FIFO, a socket or a device, is left out.
        struct stat status {};
        if (::fstatat(descriptor, item->d_name, &status, 0) != 0)
            continue;
        const bool isFolder = S_ISDIR(status.st_mode);
        if (!isFolder && (foldersOnly || !S_ISREG(status.st_mode)))
            continue;
        const QByteArray bytes(item->d_name);
        FolderEntry entry;
        entry.name = QFile::decodeName(bytes);
        if (QFile::encodeName(entry.name) != bytes)
            entry.badBytes = bytes;
        entry.folder = isFolder;
        if (foldersOnly) {
            if (entry.Openable())
                entries.push_back(std::move(entry));
            continue;
        }
        entry.modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
        entry.dateText = dateText(locale, QDateTime::fromMSecsSinceEpoch(entry.modified));
        if (entry.folder) {
            entry.typeText = folderType();
        } else {
            entry.size = qint64(status.st_size);
            entry.sizeText = sizeText(locale, entry.size);
            entry.typeText = FileTypeOfName(entry.name);
        }
        entry.nameKey = order.sortKey(entry.name);
        entry.typeKey = order.sortKey(entry.typeText);
        entries.push_back(std::move(entry));
    }
    return entries;
}

FolderModel::FolderModel(QObject* parent) : QAbstractTableModel(parent)
{
    setUpReader(pool_);
    refresh_.setSingleShot(true);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &FolderModel::Refresh);
}

FolderModel::~FolderModel()
{
    pool_.clear();
    pool_.waitForDone();
}

void FolderModel::SetFolder(const QString& folder)
{
    if (folder == folder_) {
        Refresh();
        return;
    }
    beginResetModel();
    folder_ = folder;
    ++epoch_;
    rows_.clear();
    freeOnWorker(pool_, std::exchange(items_, {}));
    loaded_ = false;
    endResetModel();
    watch();
    Refresh();
}

void FolderModel::Refresh()
{
    refresh_.stop();
    if (folder_.isEmpty())
        return;
    // A resting watch resumes before the read, so that no change falls between them.
    if (watching_ && !watcher_)
        watch();
    const quint64 read = ++latest_;
    const quint64 epoch = epoch_;
    const QString folder = folder_;
    const int column = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    pool_.start([this, read, epoch, folder, column, order] {
        if (read != latest_)
            return;
        Changes changes = compare(ReadFolder(folder, false), epoch);
        changes.sortColumn = column;
        changes.sortOrder = order;
        std::stable_sort(changes.came.begin(), changes.came.end(),
                         [&](const FolderEntry& a, const FolderEntry& b) { return entryBefore(a, b, column, order); });
        // The destructor waits for this runnable, so this object is alive when the call is posted.
        QMetaObject::invokeMethod(
            this, [this, epoch, changes = std::move(changes)]() mutable { apply(epoch, std::move(changes)); },
            Qt::QueuedConnection);
    });
}

FolderModel::Changes FolderModel::compare(std::vector<FolderEntry> entries, quint64 epoch)
{
    if (epoch != readEpoch_) {
        readEpoch_ = epoch;
        readStamps_.clear();
    }
    Changes changes;
    QHash<QString, Stamp> stamps;
    stamps.reserve(qsizetype(entries.size()));
    for (FolderEntry& entry : entries) {
        const QString key = keyOf(entry);
        const Stamp stamp{entry.folder, entry.size, entry.modified};
        const auto before = readStamps_.constFind(key);
        if (before == readStamps_.constEnd() || !(*before == stamp))
            changes.came.push_back(std::move(entry));
        stamps.insert(key, stamp);
    }
    if (stamps.size() - qsizetype(changes.came.size()) != readStamps_.size())
        for (auto it = readStamps_.constBegin(); it != readStamps_.constEnd(); ++it)
            if (!stamps.contains(it.key()))
                changes.gone.append(it.key());
    readStamps_ = std::move(stamps);
    return changes;
}

void FolderModel::SetWatching(bool on)
{
    watching_ = on;
    refresh_.stop();
    watch();
}

void FolderModel::watch()
{
    // A watcher of its own for each watch, gone with its notifier when the watch ends:
    // removing a watch would still wake the thread once.
    delete watcher_;
    watcher_ = nullptr;
    if (!watching_ || folder_.isEmpty())
        return;
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        // The watch rests until the read: the read sees every change meanwhile, so a busy
        // folder wakes the thread once a read, not once a change.
        watcher_->disconnect(this);
        watcher_->deleteLater();
        watcher_ = nullptr;
        refresh_.start();
    });
    watcher_->addPath(folder_);
}

QStringList FolderModel::Watched() const
{
    return watcher_ ? watcher_->directories() : QStringList();
}

QString FolderModel::PathOf(int row) const
{
    return QDir(folder_).filePath(Entry(row).name);
}

bool FolderModel::takes(const FolderEntry& entry) const
{
    return entry.folder || !accept || accept(QFileInfo(QDir(folder_).filePath(entry.name)));
}

bool FolderModel::before(const FolderEntry& a, const FolderEntry& b) const
{
    return entryBefore(a, b, sortColumn_, sortOrder_);
}

int FolderModel::rowOf(const Item* item) const
{
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), item,
                                     [this](const Item* a, const Item* b) { return before(a->entry, b->entry); });
    if (at != rows_.end() && *at == item)
        return int(at - rows_.begin());
    const auto found = std::find(rows_.begin(), rows_.end(), item);
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

std::vector<FolderModel::Item*> FolderModel::itemsAt(const QModelIndexList& indexes) const
{
    std::vector<Item*> items;
    items.reserve(std::size_t(indexes.size()));
    for (const QModelIndex& index : indexes)
        items.push_back(rows_[std::size_t(index.row())]);
    return items;
}

int FolderModel::RowOf(const QString& name) const
{
    const auto found = items_.find(name);
    return found == items_.end() || !found->second->shown ? -1 : rowOf(found->second.get());
}

int FolderModel::RowFor(const FolderEntry& entry) const
{
    return int(std::lower_bound(rows_.begin(), rows_.end(), entry,
                                [this](const Item* a, const FolderEntry& b) { return before(a->entry, b); })
               - rows_.begin());
}

void FolderModel::apply(quint64 epoch, Changes changes)
{
    if (epoch != epoch_)
        return;
    if (changes.sortColumn != sortColumn_ || changes.sortOrder != sortOrder_)
        std::stable_sort(changes.came.begin(), changes.came.end(),
                         [this](const FolderEntry& a, const FolderEntry& b) { return before(a, b); });
    const auto wasFolder = [this](const QString& key) {
        const auto found = items_.find(key);
        return found != items_.end() && found->second->entry.folder;
    };
    const bool folders = std::any_of(changes.came.begin(), changes.came.end(),
                                     [&](const FolderEntry& entry) { return entry.folder || wasFolder(keyOf(entry)); })
                         || std::any_of(changes.gone.begin(), changes.gone.end(), wasFolder);
    if (rows_.empty() && changes.gone.isEmpty()) {
        // The first read, or one into an empty list: every row in one insertion.
        std::vector<Item*> shown;
        for (FolderEntry& entry : changes.came) {
            const QString key = keyOf(entry);
            auto& item = items_[key];
            if (!item)
                item = std::make_unique<Item>();
            item->entry = std::move(entry);
            item->shown = takes(item->entry);
            if (item->shown)
                shown.push_back(item.get());
        }
        if (!shown.empty()) {
            beginInsertRows({}, 0, int(shown.size()) - 1);
            rows_ = std::move(shown);
            endInsertRows();
        }
    } else if (changes.came.size() + std::size_t(changes.gone.size()) <= std::size_t(kFewChanges)) {
        applyInSteps(std::move(changes));
    } else {
        applyAtOnce(std::move(changes));
    }
    loaded_ = true;
    if (folders)
        emit foldersChanged(folder_);
    emit folderRead(folder_);
}

void FolderModel::applyInSteps(Changes changes)
{
    // The rows that went, and those whose entries the filter no longer takes, found while
    // every row holds its old values, then removed in runs from the end, so that the rows
    // before keep their numbers.
    std::vector<int> removed;
    std::vector<Item*> freed;
    for (const QString& key : changes.gone) {
        const auto found = items_.find(key);
        if (found == items_.end())
            continue;
        if (found->second->shown)
            removed.push_back(rowOf(found->second.get()));
        found->second->shown = false;
        freed.push_back(found->second.get());
    }
    std::vector<std::pair<Item*, FolderEntry>> changed, left;
    std::vector<Item*> inserted;
    for (FolderEntry& entry : changes.came) {
        const auto found = items_.find(keyOf(entry));
        if (found == items_.end()) {
            auto item = std::make_unique<Item>();
            item->entry = std::move(entry);
            if ((item->shown = takes(item->entry)))
                inserted.push_back(item.get());
            items_.emplace(keyOf(item->entry), std::move(item));
            continue;
        }
        Item* item = found->second.get();
        const bool taken = takes(entry);
        if (item->shown && taken) {
            changed.emplace_back(item, std::move(entry));
        } else if (item->shown) {
            removed.push_back(rowOf(item));
            left.emplace_back(item, std::move(entry));
        } else {
            item->entry = std::move(entry);
            if ((item->shown = taken))
                inserted.push_back(item);
        }
    }
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (std::size_t i = 0; i < removed.size();) {
        std::size_t end = i + 1;
        while (end < removed.size() && removed[end] == removed[end - 1] - 1)
            ++end;
        const int first = removed[end - 1], last = removed[i];
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        i = end;
    }
    for (auto& [item, entry] : left) {
        item->shown = false;
        item->entry = std::move(entry);
    }
    for (Item* item : freed)
        items_.erase(keyOf(item->entry));

    // A changed row keeps its place when its new values sort there, else it moves.
    for (auto& [item, entry] : changed) {
        const int row = rowOf(item);
        const bool afterPrevious = row == 0 || before(rows_[std::size_t(row) - 1]->entry, entry);
        const bool beforeNext =
            std::size_t(row) + 1 == rows_.size() || before(entry, rows_[std::size_t(row) + 1]->entry);
        int to = row;
        if (!afterPrevious || !beforeNext) {
            const auto order = [this](const Item* a, const FolderEntry& b) { return before(a->entry, b); };
            const auto begin = afterPrevious ? rows_.begin() + row + 1 : rows_.begin();
            const auto end = afterPrevious ? rows_.end() : rows_.begin() + row;
            const int destination = int(std::lower_bound(begin, end, entry, order) - rows_.begin());
            beginMoveRows({}, row, row, {}, destination);
            if (destination > row) {
                std::rotate(rows_.begin() + row, rows_.begin() + row + 1, rows_.begin() + destination);
                to = destination - 1;
            } else {
                std::rotate(rows_.begin() + destination, rows_.begin() + row, rows_.begin() + row + 1);
                to = destination;
            }
            item->entry = std::move(entry);
            endMoveRows();
        } else {
            item->entry = std::move(entry);
        }
        emit dataChanged(index(to, 0), index(to, ColumnCount - 1));
    }

    for (Item* item : inserted) {
        const int row = RowFor(item->entry);
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + row, item);
        endInsertRows();
    }
}

void FolderModel::applyAtOnce(Changes changes)
{
    emit layoutAboutToBeChanged();
    // The selection and the current item follow their entries; those of the rows that went end.
    const QModelIndexList held = persistentIndexList();
    const std::vector<Item*> heldItems = itemsAt(held);
    // Rows that went or changed leave their places; changed ones are placed again.
    std::vector<std::unique_ptr<Item>> gone;
    for (const QString& key : changes.gone) {
        const auto found = items_.find(key);
        if (found == items_.end())
            continue;
        found->second->shown = false;
        gone.push_back(std::move(found->second));
        items_.erase(found);
    }
    std::vector<Item*> placed;
    for (FolderEntry& entry : changes.came) {
        auto& item = items_[keyOf(entry)];
        if (!item)
            item = std::make_unique<Item>();
        // Out of the rows that stay; the filter is asked again below.
        item->shown = false;
        item->entry = std::move(entry);
        placed.push_back(item.get());
    }
    std::vector<Item*> staying;
    staying.reserve(rows_.size());
    for (Item* item : rows_)
        if (item->shown)
            staying.push_back(item);
    std::erase_if(placed, [this](Item* item) {
        item->shown = takes(item->entry);
        return !item->shown;
    });
    relayout(std::move(staying), std::move(placed), held, heldItems);
    freeOnWorker(pool_, std::move(gone));
}

void FolderModel::relayout(std::vector<Item*> staying, std::vector<Item*> placed, const QModelIndexList& held,
                           const std::vector<Item*>& heldItems)
{
    const auto order = [this](const Item* a, const Item* b) { return before(a->entry, b->entry); };
    if (!std::is_sorted(placed.begin(), placed.end(), order))
        std::stable_sort(placed.begin(), placed.end(), order);
    rows_.clear();
    rows_.reserve(staying.size() + placed.size());
    std::merge(staying.begin(), staying.end(), placed.begin(), placed.end(), std::back_inserter(rows_), order);
    QModelIndexList after;
    after.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const Item* item = heldItems[std::size_t(i)];
        const int row = item->shown ? rowOf(item) : -1;
        after.append(row >= 0 ? index(row, held[i].column()) : QModelIndex());
    }
    changePersistentIndexList(held, after);
    emit layoutChanged();
}

void FolderModel::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList held = persistentIndexList();
    const std::vector<Item*> heldItems = itemsAt(held);
    sortColumn_ = column;
    sortOrder_ = order;
    relayout({}, std::move(rows_), held, heldItems);
}

void FolderModel::Refilter()
{
    emit layoutAboutToBeChanged();
    const QModelIndexList held = persistentIndexList();
    const std::vector<Item*> heldItems = itemsAt(held);
    std::vector<Item*> staying, placed;
    for (Item* item : rows_)
        if ((item->shown = takes(item->entry)))
            staying.push_back(item);
    // Those that left the rows above are asked again, to the same answer.
    for (auto& [key, item] : items_)
        if (!item->shown && takes(item->entry)) {
            item->shown = true;
            placed.push_back(item.get());
        }
    relayout(std::move(staying), std::move(placed), held, heldItems);
}

int FolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int FolderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size())
        return {};
    const FolderEntry& entry = Entry(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NameColumn: return entry.name;
        case SizeColumn: return entry.sizeText;
        case TypeColumn: return entry.typeText;
        case DateColumn: return entry.dateText;
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
}

QVariant FolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Qt's own texts, with their translations.
    switch (section) {
    case NameColumn: return QCoreApplication::translate("QFileSystemModel", "Name");
    case SizeColumn: return QCoreApplication::translate("QFileSystemModel", "Size");
    case TypeColumn: return QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms");
    case DateColumn: return QCoreApplication::translate("QFileSystemModel", "Date Modified");
    default: return {};
    }
}

struct FolderTreeModel::Node {
    QString name;
    QString path;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    quint64 number = 0;
    bool read = false;
    bool reading = false;
    // Asked to read again while a read was under way.
    bool again = false;
    QStyle::StandardPixmap icon = QStyle::SP_DirIcon;

    int row() const
    {
        const auto& siblings = parent->children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this)
                return int(i);
        return -1;
    }
};

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    setUpReader(pool_);
    collator_ = NameOrder();
    const auto top = [this](const QString& path, const QString& name, QStyle::StandardPixmap icon) {
        const QString clean = QDir::cleanPath(path);
        if (path.isEmpty() || !QFileInfo(clean).isDir())
            return;
        for (const auto& other : tops_)
            if (other->path == clean)
                return;
        auto node = std::make_unique<Node>();
        node->name = name.isEmpty() ? QDir::toNativeSeparators(clean) : name;
        node->path = clean;
        node->icon = icon;
        node->number = ++nextNode_;
        nodes_.insert(node->number, node.get());
        tops_.push_back(std::move(node));
    };
    const QString home = QDir::homePath();
    top(home, QDir(home).dirName(), QStyle::SP_DirHomeIcon);
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        top(path, QDir(path).dirName(), QStyle::SP_DirIcon);
    }
    top(QDir::rootPath(), {}, QStyle::SP_DriveHDIcon);
}

FolderTreeModel::~FolderTreeModel()
{
    pool_.clear();
    pool_.waitForDone();
}

QStringList FolderTreeModel::TopFolders() const
{
    QStringList folders;
    for (const auto& top : tops_)
        folders.append(top->path);
    return folders;
}

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const
{
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex FolderTreeModel::indexOf(const Node* node) const
{
    if (!node)
        return {};
    if (!node->parent) {
        for (std::size_t i = 0; i < tops_.size(); ++i)
            if (tops_[i].get() == node)
                return createIndex(int(i), 0, const_cast<Node*>(node));
        return {};
    }
    return createIndex(node->row(), 0, const_cast<Node*>(node));
}

QString FolderTreeModel::PathOf(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

bool FolderTreeModel::less(const QString& a, const QString& b) const
{
    // Names equal but for case by their characters, as in the file list.
    const int c = collator_.compare(a, b);
    return c != 0 ? c < 0 : a.compare(b) < 0;
}

bool FolderTreeModel::kept(const Node& node) const
{
    return chosen_ == node.path || chosen_.startsWith(node.path + QLatin1Char('/'));
}

void FolderTreeModel::forget(const Node& node)
{
    nodes_.remove(node.number);
    for (const auto& child : node.children)
        forget(*child);
}

FolderTreeModel::Node* FolderTreeModel::child(Node* parent, const QString& name)
{
    auto& children = parent->children;
    const auto at =
        std::lower_bound(children.begin(), children.end(), name,
                         [this](const std::unique_ptr<Node>& node, const QString& n) { return less(node->name, n); });
    for (auto it = at; it != children.end() && !less(name, (*it)->name); ++it)
        if ((*it)->name == name)
            return it->get();
    const int row = int(at - children.begin());
    auto node = std::make_unique<Node>();
    node->name = name;
    node->path = QDir(parent->path).filePath(name);
    node->parent = parent;
    node->number = ++nextNode_;
    nodes_.insert(node->number, node.get());
    Node* made = node.get();
    beginInsertRows(indexOf(parent), row, row);
    children.insert(children.begin() + row, std::move(node));
    endInsertRows();
    return made;
}

QModelIndex FolderTreeModel::IndexOf(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    Node* best = nullptr;
    for (const auto& top : tops_) {
        const bool holds =
            clean == top->path || top->path == QDir::rootPath() || clean.startsWith(top->path + QLatin1Char('/'));
        if (holds && (!best || top->path.size() > best->path.size()))
            best = top.get();
    }
    if (!best)
        return {};
    Node* node = best;
    const QString rest = clean.mid(best->path.size());
    for (const QString& name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        node = child(node, name);
    return indexOf(node);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(tops_.size()) ? createIndex(row, 0, tops_[std::size_t(row)].get()) : QModelIndex();
    const Node* node = nodeOf(parent);
    return row < int(node->children.size()) ? createIndex(row, 0, node->children[std::size_t(row)].get())
                                            : QModelIndex();
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(tops_.size());
    return parent.column() == 0 ? int(nodeOf(parent)->children.size()) : 0;
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return !tops_.empty();
    const Node* node = nodeOf(parent);
    return !node->read || !node->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && !nodeOf(parent)->read && !nodeOf(parent)->reading;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        read(nodeOf(parent));
}

void FolderTreeModel::Reread(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    Node* node = nodeOf(index);
    // A first read under way has just begun: it sees what is there.
    if (node->reading)
        node->again = node->read;
    else
        read(node);
}

void FolderTreeModel::read(Node* node)
{
    node->reading = true;
    node->again = false;
    const QString path = node->path;
    const quint64 number = node->number;
    pool_.start([this, number, path] {
        QStringList names;
        for (const FolderEntry& entry : ReadFolder(path, true))
            names.append(entry.name);
        const QCollator order = NameOrder();
        std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
            const int c = order.compare(a, b);
            return c != 0 ? c < 0 : a.compare(b) < 0;
        });
        // The destructor waits for this runnable.
        QMetaObject::invokeMethod(
            this,
            [this, number, names] {
                if (Node* node = nodes_.value(number))
                    merge(node, names);
            },
            Qt::QueuedConnection);
    });
}

void FolderTreeModel::merge(Node* node, const QStringList& names)
{
    node->reading = false;
    // Whether the expander shows: before the first read, or with sub-folders.
    const bool expander = !node->read || !node->children.empty();
    node->read = true;
    auto& children = node->children;
    if (children.empty() && !names.isEmpty()) {
        beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
        for (const QString& name : names) {
            auto made = std::make_unique<Node>();
            made->name = name;
            made->path = QDir(node->path).filePath(name);
            made->parent = node;
            made->number = ++nextNode_;
            nodes_.insert(made->number, made.get());
            children.push_back(std::move(made));
        }
        endInsertRows();
    } else {
        // The folders that went, in runs from the end; folders added before the read (on the
        // way to a chosen folder) keep their rows.
        const QSet<QString> present(names.begin(), names.end());
        for (int row = int(children.size()) - 1; row >= 0;) {
            const auto goes = [&](int r) {
                const Node& child = *children[std::size_t(r)];
                return !present.contains(child.name) && !kept(child);
            };
            if (!goes(row)) {
                --row;
                continue;
            }
            int first = row;
            while (first > 0 && goes(first - 1))
                --first;
            beginRemoveRows(indexOf(node), first, row);
            for (int r = first; r <= row; ++r)
                forget(*children[std::size_t(r)]);
            children.erase(children.begin() + first, children.begin() + row + 1);
            endRemoveRows();
            row = first - 1;
        }
        for (const QString& name : names)
            child(node, name);
    }
    if (children.empty() && expander) {
        // The expander goes once the folder proves empty.
        const QModelIndex here = indexOf(node);
        emit dataChanged(here, here);
    }
    if (node->again)
        read(node);
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    if (role == Qt::DisplayRole)
        return node->name;
    if (role == Qt::DecorationRole) {
        // A lookup of the style's icon costs a third of a millisecond: each is looked up once.
        QIcon& icon = icons_[int(node->icon)];
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(node->icon);
        return icon;
    }
    if (role == Qt::ToolTipRole)
        return QDir::toNativeSeparators(node->path);
    return {};
}

} // namespace zv::filebrowser
