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

bool sameEntry(const FolderEntry& a, const FolderEntry& b)
{
    return a.folder == b.folder && a.size == b.size && a.modified == b.modified;
}

// What tells the entries of a folder apart: the name, and for a name that cannot be opened
// its bytes too, since many such names show alike. No file name holds a NUL.
QString keyOf(const FolderEntry& entry)
{
    if (entry.Openable())
        return entry.name;
    return entry.name + QChar(0) + QString::fromLatin1(entry.badBytes.toHex());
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
    entries_.clear();
    shown_ = 0;
    rows_.clear();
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
    const quint64 generation = ++generation_;
    const QString folder = folder_;
    pool_.clear();
    pool_.start([this, generation, folder] {
        std::vector<FolderEntry> entries = ReadFolder(folder, false);
        // The destructor waits for this runnable, so this object is alive when the call is posted.
        QMetaObject::invokeMethod(
            this, [this, generation, entries = std::move(entries)]() mutable { apply(generation, std::move(entries)); },
            Qt::QueuedConnection);
    });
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
    if (a.folder != b.folder)
        return a.folder;
    int c = 0;
    switch (sortColumn_) {
    case SizeColumn: c = a.size < b.size ? -1 : a.size > b.size ? 1 : 0; break;
    case DateColumn: c = a.modified < b.modified ? -1 : a.modified > b.modified ? 1 : 0; break;
    case TypeColumn: c = a.typeKey->compare(*b.typeKey); break;
    default: break;
    }
    if (c == 0)
        c = a.nameKey->compare(*b.nameKey);
    return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
}

void FolderModel::apply(quint64 generation, std::vector<FolderEntry> entries)
{
    if (generation != generation_)
        return;
    std::vector<FolderEntry> placed, hidden;
    if (entries_.empty()) {
        for (FolderEntry& entry : entries)
            (takes(entry) ? placed : hidden).push_back(std::move(entry));
        std::stable_sort(placed.begin(), placed.end(), [this](const auto& a, const auto& b) { return before(a, b); });
        const std::size_t shown = placed.size();
        std::move(hidden.begin(), hidden.end(), std::back_inserter(placed));
        if (shown > 0)
            beginInsertRows({}, 0, int(shown) - 1);
        entries_ = std::move(placed);
        shown_ = shown;
        reindex();
        if (shown > 0)
            endInsertRows();
    } else {
        // Where each shown row's entry is in the read; -1 for those that went or changed.
        std::vector<qsizetype> same(shown_, -1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int row = rows_.value(keyOf(entries[i]), -1);
            if (row >= 0 && std::size_t(row) < shown_ && sameEntry(entries_[std::size_t(row)], entries[i]))
                same[std::size_t(row)] = qsizetype(i);
            else if (row >= 0 && std::size_t(row) >= shown_)
                hidden.push_back(std::move(entries[i]));
            else if (row >= 0 || takes(entries[i]))
                placed.push_back(std::move(entries[i]));
            else
                hidden.push_back(std::move(entries[i]));
        }
        std::vector<FolderEntry> staying;
        staying.reserve(shown_);
        for (const qsizetype i : same)
            if (i >= 0)
                staying.push_back(std::move(entries[std::size_t(i)]));
        if (!placed.empty() || staying.size() != shown_) {
            merge(std::move(staying), std::move(placed), std::move(hidden));
        } else {
            // Only entries the filter leaves out differ: the rows shown stay as they are.
            entries_.resize(shown_);
            std::move(hidden.begin(), hidden.end(), std::back_inserter(entries_));
            reindex();
        }
    }
    loaded_ = true;
    emit folderRead(folder_);
}

void FolderModel::merge(std::vector<FolderEntry> staying, std::vector<FolderEntry> placed,
                        std::vector<FolderEntry> hidden)
{
    const auto order = [this](const FolderEntry& a, const FolderEntry& b) { return before(a, b); };
    std::stable_sort(placed.begin(), placed.end(), order);
    std::vector<FolderEntry> next;
    next.reserve(staying.size() + placed.size() + hidden.size());
    std::merge(std::make_move_iterator(staying.begin()), std::make_move_iterator(staying.end()),
               std::make_move_iterator(placed.begin()), std::make_move_iterator(placed.end()), std::back_inserter(next),
               order);
    const std::size_t shown = next.size();
    std::move(hidden.begin(), hidden.end(), std::back_inserter(next));
    relayout(std::move(next), shown);
}

void FolderModel::relayout(std::vector<FolderEntry> next, std::size_t shown)
{
    emit layoutAboutToBeChanged();
    // The selection and the current item follow their entries; those of the rows that went end.
    const QModelIndexList before = persistentIndexList();
    QStringList keys;
    keys.reserve(before.size());
    for (const QModelIndex& old : before)
        keys.append(keyOf(entries_[std::size_t(old.row())]));
    // The entries that went are freed on the worker: freeing tens of thousands of them would
    // keep the window thread for a tenth of a second.
    pool_.start([gone = std::exchange(entries_, std::move(next))] {});
    shown_ = shown;
    reindex();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = rows_.value(keys[i], -1);
        after.append(row >= 0 && std::size_t(row) < shown_ ? index(row, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void FolderModel::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = column;
    sortOrder_ = order;
    const auto split = entries_.begin() + qsizetype(shown_);
    merge({}, std::vector<FolderEntry>(entries_.begin(), split), std::vector<FolderEntry>(split, entries_.end()));
}

void FolderModel::Refilter()
{
    std::vector<FolderEntry> staying, placed, hidden;
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        const FolderEntry& entry = entries_[row];
        if (!takes(entry))
            hidden.push_back(entry);
        else if (row < shown_)
            staying.push_back(entry);
        else
            placed.push_back(entry);
    }
    merge(std::move(staying), std::move(placed), std::move(hidden));
}

void FolderModel::reindex()
{
    rows_.clear();
    rows_.reserve(qsizetype(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i)
        rows_.insert(keyOf(entries_[i]), int(i));
}

int FolderModel::RowOf(const QString& name) const
{
    const int row = rows_.value(name, -1);
    return row >= 0 && std::size_t(row) < shown_ ? row : -1;
}

int FolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_);
}

int FolderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= shown_)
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
    bool read = false;
    bool reading = false;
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
    return collator_.compare(a, b) < 0;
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
    if (!canFetchMore(parent))
        return;
    Node* node = nodeOf(parent);
    node->reading = true;
    const QString path = node->path;
    pool_.start([this, node, path] {
        QStringList names;
        for (const FolderEntry& entry : ReadFolder(path, true))
            names.append(entry.name);
        const QCollator order = NameOrder();
        std::sort(names.begin(), names.end(),
                  [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
        // The destructor waits for this runnable and nodes live as long as the model.
        QMetaObject::invokeMethod(
            this, [this, node, names] { merge(node, names); }, Qt::QueuedConnection);
    });
}

void FolderTreeModel::merge(Node* node, const QStringList& names)
{
    node->reading = false;
    node->read = true;
    auto& children = node->children;
    if (children.empty() && !names.isEmpty()) {
        beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
        for (const QString& name : names) {
            auto made = std::make_unique<Node>();
            made->name = name;
            made->path = QDir(node->path).filePath(name);
            made->parent = node;
            children.push_back(std::move(made));
        }
        endInsertRows();
    } else {
        // Folders added before the read (on the way to a chosen folder) keep their rows.
        for (const QString& name : names)
            child(node, name);
    }
    if (children.empty()) {
        // The expander goes once the folder proves empty.
        const QModelIndex here = indexOf(node);
        emit dataChanged(here, here);
    }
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
