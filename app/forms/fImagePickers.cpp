// The photo and project pickers on the pages opNewProject and opOpenProjects: their
// controls in pnlPhotoPicker and pnlProjectPicker, the folders they start in, the view
// styles, what a selection writes into Edit1 to Edit4, and the folder the toolbox's Open
// starts in.

#include "app/forms/fImage.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/FolderTree.h"
#include "platform/ui/Text.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

using zv::filebrowser::BrowserLink;
using zv::filebrowser::FileList;
using zv::filebrowser::FolderTree;
using zv::filebrowser::PathCombo;
using zv::filebrowser::ViewStyle;

namespace {

// One picker in its place: the path combo above the folder tree and the file list.
void placePicker(QWidget& host, const QString& suffix, FolderTree*& tree, PathCombo*& combo, FileList*& list,
                 BrowserLink*& link)
{
    // The column is added to the host's existing layout, so the host must already have one.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    host.layout()->addItem(column);
    combo = new PathCombo(&host);
    // Each object name takes the suffix, such as "JamShellCombo1" for the photo picker.
    combo->setObjectName(QStringLiteral("JamShellCombo") + suffix);
    column->addWidget(combo);
    auto* split = new QSplitter(Qt::Horizontal, &host);
    // A stretch of 1 gives the splitter the column's spare height.
    column->addWidget(split, 1);
    tree = new FolderTree(split);
    tree->setObjectName(QStringLiteral("JamShellTree") + suffix);
    list = new FileList(split);
    list->setObjectName(QStringLiteral("JamShellList") + suffix);
    split->addWidget(tree);
    split->addWidget(list);
    // The file list takes the splitter's spare width; the tree starts at 220 pixels and the list
    // at 600.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 600});
    // The link ties the tree to the list here; its combo is joined later, in SetUpPickers.
    link = new BrowserLink(&host);
    link->setObjectName(QStringLiteral("JamShellLink") + suffix);
    link->SetTree(tree);
    link->SetList(list);
}

} // namespace

void TfrmImage::CreatePickers()
{
    // Suffix 1 is the photo picker and suffix 2 is the project picker; the other methods rely on
    // these numbers.
    placePicker(*pnlPhotoPicker, QStringLiteral("1"), JamShellTree1, JamShellCombo1, JamShellList1, JamShellLink1);
    placePicker(*pnlProjectPicker, QStringLiteral("2"), JamShellTree2, JamShellCombo2, JamShellList2, JamShellLink2);
    JamShellList1->OnAddItem = [this](const QFileInfo& file) { return JamShellList1AddItem(file); };
    JamShellList2->OnAddItem = [this](const QFileInfo& file) { return JamShellList2AddItem(file); };
    // The second string of a shell command is not passed on.
    JamShellList1->OnBeforeShellCommand = [this](const QString& command, const QString&, bool& proceed) {
        JamShellList1BeforeShellCommand(command, proceed);
    };
    JamShellList2->OnBeforeShellCommand = [this](const QString& command, const QString&, bool& proceed) {
        JamShellList2BeforeShellCommand(command, proceed);
    };
    JamShellList1->OnPathChanged = [this](const QString& folder) { JamShellList1PathChanged(folder); };
    JamShellList2->OnPathChanged = [this](const QString& folder) { JamShellList2PathChanged(folder); };
    JamShellList1->OnSelectItem = [this](const QString& path, bool selected) {
        JamShellList1SelectItem(path, selected);
    };
    JamShellList2->OnSelectItem = [this](const QString& path, bool selected) {
        JamShellList2SelectItem(path, selected);
    };
    // Both lists start in the details view.
    for (FileList* list : {JamShellList1, JamShellList2})
        list->SetViewStyle(ViewStyle::Details);
    UpdatePickerTexts();
}

void TfrmImage::SetUpPickers(const QString& projectsFolder, const QString& picturesFolder)
{
    // Each combo joins its link before the lists are sent to the projects and pictures folders.
    JamShellLink1->SetCombo(JamShellCombo1);
    JamShellLink2->SetCombo(JamShellCombo2);
    JamShellList2->SetPath(projectsFolder);
    JamShellList1->SetPath(picturesFolder);
}

void TfrmImage::ShowPicker(int tag)
{
    // Tag 1 shows the photo picker's folder in its tree; any other tag does the same for the
    // project picker.
    if (tag == 1)
        JamShellTree1->SetSelectedFolder(JamShellList1->Path());
    else
        JamShellTree2->SetSelectedFolder(JamShellList2->Path());
}

void TfrmImage::UpdatePickerTexts()
{
    // The English column titles are used only when the current LCID is LcidEnglish; any other LCID
    // gets the Greek ones.
    const bool english = zv::app::CurLCID() == zv::app::LcidEnglish;
    const QStringList titles = english
                                   ? QStringList{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
                                                 QStringLiteral("Date Modified")}
                                   : QStringList{QStringLiteral("Όνομα"), QStringLiteral("Μέγεθος"),
                                                 QStringLiteral("Τύπος"), QStringLiteral("Ημερομηνία τροποποίησης")};
    for (FileList* list : {JamShellList1, JamShellList2})
        list->SetColumnTitles(titles);
}

namespace {

FileList* listOfTag(QObject* sender, FileList* photos, FileList* projects)
{
    // A sender whose Tag property is 1 means the photo list; a null sender, a missing Tag (toInt
    // gives 0) or any other value means the project list.
    return sender && sender->property("Tag").toInt() == 1 ? photos : projects;
}

} // namespace

void TfrmImage::RadioButton1Click(QObject* sender)
{
    listOfTag(sender, JamShellList1, JamShellList2)->SetViewStyle(ViewStyle::Icons);
}

void TfrmImage::RadioButton3Click(QObject* sender)
{
    listOfTag(sender, JamShellList1, JamShellList2)->SetViewStyle(ViewStyle::List);
}

void TfrmImage::RadioButton4Click(QObject* sender)
{
    listOfTag(sender, JamShellList1, JamShellList2)->SetViewStyle(ViewStyle::Details);
}

void TfrmImage::RadioButton8Click(QObject*)
{
    // Thumbnails are offered for the photo list only.
    JamShellList1->SetViewStyle(ViewStyle::Thumbnails);
}

bool TfrmImage::JamShellList1AddItem(const QFileInfo& file) const
{
    // Only files that IsImageFile accepts are listed as photos.
    return zv::app::IsImageFile(file.fileName());
}

bool TfrmImage::JamShellList2AddItem(const QFileInfo& file) const
{
    const QString name = file.fileName();
    // The text from the last dot is compared in ASCII lower case, so "a.ZPRJ" is listed, while a
    // name without a dot or "x.zprj.bak" is not.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && zv::ui::asciiLower(name.mid(dot)) == QLatin1String(".zprj");
}

void TfrmImage::JamShellList1BeforeShellCommand(const QString& command, bool& proceed)
{
    // Only the default command is taken over: it is stopped and the New Project button is clicked
    // in its place; every other command goes ahead.
    if (zv::ui::asciiLower(command) != QLatin1String("default"))
        return;
    proceed = false;
    btnNewProject->click();
}

void TfrmImage::JamShellList2BeforeShellCommand(const QString& command, bool& proceed)
{
    if (zv::ui::asciiLower(command) != QLatin1String("default"))
        return;
    // The default command opens the project instead, through the Open Project button.
    proceed = false;
    btnOpenProject->click();
}

void TfrmImage::JamShellList1PathChanged(const QString& folder)
{
    // Edit1 follows the photo picker's folder.
    Edit1->setText(folder);
    // The toolbox's Open starts where the photo picker is.
    frameToolBox1->FileOpenDialog->InitialDir = folder;
}

void TfrmImage::JamShellList2PathChanged(const QString& folder)
{
    // Edit3 follows the project picker's folder.
    Edit3->setText(folder);
}

void TfrmImage::JamShellList1SelectItem(const QString& path, bool selected)
{
    // A deselection clears Edit2; selecting a folder rather than a file leaves Edit2 as it was.
    if (!selected)
        Edit2->clear();
    else if (QFileInfo(path).isFile())
        Edit2->setText(path);
}

void TfrmImage::JamShellList2SelectItem(const QString& path, bool selected)
{
    // Edit4 follows the project selection by the same rules.
    if (!selected)
        Edit4->clear();
    else if (QFileInfo(path).isFile())
        Edit4->setText(path);
}
