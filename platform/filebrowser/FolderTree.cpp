/*
 * Keeps three widgets on one folder: the tree view over FolderTreeModel, the editable path combo
 * and, through BrowserLink, the file list. A folder picked in the tree or chosen in the combo
 * raises that widget's OnChange, which the link turns into a new path for the list. When the list
 * reports pathChanged, the link sets the tree and combo without raising OnChange, so nothing loops
 * back. The list's subfoldersChanged makes the tree read that folder again.
 */
#include "platform/filebrowser/FolderTree.h"

#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/FolderModels.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace zv::filebrowser {

namespace {

// Makes the path absolute and removes "." and ".." parts and a trailing slash, so that
// "/home/a/../b/" becomes "/home/b". This lets it be compared with folder_ and with the list's
// path.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

FolderTree::FolderTree(QWidget* parent) : QWidget(parent)
{
    folders_ = new FolderTreeModel(this);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("folders"));
    view_->setModel(folders_);
    view_->setHeaderHidden(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    view_->header()->setStretchLastSection(false);
    // A folder opened again shows the sub-folders made or removed since it was read.
    connect(view_, &QTreeView::expanded, folders_, &FolderTreeModel::Reread);
    // An invalid index gives an empty path and returns early, as does the folder already selected.
    // SetSelectedFolder blocks this signal, so only the user's own moves reach OnChange.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        const QString folder = folders_->PathOf(index);
        if (folder.isEmpty() || folder == folder_)
            return;
        folder_ = folder;
        folders_->SetChosenFolder(folder_);
        zv::ui::guarded([&] {
            if (OnChange)
                OnChange(folder);
        });
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void FolderTree::SetSelectedFolder(const QString& folder)
{
    // folder_ and the chosen folder are kept even when the model gives no index for the folder.
    folder_ = cleanFolder(folder);
    folders_->SetChosenFolder(folder_);
    const QModelIndex index = folders_->IndexOf(folder_);
    if (!index.isValid())
        return;
    // Only the folders above it are expanded, which makes the item visible; the folder itself
    // stays closed.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        view_->expand(up);
    // Its sub-folders are read now, so that it can be opened at once with those made since.
    folders_->Reread(index);
    {
        // With signals blocked, the currentChanged handler does not run, so setting the tree from
        // the list raises no OnChange back to the link.
        const QSignalBlocker quiet(view_->selectionModel());
        view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // The selection model's signals were blocked, so the view is repainted here to show the new
    // current item.
    view_->viewport()->update();
    view_->scrollTo(index);
}

PathCombo::PathCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The item data holds the path with '/' separators, while the item text shows native
    // separators.
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemData(index).toString()); });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { choose(lineEdit()->text()); });
}

void FolderTree::RereadFolder(const QString& folder)
{
    folders_->Reread(folders_->IndexOf(cleanFolder(folder)));
}

void PathCombo::SetPath(const QString& folder)
{
    path_ = cleanFolder(folder);
    const QSignalBlocker quiet(this);
    clear();
    // The folder and those above it, then the home folder and the root when they are not
    // among them.
    QStringList chain;
    // cdUp fails at the root, which ends the loop. For example, "/home/b" gives "/home/b", "/home"
    // and "/".
    for (QDir dir(path_);;) {
        chain.append(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    // For "/tmp/x", the chain already ends in "/", so only the home folder is appended.
    for (const QString& extra : {QDir::homePath(), QDir::rootPath()})
        if (!chain.contains(QDir::cleanPath(extra)))
            chain.append(QDir::cleanPath(extra));
    for (const QString& f : chain)
        addItem(QDir::toNativeSeparators(f), f);
    setCurrentIndex(0);
    setEditText(QDir::toNativeSeparators(path_));
}

void PathCombo::choose(const QString& folder)
{
    const QString clean = cleanFolder(QDir::fromNativeSeparators(folder));
    // A typed path that is not a folder restores the shown path and raises nothing.
    if (!QFileInfo(clean).isDir()) {
        setEditText(QDir::toNativeSeparators(path_));
        return;
    }
    SetPath(clean);
    zv::ui::guarded([&] {
        if (OnChange)
            OnChange(clean);
    });
}

void BrowserLink::SetTree(FolderTree* tree)
{
    tree_ = tree;
    if (!tree_)
        return;
    tree_->OnChange = [this](const QString& folder) { follow(folder); };
    if (list_)
        tree_->SetSelectedFolder(list_->Path());
}

void BrowserLink::SetCombo(PathCombo* combo)
{
    combo_ = combo;
    if (!combo_)
        return;
    combo_->OnChange = [this](const QString& folder) { follow(folder); };
    if (list_)
        combo_->SetPath(list_->Path());
}

void BrowserLink::SetList(FileList* list)
{
    // Drops the old list's connections to this link, so its signals no longer move the tree or
    // combo.
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    if (!list_)
        return;
    connect(list_, &FileList::pathChanged, this, [this](const QString& folder) {
        if (tree_)
            tree_->SetSelectedFolder(folder);
        if (combo_)
            combo_->SetPath(folder);
    });
    // The tree shows the sub-folders of the list's folder as the list's last read found them.
    connect(list_, &FileList::subfoldersChanged, this, [this] {
        if (tree_)
            tree_->RereadFolder(list_->Path());
    });
    if (tree_)
        tree_->SetSelectedFolder(list_->Path());
    if (combo_)
        combo_->SetPath(list_->Path());
}

void BrowserLink::follow(const QString& folder)
{
    // If the folder is already the list's folder, only the tree is selected again. This happens,
    // for example, when the combo chooses the folder the list already shows.
    if (list_ && cleanFolder(folder) != list_->Path())
        list_->SetPath(folder);
    else if (tree_)
        tree_->SetSelectedFolder(folder);
}

} // namespace zv::filebrowser
