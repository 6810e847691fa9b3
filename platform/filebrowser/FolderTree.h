#pragma once
// The folder tree and the path combo of the browser. The tree starts with the home, pictures
// and documents folders, then the file system's root, each folder read in the background
// when it is opened; the combo shows the current folder with the folders above it, the home
// folder and the root, and takes a typed folder on Enter.

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTreeView;

namespace zv::filebrowser {

class FolderTreeModel;

class FolderTree : public QWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // The selected folder; setting it opens the tree down to it without raising OnChange.
    QString SelectedFolder() const { return folder_; }
    void SetSelectedFolder(const QString& folder);
    // Reads the folder's sub-folders again.
    void RereadFolder(const QString& folder);

    // The user selected a folder.
    std::function<void(const QString& folder)> OnChange;

    QTreeView* View() const { return view_; }

private:
    FolderTreeModel* folders_ = nullptr;
    QTreeView* view_ = nullptr;
    QString folder_;
};

class PathCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PathCombo(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // Shows the folder without raising OnChange.
    void SetPath(const QString& folder);

    // The user chose or typed a folder that exists.
    std::function<void(const QString& folder)> OnChange;

private:
    void choose(const QString& folder);

    QString path_;
};

class FileList;

// Joins a tree, a combo and a list so that each follows the folder chosen in any of them.
class BrowserLink : public QObject {
    Q_OBJECT
public:
    explicit BrowserLink(QObject* parent = nullptr) : QObject(parent) {}
    void SetTree(FolderTree* tree);
    void SetCombo(PathCombo* combo);
    void SetList(FileList* list);

private:
    void follow(const QString& folder);

    FolderTree* tree_ = nullptr;
    PathCombo* combo_ = nullptr;
    QPointer<FileList> list_;
};

} // namespace zv::filebrowser
