#include "platform/filebrowser/FileList.h"

#include "platform/system/CommandRunner.h"
#include "platform/system/Shell.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDateTime>
#include <QStyle>
#include <QDir>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace zv::filebrowser {

namespace {

constexpr int kThumbnailEdge = 96;

} // namespace

// The current folder's entries: folders always, files through the accept filter; folders
// before files in every sort order; thumbnails as decoration in the thumbnails view.
class FileListModel : public QSortFilterProxyModel {
public:
    FileListModel(QFileSystemModel& files, ThumbnailLoader& thumbnails, QObject* parent)
        : QSortFilterProxyModel(parent), files_(files), thumbnails_(thumbnails)
    {
        setSourceModel(&files);
        setDynamicSortFilter(true);
        setSortCaseSensitivity(Qt::CaseInsensitive);
        connect(&thumbnails, &ThumbnailLoader::thumbnailReady, this, [this](const QString& path) {
            pixmaps_.remove(path);
            const QModelIndex index = mapFromSource(files_.index(path));
            if (index.isValid())
                emit dataChanged(index, index, {Qt::DecorationRole});
        });
    }

    std::function<bool(const QFileInfo&)> accept;

    void SetFolder(const QModelIndex& folder)
    {
        folder_ = folder;
        pixmaps_.clear();
        invalidateFilter();
    }
    // The decoration is read at the next paint, which a change of style brings anyway.
    void SetThumbnails(bool on)
    {
        thumbnailsOn_ = on;
        pixmaps_.clear();
    }
    void SetTitles(const QStringList& titles)
    {
        titles_ = titles;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole && thumbnailsOn_ && index.column() == 0) {
            const QFileInfo file = files_.fileInfo(mapToSource(index));
            if (file.isFile()) {
                const QString path = file.absoluteFilePath();
                if (const auto found = pixmaps_.constFind(path); found != pixmaps_.constEnd())
                    return *found;
                const QImage image = thumbnails_.Thumbnail(file);
                if (!image.isNull())
                    return *pixmaps_.insert(path, QPixmap::fromImage(image));
            }
        }
        if (role == Qt::DecorationRole && index.column() == 0) {
            // Without an icon theme the desktop gives no icons: the style's own stand in.
            const QVariant icon = QSortFilterProxyModel::data(index, role);
            if (!icon.value<QIcon>().isNull())
                return icon;
            if (styleIcons_[0].isNull()) {
                styleIcons_[0] = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
                styleIcons_[1] = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
            }
            return styleIcons_[files_.fileInfo(mapToSource(index)).isDir() ? 1 : 0];
        }
        return QSortFilterProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
            return titles_[section];
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex source = files_.index(row, 0, parent);
        if (parent != folder_)
            return true;
        const QFileInfo file = files_.fileInfo(source);
        return file.isDir() || !accept || accept(file);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QFileInfo a = files_.fileInfo(left);
        const QFileInfo b = files_.fileInfo(right);
        if (a.isDir() != b.isDir())
            return (sortOrder() == Qt::AscendingOrder) == a.isDir();
        switch (left.column()) {
        case 1:
            if (a.size() != b.size())
                return a.size() < b.size();
            break;
        case 3:
            if (a.lastModified() != b.lastModified())
                return a.lastModified() < b.lastModified();
            break;
        case 2:
            if (const int c = QString::localeAwareCompare(files_.type(left), files_.type(right)); c != 0)
                return c < 0;
            break;
        default: break;
        }
        return QString::localeAwareCompare(a.fileName(), b.fileName()) < 0;
    }

private:
    QFileSystemModel& files_;
    ThumbnailLoader& thumbnails_;
    QPersistentModelIndex folder_;
    bool thumbnailsOn_ = false;
    QStringList titles_;
    mutable QHash<QString, QPixmap> pixmaps_;
    // The style's file and folder icons, looked up once: a lookup costs a third of a millisecond.
    mutable QIcon styleIcons_[2];
};

FileList::FileList(QWidget* parent) : QWidget(parent)
{
    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    files_->setReadOnly(true);
    thumbnails_ = new ThumbnailLoader(kThumbnailEdge, 0, this);
    model_ = new FileListModel(*files_, *thumbnails_, this);
    model_->accept = [this](const QFileInfo& file) { return !OnAddItem || OnAddItem(file); };

    listView_ = new QListView(this);
    listView_->setObjectName(QStringLiteral("items"));
    detailsView_ = new QTreeView(this);
    detailsView_->setObjectName(QStringLiteral("details"));
    listView_->setModel(model_);
    detailsView_->setModel(model_);
    // One selection for both views, so a change of style keeps it.
    QItemSelectionModel* oldSelection = detailsView_->selectionModel();
    detailsView_->setSelectionModel(listView_->selectionModel());
    delete oldSelection;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex& index) { zv::ui::guarded([&] { activate(index); }); });
    }
    detailsView_->setRootIsDecorated(false);
    detailsView_->setItemsExpandable(false);
    detailsView_->setUniformRowHeights(true);
    detailsView_->setSortingEnabled(true);
    detailsView_->sortByColumn(0, Qt::AscendingOrder);
    detailsView_->header()->setStretchLastSection(false);
    detailsView_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    detailsView_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { zv::ui::guarded([this] { selectionChanged(); }); });
    connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
        loadedFolders_.insert(QDir::cleanPath(folder));
        if (QDir(folder) != QDir(path_))
            return;
        loaded_ = true;
        emit folderLoaded();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    views_ = new QStackedWidget(this);
    views_->addWidget(listView_);
    views_->addWidget(detailsView_);
    layout->addWidget(views_);
    RunDefaultCommand = [](const QString& path) {
        zv::sys::DesktopShell(zv::sys::systemRunner()).openDocument(path, [](zv::sys::OpenResult) {});
    };
    applyStyle();
}

FileList::~FileList() = default;

QModelIndex FileList::rootIndex() const
{
    return model_->mapFromSource(files_->index(path_));
}

void FileList::SetPath(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(clean).isDir())
        return;
    listView_->selectionModel()->clear();
    path_ = clean;
    loaded_ = false;
    thumbnails_->CancelPending();
    files_->setRootPath(path_);
    model_->SetFolder(files_->index(path_));
    listView_->setRootIndex(rootIndex());
    detailsView_->setRootIndex(rootIndex());
    // The model keeps a folder it has read, and watches it.
    loaded_ = loadedFolders_.contains(path_);
    emit pathChanged(path_);
    if (OnPathChanged)
        OnPathChanged(path_);
}

void FileList::GoUp()
{
    QDir up(path_);
    if (up.cdUp())
        SetPath(up.absolutePath());
}

void FileList::SetViewStyle(ViewStyle style)
{
    style_ = style;
    applyStyle();
}

void FileList::applyStyle()
{
    const bool details = style_ == ViewStyle::Details;
    // The list view is set up before it shows, so that it lays out its items once.
    switch (style_) {
    case ViewStyle::Icons:
        listView_->setViewMode(QListView::IconMode);
        listView_->setIconSize(QSize(48, 48));
        listView_->setGridSize(QSize(100, 84));
        break;
    case ViewStyle::List:
        listView_->setViewMode(QListView::ListMode);
        listView_->setFlow(QListView::TopToBottom);
        listView_->setWrapping(true);
        listView_->setIconSize(QSize(16, 16));
        listView_->setGridSize(QSize());
        break;
    case ViewStyle::Thumbnails:
        listView_->setViewMode(QListView::IconMode);
        listView_->setIconSize(QSize(thumbnails_->Edge(), thumbnails_->Edge()));
        listView_->setGridSize(QSize(thumbnails_->Edge() + 28, thumbnails_->Edge() + 40));
        break;
    case ViewStyle::Details: break;
    }
    if (!details) {
        listView_->setMovement(QListView::Static);
        listView_->setResizeMode(QListView::Adjust);
        // The view measures uniform items once: a new style needs a new measure.
        listView_->setUniformItemSizes(false);
        listView_->setUniformItemSizes(true);
        listView_->setWordWrap(true);
        listView_->setTextElideMode(Qt::ElideMiddle);
    }
    model_->SetThumbnails(style_ == ViewStyle::Thumbnails);
    views_->setCurrentWidget(details ? static_cast<QWidget*>(detailsView_) : listView_);
}

void FileList::SetColumnTitles(const QStringList& titles)
{
    model_->SetTitles(titles);
}

void FileList::Refilter()
{
    model_->SetFolder(files_->index(path_));
}

QAbstractItemView* FileList::CurrentView() const
{
    return style_ == ViewStyle::Details ? static_cast<QAbstractItemView*>(detailsView_) : listView_;
}

QStringList FileList::ItemNames() const
{
    QStringList names;
    const QModelIndex root = rootIndex();
    for (int row = 0; row < model_->rowCount(root); ++row)
        names.append(model_->index(row, 0, root).data().toString());
    return names;
}

QString FileList::SelectedPath() const
{
    const QModelIndexList rows = listView_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    return files_->filePath(model_->mapToSource(rows.first()));
}

bool FileList::SelectItem(const QString& name)
{
    const QModelIndex index = model_->mapFromSource(files_->index(QDir(path_).filePath(name)));
    if (!index.isValid() || index.parent() != rootIndex())
        return false;
    CurrentView()->setCurrentIndex(index);
    return true;
}

void FileList::ActivateItem(const QString& name)
{
    const QModelIndex index = model_->mapFromSource(files_->index(QDir(path_).filePath(name)));
    if (index.isValid())
        activate(index);
}

void FileList::activate(const QModelIndex& index)
{
    const QModelIndex source = model_->mapToSource(index.siblingAtColumn(0));
    const QFileInfo file = files_->fileInfo(source);
    if (file.isDir()) {
        SetPath(file.absoluteFilePath());
        return;
    }
    bool proceed = true;
    if (OnBeforeShellCommand)
        OnBeforeShellCommand(QStringLiteral("default"), file.absoluteFilePath(), proceed);
    if (proceed && RunDefaultCommand)
        RunDefaultCommand(file.absoluteFilePath());
}

void FileList::selectionChanged()
{
    const QString path = SelectedPath();
    if (path == selected_)
        return;
    selected_ = path;
    if (OnSelectItem)
        OnSelectItem(path, !path.isEmpty());
}

bool FileList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace
        && (watched == listView_ || watched == detailsView_)) {
        zv::ui::guarded([this] { GoUp(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zv::filebrowser
