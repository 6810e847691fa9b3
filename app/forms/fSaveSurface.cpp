/*
 * Builds and runs the save-surface dialog. CreateComponents lays out a pager with two pages, each
 * holding labels, a field and an empty panel. FormCreate then fills each panel with an embedded
 * decolour dialog, so it has to run before Execute. Execute keeps the photo list and both surface
 * records in fields only while the modal dialog is open. It prepares the previews from the first
 * photo, and after exec it clears them, clears the fields and maps the outcome and active page to
 * its result. btnSaveClick writes the active page's result into the record, and only then accepts.
 */
#include "app/forms/fSaveSurface.h"

#include "app/forms/FormControls.h"
#include "app/forms/WorkAreaControls.h"
#include "app/forms/fGrayScale.h"
#include "app/workspace/SurfaceSaving.h"
#include "platform/i18n/Localizer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QPointer<TfrmSaveSurface> frmSaveSurface;

using namespace zv::app;

namespace {

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// A panel that holds one embedded dialog, filling it.
QWidget* embeddingPanel(QWidget* parent, const char* name)
{
    auto* panel = Named(new QWidget(parent), name);
    auto* layout = new QVBoxLayout(panel);
    // With no margins, the embedded dialog fills the whole panel.
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

TfrmGrayScale* embedIn(QWidget* panel)
{
    // The dialog goes into the panel's layout first and gets FormCreate after that.
    auto* dialog = new TfrmGrayScale(panel, TfrmGrayScale::Use::Embedded);
    panel->layout()->addWidget(dialog);
    dialog->FormCreate();
    return dialog;
}

} // namespace

TfrmSaveSurface::TfrmSaveSurface(QWidget* owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmSaveSurface"));
    frmSaveSurface = this;
    CreateComponents();
}

void TfrmSaveSurface::CreateComponents()
{
    setWindowTitle(QString::fromUtf8("Αποθήκευση Επιφάνειας"));
    resize(654, 513);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    op = Named(new TAdvOfficePager(TAdvOfficePager::TabPosition::Top, this), "op");
    // Stretch 1 gives the pager all the spare height; the button row keeps its natural height.
    layout->addWidget(op, 1);

    opNew = op->AddPage("opNew", QString::fromUtf8("Δημιουργία νέας επιφάνειας"));
    auto* newPage = new QVBoxLayout(opNew);
    lblCurrentSelectedColor = label(opNew, "lblCurrentSelectedColor", "Ονομασία επιφάνειας");
    Edit1 = Named(new QLineEdit(opNew), "Edit1");
    AdvSmoothLabel2 = label(opNew, "AdvSmoothLabel2", "Αποχρωματισμός νέας επιφάνειας");
    efNewPanel = embeddingPanel(opNew, "efNewPanel");
    newPage->addWidget(lblCurrentSelectedColor);
    newPage->addWidget(Edit1);
    newPage->addWidget(AdvSmoothLabel2);
    // The preview panel takes the page's spare height, below the fixed-height label, field and
    // label.
    newPage->addWidget(efNewPanel, 1);

    opExisting = op->AddPage("opExisting", QString::fromUtf8("Ενημέρωση επιλεγμένης επιφάνειας"));
    auto* existingPage = new QVBoxLayout(opExisting);
    AdvSmoothLabel1 = label(opExisting, "AdvSmoothLabel1", "Επιλεγμένη επιφάνεια προς ενημέρωση");
    StaticText1 = Named(new QLabel(opExisting), "StaticText1");
    StaticText1->setFrameShape(QFrame::StyledPanel);
    AdvSmoothLabel3 = label(opExisting, "AdvSmoothLabel3", "Αποχρωματισμός νέων περιοχών της επιλεγμένης επιφάνειας");
    efExistingPanel = embeddingPanel(opExisting, "efExistingPanel");
    existingPage->addWidget(AdvSmoothLabel1);
    existingPage->addWidget(StaticText1);
    existingPage->addWidget(AdvSmoothLabel3);
    existingPage->addWidget(efExistingPanel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = Named(new TAdvGlowButton(this), "btnSave");
    btnSave->setText(QString::fromUtf8("> Αποθήκευση"));
    // As the default button, Save is what Enter triggers.
    btnSave->setDefault(true);
    btnSave->OnClick = [this](QObject*) { btnSaveClick(); };
    btnCancel = Named(new TAdvGlowButton(this), "btnCancel");
    btnCancel->setText(QString::fromUtf8("> Άκυρο"));
    // Rejecting makes exec return something other than Accepted, so Execute answers Cancelled.
    btnCancel->OnClick = [this](QObject*) { reject(); };
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
}

void TfrmSaveSurface::FormCreate()
{
    NewDecolorDialog = embedIn(efNewPanel);
    ExistingDecolorDialog = embedIn(efExistingPanel);
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("frmSaveSurface"), {}, {}});
}

int TfrmSaveSurface::Execute(const zv::imaging::ImagingControl& sourceList, TSurfaceInfo& newSurface,
                             TSurfaceInfo* selectedSurface)
{
    SourceList = &sourceList;
    NewSurface = &newSurface;
    SelectedSurface = selectedSurface;
    Edit1->clear();
    // Item 0 is the photo as loaded; the list must hold at least one item.
    const zv::imaging::Picture photo = sourceList.BitmapList().at(0);
    NewDecolorDialog->SetBitmap(SurfacePreview(photo, newSurface));
    // The tab is hidden first, so a tab shown on an earlier run does not stay when this run has no
    // selected surface.
    opExisting->SetTabVisible(false);
    if (selectedSurface) {
        opExisting->SetTabVisible(true);
        StaticText1->setText(selectedSurface->Name);
        ExistingDecolorDialog->SetBitmap(ExistingSurfacePreview(photo, newSurface, *selectedSurface));
    }
    op->SetActivePage(opNew);
    Edit1->setFocus();
    // Centres the dialog over another active window. For example, a window centred at (800,500)
    // and a dialog rect centred at (327,256) put the dialog's top-left at (473,244).
    if (QWidget* over = QApplication::activeWindow(); over && over != this)
        move(over->frameGeometry().center() - rect().center());
    const bool saved = exec() == QDialog::Accepted;
    // The page active when the dialog closes decides the result, so it is read before the previews
    // are cleared.
    const bool onNewPage = op->ActivePage() == opNew;
    // The previews hold the photo: they are let go until the next use.
    NewDecolorDialog->Clear();
    ExistingDecolorDialog->Clear();
    SourceList = nullptr;
    NewSurface = nullptr;
    SelectedSurface = nullptr;
    // For example, accepted with opExisting active gives 2.
    return !saved ? Cancelled : onNewPage ? SavedAsNew : SavedOverSelected;
}

void TfrmSaveSurface::btnSaveClick()
{
    // If any of these calls throws, accept is not reached and the dialog stays open.
    if (op->ActivePage() == opNew)
        SaveAsNewSurface(*NewSurface, NewDecolorDialog->GetResult(), AcceptedSurfaceName(Edit1->text()));
    else
        SaveOverSurface(*NewSurface, ExistingDecolorDialog->GetResult(), *SelectedSurface);
    accept();
}
