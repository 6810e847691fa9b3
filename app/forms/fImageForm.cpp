// The work area's components: the decorative frame with the edition titles, the exit
// button, the credit and the navigation buttons; the pager with the project-choice
// pages and the work page (status bar, toolbox); the two save dialogs.

#include "app/forms/fImage.h"

#include "app/forms/FormPictures.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "components/mirelImageButton.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using zv::app::StoredArt;
using zv::app::StoredPicture;

namespace {

// Sets the Qt object name and hands back the same pointer with its own type, so a widget can be
// built, named and stored in a typed field in one expression.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Gives the normal, hover and pressed states the same picture, so these buttons do not change look
// when the mouse moves over them or presses them.
void setPicture(TmirelImageButton* button, const QImage& image)
{
    zv::ui::TPicture picture;
    auto bitmap = std::make_unique<zv::ui::TBitmap>();
    bitmap->SetImage(image);
    picture.SetGraphic(std::move(bitmap));
    button->SetImage(&picture);
    button->SetOverImage(&picture);
    button->SetDownImage(&picture);
}

// Builds a DejaVu Sans font whose size is given in pixels rather than points, optionally bold;
// every text size on the form goes through it.
QFont tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A page's title line.
QLabel* pageTitle(QWidget* page, const char* name, const char* text)
{
    // Page titles are bold, 16 pixels high and dark blue, and are parented to the page they head.
    auto* label = named(new QLabel(utf8(text), page), name);
    label->setFont(tahoma(16, true));
    label->setStyleSheet(QStringLiteral("color: #1b4f8a"));
    return label;
}

} // namespace

// Builds the whole widget tree in order: top band, the pager with its pages, bottom band, then the
// dialogs. The pager's pages are added as choice, new-project picker, open-projects picker, then
// work page. CreatePickers runs last because it needs the picker host widgets made here.
void TfrmImage::CreateComponents()
{
    setObjectName(QStringLiteral("frmImage"));
    setMinimumSize(760, 240);
    setFont(tahoma(11));
    setAutoFillBackground(true);
    // A white window colour only paints the background because auto-fill was switched on just
    // above.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(8, 4, 8, 4);
    frame->setSpacing(4);

    // The top band: the edition title of the mode and the exit button.
    auto* top = new QHBoxLayout;
    frame->addLayout(top);
    // Both mode badges sit in the same top band. Image1 starts hidden, and StartAltus and
    // ShowSampleRoomPage swap which of the two is visible.
    Image1 = named(new zv::app::TImage(this), "Image1");
    Image1->SetPicture(StoredPicture(StoredArt::Badge, {240, 32}, QStringLiteral("ZEPRA Viewer Nuvo")));
    Image7 = named(new zv::app::TImage(this), "Image7");
    Image7->SetPicture(StoredPicture(StoredArt::Badge, {240, 32}, QStringLiteral("ZEPRA Viewer Altus")));
    Image1->setFixedSize(240, 32);
    Image7->setFixedSize(240, 32);
    Image1->hide();
    top->addWidget(Image1);
    top->addWidget(Image7);
    top->addStretch(1);
    // Autosize is off and the size is fixed at 15 by 15, so the button keeps that size whatever
    // the size of its picture.
    ibExit = named(new TmirelImageButton(this), "ibExit");
    ibExit->SetAutosize(false);
    ibExit->SetBounds(0, 0, 15, 15);
    ibExit->setFixedSize(15, 15);
    ibExit->SetCursor(zv::ui::crHandPoint);
    setPicture(ibExit, StoredPicture(StoredArt::Exit, {15, 15}));
    ibExit->OnClick = [this](QObject*) { ibExitClick(); };
    // Aligned to the top so the small exit button stays in the band's corner instead of being
    // centred against the 32-pixel badge.
    top->addWidget(ibExit, 0, Qt::AlignTop);

    // The client area with the pager.
    Panel3 = named(new zv::app::TPage(this), "Panel3");
    Panel3->OnResize = [this] { Panel3Resize(); };
    frame->addWidget(Panel3, 1);
    auto* client = new QVBoxLayout(Panel3);
    client->setContentsMargins(0, 0, 0, 0);
    opWorkArea =
        named(new zv::app::TAdvOfficePager(zv::app::TAdvOfficePager::TabPosition::Bottom, Panel3), "opWorkArea");
    // Page changes pass through opWorkAreaChanging, which hides the picker tabs when the choice
    // page comes back. It leaves the allow flag as it is, so every change goes ahead.
    opWorkArea->OnChanging = [this](zv::app::TAdvOfficePage* page, bool& allow) { opWorkAreaChanging(page, allow); };
    client->addWidget(opWorkArea);

    // The choice page: two large buttons.
    opSelectOperation = opWorkArea->AddPage("opSelectOperation", utf8("Επιλογές έργου"));
    auto* choice = new QHBoxLayout(opSelectOperation);
    choice->addStretch(1);
    // The three arrays are parallel and indexed by i: the name, caption and target field at one
    // index must describe the same button.
    const char* buttons[] = {"btnSelectNewProject", "btnSelectOpenMyProjects"};
    const char* captions[] = {"Νέο έργο", "Τα έργα μου"};
    TmirelImageButton** fields[] = {&btnSelectNewProject, &btnSelectOpenMyProjects};
    for (int i = 0; i < 2; ++i) {
        auto* button = named(new TmirelImageButton(opSelectOperation), buttons[i]);
        button->SetAutosize(false);
        button->SetBounds(0, 0, 240, 277);
        button->setFixedSize(240, 277);
        button->SetCursor(zv::ui::crHandPoint);
        setPicture(button, StoredPicture(StoredArt::Button, {240, 277}, utf8(captions[i])));
        choice->addWidget(button);
        // Only the first button is followed by 60 pixels, so the gap falls between the two
        // buttons. The second gets zero, and the stretches keep the pair centred.
        choice->addSpacing(i == 0 ? 60 : 0);
        *fields[i] = button;
    }
    choice->addStretch(1);
    btnSelectNewProject->OnClick = [this](QObject*) { btnSelectNewProjectClick(); };
    btnSelectOpenMyProjects->OnClick = [this](QObject*) { btnSelectOpenMyProjectsClick(); };

    // The two picker pages: title, picker, view styles, the chosen path and OK.
    struct PickerPage {
        zv::app::TAdvOfficePage** page;
        const char* pageName;
        const char* caption;
        QLabel** title;
        const char* titleName;
        QWidget** host;
        const char* hostName;
        QRadioButton** radios[4];
        const char* radioNames[4];
        const char* radioCaptions[4];
        int tag;
        QLabel** nameLabel;
        const char* nameLabelName;
        QLineEdit** path;
        const char* pathName;
        QLineEdit** folder;
        const char* folderName;
        zv::app::TAdvGlowButton** ok;
        const char* okName;
    };
    // Tag 1 marks the new-project page and tag 2 the open-projects page. These are the same
    // numbers that ShowPickerPage later passes to ShowPicker.
    const PickerPage pickers[] = {
        {&opNewProject,
         "opNewProject",
         "Επιλογή φωτογραφίας νέου έργου",
         &Label1,
         "Label1",
         &pnlPhotoPicker,
         "pnlPhotoPicker",
         {&RadioButton5, &RadioButton6, &RadioButton2, &RadioButton8},
         {"RadioButton5", "RadioButton6", "RadioButton2", "RadioButton8"},
         {"Εικονίδια", "Λίστα", "Λεπτομέρειες", "Thumbnails"},
         1,
         &Label3,
         "Label3",
         &Edit2,
         "Edit2",
         &Edit1,
         "Edit1",
         &btnNewProject,
         "btnNewProject"},
        {&opOpenProjects,
         "opOpenProjects",
         "Τα έργα μου",
         &Label4,
         "Label4",
         &pnlProjectPicker,
         "pnlProjectPicker",
         {&RadioButton1, &RadioButton3, &RadioButton4, nullptr},
         {"RadioButton1", "RadioButton3", "RadioButton4", nullptr},
         {"Εικονίδια", "Λίστα", "Λεπτομέρειες", nullptr},
         2,
         &Label6,
         "Label6",
         &Edit4,
         "Edit4",
         &Edit3,
         "Edit3",
         &btnOpenProject,
         "btnOpenProject"},
    };
    // Each pass adds one page to the pager, so these pages land after the choice page in array
    // order.
    for (const PickerPage& p : pickers) {
        auto* page = opWorkArea->AddPage(p.pageName, utf8(p.caption));
        *p.page = page;
        auto* rows = new QVBoxLayout(page);
        rows->setContentsMargins(12, 10, 12, 10);
        *p.title = pageTitle(page, p.titleName, p.tag == 1 ? "Επιλογή φωτογραφίας νέου έργου" : "Επιλογή έργου");
        rows->addWidget(*p.title);
        *p.host = named(new QWidget(page), p.hostName);
        auto* hostLayout = new QHBoxLayout(*p.host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(*p.host, 1);
        auto* styles = new QHBoxLayout;
        rows->addLayout(styles);
        auto* group = new QButtonGroup(page);
        // The loop stops at the first null radio, so any entries after a null would never be
        // built.
        for (int i = 0; i < 4 && p.radios[i]; ++i) {
            auto* radio = named(new QRadioButton(utf8(p.radioCaptions[i]), page), p.radioNames[i]);
            // Every style radio carries its page's tag in the "Tag" property. The click handlers
            // below receive the radio itself.
            radio->setProperty("Tag", p.tag);
            group->addButton(radio);
            styles->addWidget(radio);
            *p.radios[i] = radio;
        }
        styles->addStretch(1);
        auto* chosen = new QHBoxLayout;
        rows->addLayout(chosen);
        *p.nameLabel = named(new QLabel(utf8("Όνομα"), page), p.nameLabelName);
        chosen->addWidget(*p.nameLabel);
        *p.path = named(new QLineEdit(page), p.pathName);
        chosen->addWidget(*p.path, 1);
        *p.folder = named(new QLineEdit(page), p.folderName);
        (*p.folder)->hide();
        *p.ok = named(new zv::app::TAdvGlowButton(page), p.okName);
        (*p.ok)->setText(QStringLiteral("OK"));
        (*p.ok)->setFixedSize(90, 23);
        chosen->addWidget(*p.ok);
    }
    // Both pages start with the details style checked. Edit4 cannot be typed into, while Edit2
    // stays editable and accepts Enter as OK.
    RadioButton2->setChecked(true);
    RadioButton4->setChecked(true);
    Edit4->setReadOnly(true);
    // One handler serves each style on both pages: icons go to RadioButton1Click, list to
    // RadioButton3Click and details to RadioButton4Click. Each call goes through zv::ui::guarded.
    for (QRadioButton* radio : {RadioButton5, RadioButton1})
        connect(radio, &QRadioButton::clicked, this,
                [this, radio] { zv::ui::guarded([&] { RadioButton1Click(radio); }); });
    for (QRadioButton* radio : {RadioButton6, RadioButton3})
        connect(radio, &QRadioButton::clicked, this,
                [this, radio] { zv::ui::guarded([&] { RadioButton3Click(radio); }); });
    for (QRadioButton* radio : {RadioButton2, RadioButton4})
        connect(radio, &QRadioButton::clicked, this,
                [this, radio] { zv::ui::guarded([&] { RadioButton4Click(radio); }); });
    // Thumbnails exist only on the new-project page, so this handler is wired to a single radio.
    connect(RadioButton8, &QRadioButton::clicked, this,
            [this] { zv::ui::guarded([this] { RadioButton8Click(RadioButton8); }); });
    btnNewProject->OnClick = [this](QObject*) { btnNewProjectClick(); };
    btnOpenProject->OnClick = [this](QObject*) { btnOpenProjectClick(); };
    // Enter in the path edits works like OK.
    connect(Edit2, &QLineEdit::returnPressed, btnNewProject, &QPushButton::click);

    // The work page: status bar on top, the view (created with the form) and the toolbox.
    opProjectWorkArea = opWorkArea->AddPage("opProjectWorkArea", utf8("Έργο"));
    auto* work = new QGridLayout(opProjectWorkArea);
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    // The size grip is off because the status bar sits inside a page, not at the window's corner.
    sb = named(new QStatusBar(opProjectWorkArea), "sb");
    sb->setSizeGripEnabled(false);
    // Makes the two panels as direct QLabel children. StatusPanel finds them by their position
    // among those children, with index 0 holding the project title.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(sb);
        panel->setObjectName(QStringLiteral("sbPanel%1").arg(i));
        sb->addWidget(panel);
    }
    // Installing this form as event filter routes the status bar's events through the form's
    // eventFilter.
    sb->installEventFilter(this);
    // The grid puts the status bar across both columns of row 0, with the view at row 1 column 0
    // and the toolbox at row 1 column 1. The column and row stretches give the view all the extra
    // room.
    work->addWidget(sb, 0, 0, 1, 2);
    View = named(new zv::imaging::View(opProjectWorkArea), "View");
    work->addWidget(View, 1, 0);
    Panel1 = named(new QWidget(opProjectWorkArea), "Panel1");
    auto* toolBoxSide = new QVBoxLayout(Panel1);
    toolBoxSide->setContentsMargins(0, 0, 0, 0);
    // The toolbox is given this form's window handle. Its own handle is kept in ToolBoxHandle,
    // which the other handlers use when they post messages to the toolbox.
    frameToolBox1 = new TframeToolBox(WindowHandle(), Panel1);
    toolBoxSide->addWidget(frameToolBox1);
    ToolBoxHandle = frameToolBox1->WindowHandle();
    work->addWidget(Panel1, 1, 1);
    work->setColumnStretch(0, 1);
    work->setRowStretch(1, 1);

    // The bottom band: the colour note, the navigation buttons and the credit.
    auto* bottom = new QHBoxLayout;
    frame->addLayout(bottom);
    Label7 = named(new QLabel(this), "Label7");
    Label7->setFont(tahoma(9));
    Label7->setStyleSheet(QStringLiteral("color: #888888"));
    Label7->setWordWrap(true);
    // The adjacent literals join at compile time, so ZV_MAKER_RIGHTS_NOTICE must expand to a
    // string literal.
    Label7->setText(utf8("Σημείωση: Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορεί να διαφέρουν από την "
                         "πραγματικότητα.\n" ZV_MAKER_RIGHTS_NOTICE));
    bottom->addWidget(Label7, 1);
    btnNuvoBack = named(new zv::app::TAdvGlowButton(this), "btnNuvoBack");
    btnNuvoBack->setText(utf8("<πίσω"));
    btnNuvoChangeArea = named(new zv::app::TAdvGlowButton(this), "btnNuvoChangeArea");
    btnNuvoChangeArea->setText(utf8("> αλλάξτε χώρο"));
    btnNuvoBasicMenu = named(new zv::app::TAdvGlowButton(this), "btnNuvoBasicMenu");
    btnNuvoBasicMenu->setText(utf8("> βασικό μενού"));
    // All three navigation buttons share a fixed 140 by 23 size. StartAltus hides the back and
    // change-area buttons and ShowSampleRoomPage shows them again; the basic-menu button is never
    // hidden here.
    for (zv::app::TAdvGlowButton* b : {btnNuvoBack, btnNuvoChangeArea, btnNuvoBasicMenu}) {
        b->setFixedSize(140, 23);
        bottom->addWidget(b);
    }
    btnNuvoBack->OnClick = [this](QObject*) { btnNuvoBackClick(); };
    btnNuvoChangeArea->OnClick = [this](QObject*) { btnNuvoChangeAreaClick(); };
    btnNuvoBasicMenu->OnClick = [this](QObject*) { btnNuvoBasicMenuClick(); };
    Label11 = named(new zv::app::TLabel(this), "Label11");
    Label11->setText(QStringLiteral("design: lumacraft"));
    Label11->setFont(tahoma(9));
    // This grey is the resting colour. Label11MouseLeave restores the same value after the red
    // shown on hover.
    Label11->SetFontColor(QColor(0x88, 0x88, 0x88));
    Label11->setCursor(Qt::PointingHandCursor);
    Label11->OnClick = [this](QObject*) { Label11Click(); };
    Label11->OnMouseEnter = [this](QObject*) { Label11MouseEnter(); };
    Label11->OnMouseLeave = [this](QObject*) { Label11MouseLeave(); };
    bottom->addSpacing(12);
    bottom->addWidget(Label11, 0, Qt::AlignBottom);

    // SavePhotoAsJpeg sets this dialog's filter and default extension itself each time it runs, so
    // only the title is fixed here.
    spicd = named(new zv::app::TFileDialog(zv::app::TFileDialog::Kind::Save, this), "spicd");
    spicd->SetTitle(utf8("Αποθήκευση φωτογραφίας ZEPRA Viewer Nuvo"));
    sPrjD = named(new zv::app::TFileDialog(zv::app::TFileDialog::Kind::Save, this), "sPrjD");
    sPrjD->SetTitle(utf8("Αποθήκευση νέου έργου ZEPRA Viewer"));
    // New project files get the zprj extension when the user types a name without one.
    sPrjD->DefaultExt = QStringLiteral("zprj");

    CreatePickers();
}
