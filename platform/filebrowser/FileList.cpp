/*
 * A folder browser widget: a FolderModel holding the current folder's entries sits under
 * FileListModel, a proxy that adds thumbnails or style icons, greys out unopenable rows and
 * supplies the column titles. A QListView for the icon, list and thumbnail styles and a QTreeView
 * for details show that proxy through one shared selection model, with a QStackedWidget choosing
 * the visible view. SetPath hands the folder to the FolderModel, whose folderRead signal updates
 * the unopenable count line and emits folderLoaded. The selected entry is carried across row
 * removals and layout changes by rowsGoing, held_ and selectInstead. Activating a folder opens it;
 * activating a file goes through OnBeforeShellCommand and then RunDefaultCommand.
 */
#include "platform/filebrowser/FileList.h"

#include "platform/filebrowser/FolderModels.h"

#include "platform/system/CommandRunner.h"
#include "platform/system/Shell.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPixmap>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::filebrowser {

namespace {

// The thumbnail loader's edge in pixels; the thumbnails style sizes its icons and grid from
// Edge(), so with 96 the grid is 124 by 136.
constexpr int kThumbnailEdge = 96;

} // namespace

// The current folder's entries as the folder model filters and sorts them, with thumbnails
// as decoration in the thumbnails view and the titles the list is given. Every value comes
// from the entries as the folder was read: no row asks the disk.
class FileListModel : public QIdentityProxyModel {
public:
    // Each connection keeps the pixmap cache matched to the source rows: a reset empties it,
    // removed rows drop their paths, and a layout change drops names that no longer have a row.
    FileListModel(FolderModel& files, ThumbnailLoader& thumbnails, QObject* parent)
        : QIdentityProxyModel(parent), files_(files), thumbnails_(thumbnails)
    {
        setSourceModel(&files);
        // A pixmap lives as long as its row and serves while the file keeps its size and time:
        // another folder drops them all, rows that go drop their own.
        connect(&files, &QAbstractItemModel::modelReset, this, [this] { pixmaps_.clear(); });
        // This fires before the removal, so PathOf still resolves the rows that are going.
        connect(&files, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        pixmaps_.remove(files_.PathOf(row));
                });
        connect(&files, &QAbstractItemModel::layoutChanged, this, [this] {
            // Keys are full paths but RowOf takes a file name, so each key is cut to its name;
            // erase returns the next iterator, which keeps the walk valid.
            for (auto it = pixmaps_.begin(); it != pixmaps_.end();)
                it = files_.RowOf(QFileInfo(it.key()).fileName()) < 0 ? pixmaps_.erase(it) : std::next(it);
        });
        connect(&thumbnails, &ThumbnailLoader::thumbnailReady, this, [this](const QString& path) {
            // The stale pixmap is dropped first, so the repaint's data() call asks the loader
            // again instead of reusing the cache; thumbnails for another folder change no row.
            pixmaps_.remove(path);
            if (QFileInfo(path).path() != files_.Folder())
                return;
            const int row = files_.RowOf(QFileInfo(path).fileName());
            const QModelIndex index = row < 0 ? QModelIndex() : mapFromSource(files_.index(row, 0));
            if (index.isValid())
                emit dataChanged(index, index, {Qt::DecorationRole});
        });
    }

    void Refilter()
    {
        // The cache is cleared before the refilter, so no pixmap outlives a filter change.
        pixmaps_.clear();
        files_.Refilter();
    }
    // The entries listed whose names cannot be opened.
    int Unopenable() const
    {
        // Counts over every source row, so each call is linear in the folder size; it runs on
        // every folder read, refilter and language change.
        int count = 0;
        for (int row = 0; row < files_.rowCount(); ++row)
            if (!files_.Entry(row).Openable())
                ++count;
        return count;
    }
    // The decoration is read at the next paint, which a change of style brings anyway.
    void SetThumbnails(bool on)
    {
        thumbnailsOn_ = on;
        // Clearing makes the next paint fetch fresh decorations, whether thumbnails are being
        // turned on or off.
        pixmaps_.clear();
    }
    void SetTitles(const QStringList& titles)
    {
        titles_ = titles;
        // All columns are announced, so both views read the titles again.
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0) {
            // Decoration is built only for column 0, from the source row's entry; other columns
            // and roles pass through to the source.
            const int row = mapToSource(index).row();
            const FolderEntry& entry = files_.Entry(row);
            // Folders and unopenable entries never get a thumbnail; they fall through to the style
            // icon.
            if (thumbnailsOn_ && !entry.folder && entry.Openable()) {
                const QString path = files_.PathOf(row);
                // A cached pixmap counts only while the entry's size and modification time still
                // match the values stored with it; a changed file misses and is loaded again.
                if (const auto found = pixmaps_.constFind(path);
                    found != pixmaps_.constEnd() && found->size == entry.size && found->modified == entry.modified)
                    return found->pixmap;
                // A null image falls through to the style icon; the later thumbnailReady drops the
                // cache entry and repaints the row, so this path runs again.
                const QImage image = thumbnails_.Thumbnail(path, entry.size, entry.modified);
                if (!image.isNull())
                    return pixmaps_.insert(path, {QPixmap::fromImage(image), entry.size, entry.modified})->pixmap;
            }
            // The style's file and folder icons: without an icon theme the desktop gives none.
            if (styleIcons_[0].isNull()) {
                styleIcons_[0] = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
                styleIcons_[1] = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
            }
            return styleIcons_[entry.folder ? 1 : 0];
        }
        return QIdentityProxyModel::data(index, role);
    }

    // An entry that cannot be opened is shown greyed and cannot be chosen.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Returning only ItemNeverHasChildren removes ItemIsEnabled and ItemIsSelectable, which is
        // what greys the row and keeps it from being chosen.
        if (index.isValid() && !files_.Entry(mapToSource(index).row()).Openable())
            return Qt::ItemNeverHasChildren;
        return QIdentityProxyModel::flags(index);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Sections with no given title, including all of them before SetColumnTitles, use the
        // source model's header.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
            return titles_[section];
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    FolderModel& files_;
    ThumbnailLoader& thumbnails_;
    bool thumbnailsOn_ = false;
    QStringList titles_;
    struct Shown {
        QPixmap pixmap;
        qint64 size = 0;
        qint64 modified = 0;
    };
    // Keyed by full path; mutable because the const data() fills it.
    mutable QHash<QString, Shown> pixmaps_;
    // The style's file and folder icons, looked up once: a lookup costs a third of a millisecond.
    mutable QIcon styleIcons_[2];
};

FileList::FileList(QWidget* parent) : QWidget(parent)
{
    files_ = new FolderModel(this);
    thumbnails_ = new ThumbnailLoader(kThumbnailEdge, 0, this);
    model_ = new FileListModel(*files_, *thumbnails_, this);
    // With no OnAddItem set, every file is accepted.
    files_->accept = [this](const QFileInfo& file) { return !OnAddItem || OnAddItem(file); };

    listView_ = new QListView(this);
    listView_->setObjectName(QStringLiteral("items"));
    detailsView_ = new QTreeView(this);
    detailsView_->setObjectName(QStringLiteral("details"));
    // Before the views take the model, so that the selection moves off a row before they see
    // it go.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { zv::ui::guarded([&] { rowsGoing(first, last); }); });
    // Row numbers are not stable across a layout change, so the selected entry itself is kept and
    // found again afterwards.
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        const QModelIndexList rows = listView_->selectionModel()->selectedRows();
        held_.reset();
        if (!rows.isEmpty())
            held_ = files_->Entry(model_->mapToSource(rows.first()).row());
    });
    listView_->setModel(model_);
    detailsView_->setModel(model_);
    // One selection for both views, so a change of style keeps it.
    QItemSelectionModel* oldSelection = detailsView_->selectionModel();
    // setSelectionModel does not delete the model it replaces, so the tree's own one is deleted
    // here; from here on the list view's selection model serves both views.
    detailsView_->setSelectionModel(listView_->selectionModel());
    delete oldSelection;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The filter catches Backspace in either view, see eventFilter.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex& index) { zv::ui::guarded([&] { activate(index); }); });
    }
    detailsView_->setRootIsDecorated(false);
    detailsView_->setItemsExpandable(false);
    detailsView_->setUniformRowHeights(true);
    detailsView_->setSortingEnabled(true);
    // The proxy forwards the sort to the source model, so both views show the same order.
    detailsView_->sortByColumn(0, Qt::AscendingOrder);
    detailsView_->header()->setStretchLastSection(false);
    // Fixed widths: a column sized to its contents asks every row again on every change.
    detailsView_->header()->setSectionResizeMode(QHeaderView::Interactive);
    detailsView_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    sizeColumns();
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { zv::ui::guarded([this] { selectionChanged(); }); });
    // After the selection has taken back the rows that stay: the selection model drops a row
    // that went without a word.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        zv::ui::guarded([this] {
            if (held_ && listView_->selectionModel()->selectedRows().isEmpty()) {
                // The held entry's new row is tried first, then the rows below it, then those
                // above; if it is gone, RowFor's negative row stops both searches at once, so the
                // selection is cleared and reported.
                const int row = files_->RowFor(*held_);
                selectInstead(row, row - 1, held_->folder);
            }
            held_.reset();
        });
    });
    connect(files_, &FolderModel::foldersChanged, this, [this](const QString& folder) {
        // Signals naming any folder other than the current one are ignored.
        if (folder == path_)
            emit subfoldersChanged();
    });
    connect(files_, &FolderModel::folderRead, this, [this](const QString& folder) {
        if (folder != path_)
            return;
        showUnopenable();
        emit folderLoaded();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    views_ = new QStackedWidget(this);
    views_->addWidget(listView_);
    views_->addWidget(detailsView_);
    layout->addWidget(views_);
    unopenable_ = new QLabel(this);
    unopenable_->setObjectName(QStringLiteral("unopenable"));
    unopenable_->setWordWrap(true);
    unopenable_->hide();
    layout->addWidget(unopenable_);
    // The default opener discards the open result through an empty callback.
    RunDefaultCommand = [](const QString& path) {
        zv::sys::DesktopShell(zv::sys::systemRunner()).openDocument(path, [](zv::sys::OpenResult) {});
    };
    // style_ starts as Details, so the tree view is shown first.
    applyStyle();
}

FileList::~FileList() = default;

bool FileList::Loaded() const
{
    return files_->Loaded();
}

QStringList FileList::WatchedFolders() const
{
    return files_->Watched();
}

void FileList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What changed while the list was hidden is read once, then the folder is watched.
    files_->SetWatching(true);
    if (files_->Loaded())
        files_->Refresh();
}

void FileList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    files_->SetWatching(false);
}

QModelIndex FileList::indexOf(const QString& name) const
{
    const int row = files_->RowOf(name);
    // A name with no row gives an invalid index, which callers treat as not found.
    return row < 0 ? QModelIndex() : model_->mapFromSource(files_->index(row, 0));
}

void FileList::sizeColumns()
{
    QHeaderView& header = *detailsView_->header();
    const QFontMetrics metrics(detailsView_->font());
    const QLocale locale = QLocale::system();
    // Samples by column: size, type and date; slot 0 stays empty because the name column stretches
    // and the loop starts at 1.
    const QString samples[] = {
        {},
        locale.formattedDataSize(999'900'000),
        FileTypeOfName(QStringLiteral("a.jpeg")),
        locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
    };
    // Each width is the wider of the title and the sample text plus three average characters; a
    // title wider than its sample decides the width.
    const int margin = 3 * metrics.averageCharWidth();
    for (int column = 1; column < FolderModel::ColumnCount; ++column) {
        const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        header.resizeSection(
            column, std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(samples[column])) + margin);
    }
}

void FileList::SetPath(const QString& folder)
{
    // The path is made absolute and cleaned, so Path() and the later comparisons with folderRead
    // and foldersChanged see one spelling; anything that is not a folder is ignored without a
    // signal.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(clean).isDir())
        return;
    // The selection is cleared before the folder changes, so no selection refers to a row of the
    // previous folder.
    listView_->selectionModel()->clear();
    path_ = clean;
    // Pending thumbnails of the folder being left are cancelled.
    thumbnails_->CancelPending();
    files_->SetFolder(path_);
    emit pathChanged(path_);
    if (OnPathChanged)
        OnPathChanged(path_);
}

void FileList::GoUp()
{
    QDir up(path_);
    // At the root cdUp fails and nothing changes.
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
    // In details style the list view keeps its previous settings, because it is hidden.
    if (!details) {
        listView_->setMovement(QListView::Static);
        listView_->setResizeMode(QListView::Adjust);
        // The view measures uniform items once: a new style needs a new measure.
        listView_->setUniformItemSizes(false);
        // Turning uniform sizes off and on again throws away the old measurement.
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
    // The widths depend on the title texts, so they are measured again.
    sizeColumns();
}

void FileList::Refilter()
{
    model_->Refilter();
    showUnopenable();
}

int FileList::UnopenableItems() const
{
    return model_->Unopenable();
}

void FileList::showUnopenable()
{
    const int count = model_->Unopenable();
    // With no unopenable entries the label is hidden and its text is cleared.
    unopenable_->setVisible(count > 0);
    unopenable_->setText(
        count > 0 ? QCoreApplication::translate("zv::filebrowser",
                                                "Entries that cannot be opened because their names are not UTF-8: %1")
                        .arg(count)
                  : QString());
}

void FileList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Retranslates the count line.
    if (event->type() == QEvent::LanguageChange)
        showUnopenable();
}

QAbstractItemView* FileList::CurrentView() const
{
    return style_ == ViewStyle::Details ? static_cast<QAbstractItemView*>(detailsView_) : listView_;
}

QStringList FileList::ItemNames() const
{
    QStringList names;
    for (int row = 0; row < model_->rowCount(); ++row)
        names.append(model_->index(row, 0).data().toString());
    return names;
}

QString FileList::SelectedPath() const
{
    // The list view's selection model also serves the details view, so this holds in either style.
    const QModelIndexList rows = listView_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    return files_->PathOf(model_->mapToSource(rows.first()).row());
}

bool FileList::SelectItem(const QString& name)
{
    const QModelIndex index = indexOf(name);
    if (!index.isValid())
        return false;
    // Setting the current index on the visible view moves the shared selection.
    CurrentView()->setCurrentIndex(index);
    return true;
}

void FileList::ActivateItem(const QString& name)
{
    const QModelIndex index = indexOf(name);
    if (index.isValid())
        activate(index);
}

void FileList::activate(const QModelIndex& index)
{
    // Activation can come from any details column; column 0 maps to the entry's row.
    const int row = model_->mapToSource(index.siblingAtColumn(0)).row();
    const QString path = files_->PathOf(row);
    if (files_->Entry(row).folder) {
        SetPath(path);
        return;
    }
    bool proceed = true;
    // The callback may clear proceed to stop the default command.
    if (OnBeforeShellCommand)
        OnBeforeShellCommand(QStringLiteral("default"), path, proceed);
    if (proceed && RunDefaultCommand)
        RunDefaultCommand(path);
}

void FileList::rowsGoing(int first, int last)
{
    const QModelIndexList rows = listView_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = model_->mapToSource(rows.first()).row();
    // Only a removal that covers the selected row moves the selection. For example, with row 5
    // selected and rows 4 to 6 going, rows from 7 onward are tried first, then rows from 3
    // downward; the indices are still the ones before the removal.
    if (row >= first && row <= last)
        selectInstead(last + 1, first - 1, files_->Entry(row).folder);
}

void FileList::selectInstead(int after, int before, bool folder)
{
    // The nearest entry of the same kind that can be chosen, the next one first; folders and
    // files each keep together in every order.
    const auto fits = [&](int row) { return files_->Entry(row).folder == folder; };
    int chosen = -1;
    // Each search stops at the model's edge or at the first row of the other kind, since folders
    // and files each form one run; unopenable rows of the same kind are skipped. For example,
    // starting at 7 with an unopenable file at 7 and an openable file at 8, row 8 is chosen.
    for (int row = after; chosen < 0 && row >= 0 && row < files_->rowCount() && fits(row); ++row)
        if (files_->Entry(row).Openable())
            chosen = row;
    for (int row = before; chosen < 0 && row >= 0 && row < files_->rowCount() && fits(row); --row)
        if (files_->Entry(row).Openable())
            chosen = row;
    QItemSelectionModel& selection = *listView_->selectionModel();
    if (chosen >= 0) {
        selection.setCurrentIndex(model_->mapFromSource(files_->index(chosen, 0)),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection.clear();
        // A layout change empties the selection without a signal.
        selectionChanged();
    }
}

void FileList::selectionChanged()
{
    const QString path = SelectedPath();
    // Repeated signals for the same path are dropped, so OnSelectItem fires only on a real change;
    // an empty path reports selected as false.
    if (path == selected_)
        return;
    selected_ = path;
    if (OnSelectItem)
        OnSelectItem(path, !path.isEmpty());
}

bool FileList::eventFilter(QObject* watched, QEvent* event)
{
    // Backspace in either view goes up one folder and is consumed, so the view never sees it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace
        && (watched == listView_ || watched == detailsView_)) {
        zv::ui::guarded([this] { GoUp(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zv::filebrowser
