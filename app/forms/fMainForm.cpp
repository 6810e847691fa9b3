// The main window's components: pages, panels, backgrounds, buttons, badges and labels,
// laid out on the 955 x 540 page pictures.

#include "app/forms/fMain.h"

#include "app/forms/FormPictures.h"
#include "app/i18n/uResStrings.h"
#include "components/mirelImageButton.h"
#include "platform/ui/Cursors.h"
#include "platform/widgets/TransitionControl.h"

#include <QSlider>
#include <QVBoxLayout>

namespace {

using zv::app::StoredArt;
using zv::app::StoredPicture;

// The size of every page picture; the positions below are measured inside it.
constexpr int kPageWidth = 955;
constexpr int kPageHeight = 540;
// The page pictures' footer begins with a gold line this many rows up from their foot.
constexpr int kFooterLine = kPageHeight - 36;

// The footnote stored in the form: the colour note and the maker's rights notice.
const char* const kFootnote = "Σημείωση: Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορεί να διαφέρουν από την "
                              "πραγματικότητα.\n" ZV_MAKER_RIGHTS_NOTICE;
// Text of the credit label at the bottom right of each content page; clicking the label opens the
// about screen.
const char* const kCredit = "design: lumacraft";

// The widget names of one style page. firstStyleButton is the number of the first of five
// consecutive mirelImageButton names; for the bathroom, 16 gives mirelImageButton16 to
// mirelImageButton20.
struct RoomPage {
    const char* page;
    const char* panel;
    const char* image;
    const char* title;
    const char* styleRoom; // for the captions of the stored button pictures
    int firstStyleButton;
    const char* exitButton;
    const char* menuButton;
    const char* backButton;
    const char* credit;
    const char* footnote;
};

// The seven style pages, indexes 3 to 9.
const RoomPage kRoomPages[] = {
    {"ts3banio", "panelBanio", "imgBanio", "Μπάνιο", "banio", 16, "ibExit3banio", "AdvGlowButton7", "btnBackBathroom",
     "Label13", "Label3"},
    {"ts3Kouzina", "panelKouzina", "imgKouzina", "Κουζίνα", "kouzina", 23, "ibExit3Kouzina", "AdvGlowButton8",
     "btnBackKitchen", "Label14", "Label4"},
    {"ts3Grafeio", "panelGrafeio", "imgGrafeio", "Γραφείο", "grafeio", 30, "ibExit3Grafeio", "AdvGlowButton9",
     "btnBackOffice", "Label15", "Label5"},
    {"ts3Paidiko", "panelPaidiko", "imgPaidiko", "Παιδικό", "paidiko", 37, "ibExit3Paidiko", "AdvGlowButton10",
     "btnBackKids", "Label16", "Label6"},
    {"ts3Saloni", "panelSaloni", "imgSaloni", "Σαλόνι", "saloni", 44, "ibExit3Saloni", "AdvGlowButton11",
     "btnBackLivingRoom", "Label17", "Label7"},
    {"ts3Ypnodomatio", "panelYpnodomatio", "imgYpnodomatio", "Υπνοδωμάτιο", "ypnodomatio", 51, "ibExit3Ypnodomatio",
     "AdvGlowButton12", "btnBackBedroom", "Label18", "Label8"},
    {"ts3Exterior", "panelExterior", "imgExterior", "Εξωτερικές επιφάνειες", "exterior", 2, "ibExit3Exterior",
     "AdvGlowButton2", "AdvGlowButton3", "Label19", "Label9"},
};

// tag is the style page index that btnFavAreaSelect copies into RoomType; size can differ per
// button.
struct RoomButton {
    const char* name;
    int tag;
    QSize size;
    const char* caption;
};

// The room buttons left to right, with their Tags (the style pages' indexes).
const RoomButton kRoomButtons[] = {
    {"btnSaloni", 7, {125, 145}, "Σαλόνι"},
    {"btnKouzina", 4, {125, 145}, "Κουζίνα"},
    {"btnYpnodomatio", 8, {125, 145}, "Υπνοδωμάτιο"},
    {"btnPaidiko", 6, {122, 151}, "Παιδικό"},
    {"btnGrafeio", 5, {125, 145}, "Γραφείο"},
    {"btnBanio", 3, {125, 145}, "Μπάνιο"},
    {"mirelImageButton1", 9, {125, 145}, "Εξωτερικοί χώροι"},
};

// tag becomes the button's Tag, the colour family number.
struct ColourButton {
    const char* name;
    int tag;
    const char* caption;
};

// The colour-family buttons left to right, with their Tags.
const ColourButton kColourButtons[] = {
    {"mirelImageButton56", 6, "red"},        {"mirelImageButton57", 3, "green"},  {"mirelImageButton58", 8, "yellow"},
    {"mirelImageButton59", 2, "blue"},       {"mirelImageButton60", 4, "orange"}, {"mirelImageButton61", 5, "purple"},
    {"mirelImageButton62", 1, "black/grey"}, {"mirelImageButton63", 7, "white"},
};

// Evenly spread controls of one width over the page width.
int spreadLeft(int index, int count, int width)
{
    // Equal gaps on both edges and between the controls, with the integer remainder left at the
    // right. For 3 controls 220 wide: gap = (955 - 660) / 4 = 73, giving lefts 73, 366 and 659.
    const int gap = (kPageWidth - count * width) / (count + 1);
    return gap + index * (width + gap);
}

// The object name is what the findChild lookups in the main window search for; the same pointer is
// returned so calls can be chained.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Runs inside the constructor, before FormCreate, which finds these widgets by name and
// dereferences them without a check.
void TForm1::CreateComponents()
{
    setObjectName(QStringLiteral("Form1"));
    QFont tahoma(QStringLiteral("DejaVu Sans"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    // A zero-margin layout lets the page control fill the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = named(new QStackedWidget(this), "cxPageControl1");
    cxPageControl1->setAutoFillBackground(true);
    QPalette white = cxPageControl1->palette();
    white.setColor(QPalette::Window, Qt::white);
    cxPageControl1->setPalette(white);
    layout->addWidget(cxPageControl1);

    // Null entries are the style pages, named from kRoomPages at i - 3; for example, i = 3 gives
    // "ts3banio".
    const char* pageNames[PageCount] = {"ts0",   "ts1",   "ts2", nullptr, nullptr, nullptr,  nullptr,  nullptr,
                                        nullptr, nullptr, "ts4", "ts5",   "tsSS",  "tsNuvo", "tsAltus"};
    // Pages are added in index order, so their stack positions match TPageIndex.
    for (int i = 0; i < PageCount; ++i) {
        auto* page = new zv::app::TPage(cxPageControl1);
        page->setObjectName(QLatin1String(pageNames[i] ? pageNames[i] : kRoomPages[i - piBathroom].page));
        cxPageControl1->addWidget(page);
        // The screen-saver, Nuvo and Altus pages have no panel to centre; they get layouts at the
        // end instead.
        if (i != piScreenSaver && i != piNuvo && i != piAltus)
            page->OnResize = [this, i] { CenterPanel(i); };
    }

    // The background is created as the panel's first child, which FormCreate relies on when it
    // sizes the panel to its picture.
    const auto panelOf = [this](int index, const char* panel, const char* image, QImage picture) {
        auto* p = named(new QWidget(Page(index)), panel);
        auto* background = named(new zv::app::TImage(p), image);
        background->SetPicture(picture);
        panels_[index] = p;
        return p;
    };
    // The same picture serves as the normal, hover and pressed images, so the button looks the
    // same in every state.
    const auto imageButton = [](QWidget* parent, const char* name, QRect bounds, int tag, const QImage& normal,
                                zv::ui::TNotifyEvent onClick) {
        auto* b = named(new TmirelImageButton(parent), name);
        b->SetAutosize(false);
        b->SetTransparent(true);
        b->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        b->SetTag(tag);
        b->SetCursor(zv::ui::crHandPoint);
        zv::ui::TPicture picture;
        auto png = std::make_unique<zv::ui::TBitmap>();
        png->SetImage(normal);
        picture.SetGraphic(std::move(png));
        b->SetImage(&picture);
        b->SetOverImage(&picture);
        b->SetDownImage(&picture);
        b->OnClick = std::move(onClick);
        return b;
    };
    const auto storedButton = [](QSize size, const QString& caption) {
        return StoredPicture(StoredArt::Button, size, caption);
    };
    const auto navButton = [](QWidget* parent, const char* name, const char* caption, QPoint at,
                              zv::ui::TNotifyEvent onClick) {
        auto* b = named(new zv::app::TAdvGlowButton(parent), name);
        b->setText(QString::fromUtf8(caption));
        b->move(at);
        b->OnClick = std::move(onClick);
        return b;
    };
    const auto contentDecor = [this](QWidget* panel, const char* exit, const char* credit, const char* footnote) {
        auto* x = named(new TmirelImageButton(panel), exit);
        x->SetAutosize(false);
        // A 15 x 15 cross at left 930, top 10, that is 10 px in from the right edge.
        x->SetBounds(kPageWidth - 25, 10, 15, 15);
        zv::ui::TPicture cross;
        auto bitmap = std::make_unique<zv::ui::TBitmap>();
        bitmap->SetImage(StoredPicture(StoredArt::Exit, {15, 15}));
        cross.SetGraphic(std::move(bitmap));
        x->SetImage(&cross);
        x->SetOverImage(&cross);
        x->SetDownImage(&cross);
        x->SetCursor(zv::ui::crHandPoint);
        x->OnClick = [this](QObject*) { ibExit1Click(); };

        auto* c = named(new zv::app::TLabel(panel), credit);
        c->setText(QString::fromLatin1(kCredit));
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(9);
        c->setFont(small);
        c->SetFontColor(QColor(0x88, 0x88, 0x88));
        c->setCursor(Qt::PointingHandCursor);
        // Sized to its text first, so its width can right-align it 12 px from the edge and 18 rows
        // above the foot.
        c->adjustSize();
        c->move(kPageWidth - c->width() - 12, kPageHeight - 18);
        c->OnClick = [this](QObject*) { LumacraftClick(); };
        c->OnMouseEnter = [this](QObject* s) { LumacraftEnter(s); };
        c->OnMouseLeave = [this](QObject* s) { LumacraftLeave(s); };

        auto* f = named(new zv::app::TLabel(panel), footnote);
        f->setText(QString::fromUtf8(kFootnote));
        f->setFont(small);
        f->SetFontColor(QColor(0xe8, 0xf0, 0xf2));
        // Placed 33 rows above the foot, at y 507, which is just below the footer's gold line at
        // 504.
        f->setGeometry(12, kPageHeight - 33, 700, 30);
    };
    // Both badges sit at 20,100 and Nuvo's starts hidden; ShowBadges shows one of the two.
    const auto badges = [](QWidget* panel, int index) {
        auto* viewer = new zv::app::TImage(panel);
        viewer->setObjectName(QStringLiteral("imViewer%1").arg(index));
        viewer->SetPicture(StoredPicture(StoredArt::Badge, {73, 30}, QStringLiteral("Viewer")));
        viewer->move(20, 100);
        auto* nuvo = new zv::app::TImage(panel);
        nuvo->setObjectName(QStringLiteral("imViewerNuvo%1").arg(index));
        nuvo->SetPicture(StoredPicture(StoredArt::Badge, {111, 40}, QStringLiteral("Nuvo")));
        nuvo->move(20, 100);
        nuvo->hide();
    };
    // Navigation buttons sit 75 rows above the foot, at y 465; the right one is at left 775.
    const QPoint leftNav(40, kPageHeight - 75);
    const QPoint rightNav(kPageWidth - 180, kPageHeight - 75);

    // ts0: the start picture itself.
    auto* start = named(new zv::app::TImage(Page(piStart)), "imgStartScreen");
    start->SetPicture(StoredPicture(StoredArt::StartScreen, {kPageWidth, kPageHeight}));
    // The start picture is its own panel, so CenterPanel centres the picture itself.
    panels_[piStart] = start;

    // ts1: the mode menu.
    QWidget* menu = panelOf(piMenu, "panelMenuScreen", "imgMenuScreen",
                            StoredPicture(StoredArt::MenuScreen, {kPageWidth, kPageHeight}));
    const std::pair<const char*, const char*> modes[] = {
        {"btnViewer", "Viewer"}, {"btnNuvo", "Nuvo"}, {"btnAltus", "Altus"}};
    for (int i = 0; i < 3; ++i) {
        const QSize size(220, 260);
        // spreadLeft puts the three 220-wide mode buttons at 73, 366 and 659, at y 150; their Tag
        // stays 0 and i picks the handler.
        imageButton(menu, modes[i].first, QRect(QPoint(spreadLeft(i, 3, size.width()), 150), size), 0,
                    storedButton(size, QLatin1String(modes[i].second)), [this, i](QObject*) {
                        if (i == 0)
                            btnViewerClick();
                        else if (i == 1)
                            btnNuvoClick();
                        else
                            btnAltusClick();
                    });
    }
    auto* update = named(new zv::app::TAdvGlowButton(menu), "AdvGlowButton1");
    update->setGeometry(kPageWidth - 60, kPageHeight - 95, 38, 38);
    update->setIcon(QPixmap::fromImage(StoredPicture(StoredArt::Update, {30, 30})));
    update->setIconSize({30, 30});
    update->setFlat(true);
    update->SetShowCaption(false);
    update->SetHint(QStringLiteral("Ενημέρωση προγράμματος από το site της ZEPRA"));
    update->OnClick = [this](QObject*) { AdvGlowButton1Click(); };
    contentDecor(menu, "ibExit1", "Label11", "Label1");

    // ts2: the room types.
    QWidget* rooms =
        panelOf(piRoomType, "panelFavArea", "imgFavArea",
                StoredPicture(StoredArt::Page, {kPageWidth, kPageHeight}, QStringLiteral("Επιλογή χώρου")));
    for (int i = 0; i < 7; ++i) {
        const RoomButton& r = kRoomButtons[i];
        // Spread as if 125 wide, so the 122-wide btnPaidiko keeps the same slot. The gap is (955 -
        // 875) / 8 = 10, giving lefts 10, 145 and on up to 820.
        imageButton(rooms, r.name, QRect(QPoint(spreadLeft(i, 7, 125), 190), r.size), r.tag,
                    storedButton(r.size, QString::fromUtf8(r.caption)), [this](QObject* s) { btnFavAreaSelect(s); });
    }
    // Badge pair 1 is the room-type page's; the style pages take 2 to 8 as r + 2.
    badges(rooms, 1);
    navButton(rooms, "AdvGlowButton6", "> βασικό μενού", rightNav, [this](QObject*) { btnBasicMenu(); });
    navButton(rooms, "btnBackScr2", "<πίσω", leftNav, [this](QObject*) { btnBackScr2Click(); });
    contentDecor(rooms, "ibExit2", "Label12", "Label2");

    // The seven style pages.
    for (int r = 0; r < 7; ++r) {
        const RoomPage& room = kRoomPages[r];
        const int index = piBathroom + r;
        QWidget* panel =
            panelOf(index, room.panel, room.image,
                    StoredPicture(StoredArt::Page, {kPageWidth, kPageHeight}, QString::fromUtf8(room.title)));
        for (int style = 1; style <= 5; ++style) {
            const QSize size(144, 170);
            // For example, the kitchen's 23 gives mirelImageButton23 to mirelImageButton27.
            const QByteArray name = "mirelImageButton" + QByteArray::number(room.firstStyleButton + style - 1);
            // The Tag is the style number 1 to 5, which btnStyleSelect reads into StyleNo. The gap
            // is (955 - 720) / 6 = 39, giving lefts 39, 222, 405, 588 and 771.
            imageButton(panel, name.constData(), QRect(QPoint(spreadLeft(style - 1, 5, 144), 185), size), style,
                        storedButton(size, QStringLiteral("%1 %2").arg(QString::fromUtf8(room.title)).arg(style)),
                        [this](QObject* s) { btnStyleSelect(s); });
        }
        badges(panel, r + 2);
        navButton(panel, room.menuButton, "> βασικό μενού", rightNav, [this](QObject*) { btnBasicMenu(); });
        navButton(panel, room.backButton, "<πίσω", leftNav, [this](QObject*) { btnBackStyle(); });
        contentDecor(panel, room.exitButton, room.credit, room.footnote);
    }

    // ts4: the colour families.
    QWidget* colours = panelOf(piSelectColor, "panelSelectColor", "imgSelectColor",
                               StoredPicture(StoredArt::Page, {kPageWidth, kPageHeight}, QStringLiteral("Χρώματα")));
    for (int i = 0; i < 8; ++i) {
        const QSize size(85, 110);
        const ColourButton& c = kColourButtons[i];
        // The gap is (955 - 680) / 9 = 30, giving lefts 30, 145 and on in steps of 115.
        imageButton(colours, c.name, QRect(QPoint(spreadLeft(i, 8, 85), 215), size), c.tag,
                    storedButton(size, QLatin1String(c.caption)), [this](QObject* sender) { btnColorSelect(sender); });
    }
    navButton(colours, "AdvGlowButton13", "> βασικό μενού", rightNav, [this](QObject*) { btnBasicMenu(); });
    navButton(colours, "btnBackColor", "<πίσω", leftNav, [this](QObject*) { btnBackColorClick(); });
    contentDecor(colours, "ibExit4", "Label20", "Label10");

    // ts5: the slideshow.
    QWidget* show = panelOf(piSlideShow, "panelSlideShow", "imgSlideShow",
                            StoredPicture(StoredArt::Page, {kPageWidth, kPageHeight}, QStringLiteral("Viewer")));
    // The picture on the left below the page's heading, the controls in a column beside it.
    auto* panel1 = named(new QWidget(show), "Panel1");
    panel1->setGeometry(30, 76, 576, 431);
    panel1->setAutoFillBackground(true);
    QPalette dark = panel1->palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    panel1->setPalette(dark);
    Slides = named(new zv::widgets::TransitionControl(panel1), "Slides");
    Slides->setGeometry(0, 0, 576, 431);
    Slides->SetProportional(true);
    Slides->SetExactTiming(true);
    // Between the picture and the controls' column: a tick and its number for every position,
    // 1 at the top. It ends a few rows above the footer's line, which its handle and lowest
    // tick would cover.
    auto* track = named(new zv::app::TTrackBar(Qt::Vertical, show), "tbSlidesNew");
    // The height is 504 - 8 - 76 = 420, so the bar ends at 496, eight rows above the footer line.
    track->setGeometry(614, 76, 46, kFooterLine - 8 - 76);
    track->setMinimum(1);
    track->setTickPosition(QSlider::TicksRight);
    track->setTickInterval(1);
    track->SetShowValues(true);
    // Disabled, so its position can only be set by code.
    track->setEnabled(false);
    // Just right of the track, which ends at 614 + 46 = 660.
    const int column = 665;
    navButton(show, "btnViewBasicMenu", "> βασικό μενού", QPoint(column, 80),
              [this](QObject*) { btnViewBasicMenuClick(); });
    navButton(show, "btnViewChangeColor", "> αλλάξτε χρώμα", QPoint(column + 145, 80),
              [this](QObject*) { btnViewChangeColorClick(); });
    navButton(show, "btnViewChangeArea", "> αλλάξτε χώρο", QPoint(column, 108),
              [this](QObject*) { btnViewChangeAreaClick(); });
    navButton(show, "btnViewBack", "<πίσω", QPoint(column + 145, 108), [this](QObject*) { btnViewBackClick(); });
    struct Player {
        const char* name;
        StoredArt art;
        zv::ui::TNotifyEvent onClick;
    };
    const Player players[] = {{"btnRew", StoredArt::Rewind, [this](QObject*) { btnRewClick(); }},
                              {"btnPlay", StoredArt::Play, [this](QObject*) { btnPlayClick(); }},
                              {"btnPause", StoredArt::Pause, [this](QObject*) { btnPauseClick(); }},
                              {"btnFF", StoredArt::Forward, [this](QObject*) { btnFFClick(); }}};
    int playerLeft = column;
    for (const auto& [name, art, onClick] : players) {
        const QSize size(40, 40);
        imageButton(show, name, QRect(QPoint(playerLeft, 150), size), 0, StoredPicture(art, size), onClick);
        // No step after Play, so Pause shares Play's left. The lefts come out as 665 for Rew, 713
        // for Play and Pause, and 761 for FF.
        if (art != StoredArt::Play)
            playerLeft += 48;
    }
    auto* print = navButton(show, "btnPrint", "> εκτύπωση", QPoint(column, 200), [this](QObject*) { btnPrintClick(); });
    print->SetHint(QStringLiteral("Προεπισκόπηση και εκτύπωση..."));
    auto* help = named(new zv::app::TAdvGlowButton(show), "btnViewerHelp");
    help->setGeometry(column + 150, 193, 38, 38);
    help->setIcon(QPixmap::fromImage(StoredPicture(StoredArt::Help, {30, 30})));
    help->setIconSize({30, 30});
    help->setFlat(true);
    help->SetShowCaption(false);
    help->OnClick = [this](QObject*) { btnViewerHelpClick(); };
    auto* balloon = named(new zv::app::TImage(show), "Image2");
    balloon->SetPicture(StoredPicture(StoredArt::Button, {159, 129}, QStringLiteral("Play")));
    balloon->move(column, 240);
    balloon->hide();
    // FormCreate shows it only in DebugMode.
    auto* fileName = named(new zv::app::TLabel(show), "lblFileNameShown");
    fileName->setGeometry(column + 165, 240, 115, 24);
    fileName->setWordWrap(true);
    // Six labels, lbColor1 to lbColor6, at y 375 to 475 in steps of 20.
    for (int i = 1; i <= 6; ++i) {
        auto* label = new zv::app::TLabel(show);
        label->setObjectName(QStringLiteral("lbColor%1").arg(i));
        label->setGeometry(column, 375 + (i - 1) * 20, 280, 20);
    }
    contentDecor(show, "ibExit5", "Label22", "Label21");

    // Zero-margin layouts that the screen-saver movie and the work area are added into, by
    // timerSSTimer and by ShowPage.
    for (int i : {piScreenSaver, piNuvo, piAltus}) {
        auto* holder = new QVBoxLayout(Page(i));
        holder->setContentsMargins(0, 0, 0, 0);
    }
}
