#include "FormsTestSupport.h"
#include "RecordingPreview.h"

#include "app/data/RoomPictures.h"
#include "app/forms/fMain.h"
#include "app/forms/fReportContainer.h"
#include "app/forms/fWaitMessage.h"
#include "app/forms/rViewer.h"
#include "app/i18n/uResStrings.h"
#include "components/mirelImageButton.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/tests/MouseEvents.h"
#include "platform/widgets/TransitionControl.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include <dlfcn.h>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;
namespace mouse = zv::ui::test_support;

struct Room {
    const char* button;
    int type;
    int firstStyleButton;
};
const Room kRooms[] = {{"btnBanio", 3, 16},        {"btnKouzina", 4, 23}, {"btnGrafeio", 5, 30},
                       {"btnPaidiko", 6, 37},      {"btnSaloni", 7, 44},  {"btnYpnodomatio", 8, 51},
                       {"mirelImageButton1", 9, 2}};

// The colour-family buttons by family 1 to 8.
const char* const kFamilyButtons[] = {"mirelImageButton62", "mirelImageButton59", "mirelImageButton57",
                                      "mirelImageButton60", "mirelImageButton61", "mirelImageButton56",
                                      "mirelImageButton63", "mirelImageButton58"};

bool loaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The main window on the Viewer path, with the wait message it shows while loading.
struct Viewer {
    explicit Viewer(QStringList arguments = {})
    {
        main = std::make_unique<TForm1>(std::move(arguments));
        main->FormCreate();
        slides = main->findChild<zv::widgets::TransitionControl*>(QStringLiteral("Slides"));
        slides->SetDuration(0);
        main->show();
    }

    void click(const QString& name) const
    {
        if (auto* image = main->findChild<TmirelImageButton*>(name)) {
            ASSERT_TRUE(image->isVisibleTo(main.get())) << name.toStdString();
            ASSERT_TRUE(image->isEnabled()) << name.toStdString();
            mouse::press(*image, Qt::LeftButton);
            mouse::release(*image, Qt::LeftButton);
            return;
        }
        auto* button = main->findChild<zv::app::TAdvGlowButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }
    void chooseRoom(const Room& room, int style) const
    {
        main->ShowPage(piRoomType);
        click(QLatin1String(room.button));
        click(QStringLiteral("mirelImageButton%1").arg(room.firstStyleButton + style - 1));
        ASSERT_EQ(main->ActivePageIndex(), piSelectColor);
    }
    void chooseFamily(int family) const { click(QLatin1String(kFamilyButtons[family - 1])); }

    QStringList shades() const
    {
        QStringList s;
        for (int k = 1; k <= 6; ++k)
            s.append(main->findChild<QLabel*>(QStringLiteral("lbColor%1").arg(k))->text());
        return s;
    }
    int position() const { return main->findChild<QSlider*>(QStringLiteral("tbSlidesNew"))->value(); }
    bool shown(const char* name) const { return !main->findChild<QWidget*>(QLatin1String(name))->isHidden(); }
    bool enabled(const char* name) const { return main->findChild<QWidget*>(QLatin1String(name))->isEnabled(); }

    TfrmWaitMessage wait;
    std::unique_ptr<TForm1> main;
    zv::widgets::TransitionControl* slides = nullptr;
};

// What the window shows must be picture index of the held list, with its first six shades.
void expectShowing(const Viewer& v, int index)
{
    ASSERT_EQ(v.main->SlideIndex, index);
    EXPECT_EQ(v.position(), index + 1);
    EXPECT_EQ(v.slides->Picture(), zv::app::CopyImage(v.main->SlideImages, index));
    zv::app::TImageInfo info;
    zv::app::ReadImageInfo(v.main->GetImageInfoProc, index + 1, v.main->ColorFamily, info);
    QStringList expected = info.Colors.mid(0, 6);
    while (expected.size() < 6)
        expected.append(QString());
    EXPECT_EQ(v.shades(), expected);
}

TEST(FormsSlideShow, WalksEveryRoomStyleAndFamilyOfTheDemoLibraries)
{
    ProgramFolder folder;
    zv::app::FormEnvironment e = zv::app::Environment();
    e.programFolder = zv::test::ProgramPath();
    const zv::app::ScopedEnvironment programDir(e);
    Viewer v;
    int shadeCounts[7] = {};
    for (const Room& room : kRooms) {
        for (int style = 1; style <= 5; ++style) {
            const QString path = zv::test::ProgramPath(zv::app::RoomLibraryName(room.type, style));
            v.chooseRoom(room, style);
            for (int family = 1; family <= 8; ++family) {
                SCOPED_TRACE(QStringLiteral("%1 family %2").arg(path).arg(family).toStdString());
                v.chooseFamily(family);
                ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow) << folder.recorder.errors.join(' ').toStdString();
                ASSERT_TRUE(loaded(path));
                EXPECT_TRUE(v.shown("Image2"));
                const int count = zv::app::ImageCount(v.main->SlideImages);
                ASSERT_GE(count, 1);
                EXPECT_EQ(v.main->findChild<QSlider*>(QStringLiteral("tbSlidesNew"))->maximum(), count);
                expectShowing(v, 0);
                for (int i = 1; i <= count; ++i) {
                    v.click(QStringLiteral("btnFF"));
                    expectShowing(v, i % count);
                    ++shadeCounts[6 - v.shades().count(QString())];
                }
                v.click(QStringLiteral("btnRew"));
                expectShowing(v, count - 1);
                EXPECT_FALSE(v.shown("Image2"));
                v.click(QStringLiteral("btnViewChangeColor"));
                EXPECT_EQ(v.main->ActivePageIndex(), piSelectColor);
                EXPECT_FALSE(loaded(path));
            }
        }
    }
    EXPECT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join(' ').toStdString();
    // The demo pictures name one shade and several.
    EXPECT_EQ(shadeCounts[0], 0);
    EXPECT_GT(shadeCounts[1], 0);
    EXPECT_GT(shadeCounts[4] + shadeCounts[5] + shadeCounts[6], 0);
}

// A fixture library copied into the test's program folder as "pBTR1.bpl".
void installFixture(const ProgramFolder& folder, const char* fixture)
{
    if (*fixture) {
        ASSERT_TRUE(QFile::copy(zv::test::BuildPath(QStringLiteral("app/data/room-fixtures/") + QLatin1String(fixture)),
                                folder.path(QStringLiteral("pBTR1.bpl"))));
    }
}

TEST(FormsSlideShow, LibraryFailuresKeepTheColourPage)
{
    struct Case {
        const char* title;
        const char* fixture; // empty: no file at all
        int family;
        const char* reason; // in the interface language, Greek; the system's own texts as they come
    };
    const Case cases[] = {
        {"missing file", "", 2, "No such file"},
        {"not a library", "notlib.bpl", 2, "Δεν είναι βιβλιοθήκη"},
        {"missing export", "noinfo.bpl", 2, "Λείπει το σημείο εισόδου \"GetImageInfo\""},
        {"empty family", "empty.bpl", 2, "Δεν περιέχει εικόνες"},
        {"unknown family", "empty.bpl", 8, "Δεν περιέχει εικόνες"},
        {"missing dependency", "baddep.bpl", 2, "cannot open shared object file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ProgramFolder folder;
        installFixture(folder, c.fixture);
        Viewer v;
        v.chooseRoom(kRooms[0], 1);
        v.chooseFamily(c.family);
        ASSERT_EQ(folder.recorder.errors.size(), 1);
        const QString& message = folder.recorder.errors.front();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Can't load package pBTR1.bpl.\r\n"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_EQ(v.main->ActivePageIndex(), piSelectColor);
        EXPECT_EQ(v.main->ColorFamily, c.family);
        EXPECT_FALSE(v.main->RoomPackage.has_value());
        EXPECT_EQ(v.main->SlideImages, nullptr);
        EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
        EXPECT_FALSE(v.wait.isVisible());
        EXPECT_FALSE(loaded(folder.path(QStringLiteral("pBTR1.bpl"))));
    }
}

TEST(FormsSlideShow, StepsWrapAndShowUpToSixShades)
{
    ProgramFolder folder;
    folder.setSettings({"DebugMode=TRUE"});
    installFixture(folder, "good.bpl");
    Viewer v;
    v.chooseRoom(kRooms[0], 1);
    v.chooseFamily(3);
    ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow);
    auto* fileName = v.main->findChild<QLabel*>(QStringLiteral("lblFileNameShown"));
    const struct {
        const char* button;
        int index;
        int shades;
    } steps[] = {{nullptr, 0, 3}, {"btnFF", 1, 6}, {"btnFF", 2, 0}, {"btnFF", 0, 3}, {"btnRew", 2, 0}};
    for (const auto& step : steps) {
        if (step.button)
            v.click(QLatin1String(step.button));
        expectShowing(v, step.index);
        EXPECT_EQ(v.shades().count(QString()), 6 - step.shades);
        EXPECT_EQ(fileName->text(), QStringLiteral("good-%1").arg(step.index + 1));
    }

    // With one picture every step shows it again; without debug mode the name stays as it was.
    ProgramFolder one;
    installFixture(one, "one.bpl");
    Viewer w;
    auto* label = w.main->findChild<QLabel*>(QStringLiteral("lblFileNameShown"));
    label->setText(QStringLiteral("kept"));
    w.chooseRoom(kRooms[0], 1);
    w.chooseFamily(1);
    for (const char* button : {"btnFF", "btnRew", "btnFF"}) {
        w.click(QLatin1String(button));
        expectShowing(w, 0);
    }
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("kept"));
}

// The largest difference of one colour channel between two pixels of the area.
int channelSpread(const QImage& image, const QRect& area)
{
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// The window sizes of the screens the program is shown on, in either mode and language.
struct Screen {
    bool kiosk;
    int lcid;
    QSize window;
};
const Screen kScreens[] = {
    {false, zv::app::LcidGreek, {1280, 1024}},   {true, zv::app::LcidGreek, {1280, 1024}},
    {false, zv::app::LcidEnglish, {1280, 1024}}, {true, zv::app::LcidEnglish, {1280, 1024}},
    {false, zv::app::LcidGreek, {1024, 768}},    {true, zv::app::LcidEnglish, {1024, 768}},
    {false, zv::app::LcidGreek, {1920, 1080}},   {true, zv::app::LcidEnglish, {1920, 1080}},
};

std::string describe(const Screen& screen)
{
    return QStringLiteral("%1 %2 %3x%4")
        .arg(screen.kiosk ? "kiosk" : "normal")
        .arg(screen.lcid)
        .arg(screen.window.width())
        .arg(screen.window.height())
        .toStdString();
}

// The main window at the screen's size, on the slideshow of family 3 of the fixture library.
void openSlideShow(const Viewer& v, const Screen& screen)
{
    v.main->setWindowState(Qt::WindowNoState);
    v.main->setGeometry(QRect(QPoint(0, 0), screen.window));
    zv::ui::Application::ProcessMessages();
    v.chooseRoom(kRooms[0], 1);
    v.chooseFamily(3);
}

// The shade names are read against the page picture's plain backdrop: no artwork of the
// page runs under any of the six labels, whatever the window's size, mode and language.
TEST(FormsSlideShow, ShadeNamesStandClearOfThePageArtwork)
{
    for (const Screen& c : kScreens) {
        SCOPED_TRACE(describe(c));
        ProgramFolder folder;
        installFixture(folder, "good.bpl");
        const zv::app::test::ScopedLanguage language(c.lcid);
        Viewer v(c.kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
        openSlideShow(v, c);
        v.click(QStringLiteral("btnFF"));
        ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow);
        ASSERT_EQ(v.main->ActivePage()->size(), c.window);
        ASSERT_EQ(v.shades().count(QString()), 0);

        auto* backdrop = v.main->findChild<zv::app::TImage*>(QStringLiteral("imgSlideShow"));
        ASSERT_EQ(backdrop->Picture().Graphic()->FormatName(), std::string("png"));
        const QImage art = backdrop->grab().toImage();
        const QPoint artOrigin = backdrop->mapTo(v.main.get(), QPoint(0, 0));
        for (int k = 1; k <= 6; ++k) {
            const auto* label = v.main->findChild<QLabel*>(QStringLiteral("lbColor%1").arg(k));
            const QRect onArt = QRect(label->mapTo(v.main.get(), QPoint(0, 0)), label->size()).translated(-artOrigin);
            ASSERT_TRUE(art.rect().contains(onArt)) << k;
            EXPECT_LE(channelSpread(art, onArt), 16) << "lbColor" << k;
        }
    }
}

// Pixels of the area much darker than the lightest one: the ink of a text written on it.
int inkPixels(const QImage& image, const QRect& area)
{
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < lightest - 96;
    return ink;
}

// Where a text lies in the area: its pixels darker than the middle between the lightest and the
// darkest one, row by row; none when the area is all of one shade.
std::vector<bool> inkOf(const QImage& image, const QRect& area)
{
    int lightest = 0;
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    std::vector<bool> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink.push_back(lightest - darkest > 96 && qGray(image.pixel(x, y)) < (lightest + darkest) / 2);
    return ink;
}

// Each label's box must show its own number: the ink in the box is the ink of that number written
// alone in the track bar's font on a blank box of the same size, but for a pixel or two on the
// edges of the strokes.
void expectNumbersWritten(const QImage& painted, const QFont& font, const std::vector<zv::app::TrackBarLabel>& labels)
{
    for (const auto& [value, rect] : labels) {
        SCOPED_TRACE(value);
        QImage alone(rect.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter canvas(&alone);
            canvas.setFont(font);
            canvas.setPen(Qt::black);
            canvas.drawText(alone.rect(), Qt::AlignLeft | Qt::AlignVCenter, QString::number(value));
        }
        const std::vector<bool> expected = inkOf(alone, alone.rect());
        const std::vector<bool> written = inkOf(painted, rect);
        const int strokes = int(std::count(expected.begin(), expected.end(), true));
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += expected[i] != written[i];
        ASSERT_GT(strokes, 4);
        EXPECT_LE(differing, 2);
    }
}

// The labels must name ticks of the track bar, start at its minimum and end at its maximum,
// keep apart, hold their text and stay inside it, each beside its tick unless moved inside; the
// numbers read downwards, the minimum at the top.
void expectReadableLabels(const zv::app::TTrackBar& track, const std::vector<zv::app::TrackBarLabel>& labels)
{
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().value, track.minimum());
    EXPECT_EQ(labels.back().value, track.maximum());
    const QFontMetrics metrics = track.fontMetrics();
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& [value, rect] = labels[i];
        SCOPED_TRACE(value);
        EXPECT_TRUE(track.rect().contains(rect));
        EXPECT_GE(rect.width(), metrics.horizontalAdvance(QString::number(value)));
        EXPECT_GE(rect.height(), metrics.height());
        // The handle stands at its value's tick.
        QStyleOptionSlider option;
        option.initFrom(&track);
        option.orientation = Qt::Vertical;
        option.minimum = track.minimum();
        option.maximum = track.maximum();
        option.sliderPosition = value;
        option.upsideDown = false;
        option.rect = QRect(0, 0, rect.left(), track.height());
        const QRect handle = track.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
        if (rect.top() > 0 && rect.bottom() < track.height() - 1)
            EXPECT_LE(std::abs(rect.center().y() - handle.center().y()), 1);
        else
            EXPECT_TRUE(rect.contains(QPoint(rect.left(), handle.center().y())));
        if (i > 0) {
            EXPECT_GT(value, labels[i - 1].value);
            EXPECT_GT(rect.top(), labels[i - 1].rect.top()) << labels[i - 1].value;
            EXPECT_FALSE(rect.intersects(labels[i - 1].rect)) << labels[i - 1].value;
        }
    }
}

// Beside the position indicator's ticks stand the positions, counted from 1; where there are
// too many to write them all, every n-th from the first and always the last.
TEST(FormsSlideShow, PositionIndicatorWritesItsValues)
{
    zv::app::TTrackBar track(Qt::Vertical);
    track.setGeometry(0, 0, 46, 431);
    track.setMinimum(1);
    track.setTickPosition(QSlider::TicksRight);
    track.setTickInterval(1);
    track.setEnabled(false);
    QFont font = track.font();
    font.setPixelSize(12);
    track.setFont(font);
    EXPECT_TRUE(track.ValueLabels().empty());
    // The table is for lines of text 14 pixels high over a handle's travel of 416 pixels.
    ASSERT_EQ(track.fontMetrics().height(), 14);
    ASSERT_EQ(track.height() - track.style()->pixelMetric(QStyle::PM_SliderLength), 416);
    track.SetShowValues(true);

    const auto range = [](int first, int last, int step) {
        std::vector<int> values;
        for (int v = first; v <= last; v += step)
            values.push_back(v);
        return values;
    };
    const auto with = [](std::vector<int> values, std::initializer_list<int> more) {
        values.insert(values.end(), more);
        return values;
    };
    const struct {
        int count;
        std::vector<int> values;
    } cases[] = {
        {1, {1}},
        {3, {1, 2, 3}},
        {4, {1, 2, 3, 4}},
        {12, range(1, 12, 1)},
        {30, range(1, 30, 1)},               // 14.3 pixels apart
        {31, range(1, 31, 2)},               // 13.9 pixels apart
        {60, with(range(1, 57, 2), {60})},   // 59 would touch 60
        {99, with(range(1, 91, 5), {99})},   // 96 would touch 99
        {100, with(range(1, 96, 5), {100})}, // 96 stays clear of 100
        {250, with(range(1, 241, 10), {250})},
        {1000, with(range(1, 951, 50), {1000})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        track.setMaximum(c.count);
        track.setValue(c.count / 2 + 1);
        const std::vector<zv::app::TrackBarLabel> labels = track.ValueLabels();
        std::vector<int> values;
        for (const auto& label : labels)
            values.push_back(label.value);
        EXPECT_EQ(values, c.values);
        expectReadableLabels(track, labels);
        const QImage painted = track.grab().toImage();
        for (const auto& label : labels)
            EXPECT_GT(inkPixels(painted, label.rect), 4) << label.value;
        expectNumbersWritten(painted, track.font(), labels);
    }
}

// The middle row of the track bar's handle in each of its pictures at three or more positions
// whose handles lie apart. The handle covers the rows, next to one another, in which its picture
// differs from every other one over more than half the handle's width; the groove's filled part,
// which also changes with the position, is narrower.
std::vector<int> handleMiddles(const std::vector<QImage>& pictures)
{
    std::vector<int> middles;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QImage& own = pictures[i];
        std::vector<int> across(own.height(), own.width());
        for (size_t j = 0; j < pictures.size(); ++j) {
            if (j == i)
                continue;
            for (int y = 0; y < own.height(); ++y) {
                int differing = 0;
                for (int x = 0; x < own.width(); ++x)
                    differing += own.pixel(x, y) != pictures[j].pixel(x, y);
                across[y] = std::min(across[y], differing);
            }
        }
        const auto widest = std::max_element(across.begin(), across.end());
        const auto wide = [&](auto row) { return *row * 2 > *widest; };
        auto first = widest;
        while (first != across.begin() && wide(first - 1))
            --first;
        auto last = widest;
        while (last + 1 != across.end() && wide(last + 1))
            ++last;
        middles.push_back(int((first - across.begin()) + (last - across.begin())) / 2);
    }
    return middles;
}

// On the slideshow page the numbers are written, beside the picture and clear of every other
// control of the page, in either mode; they read downwards and Next moves the handle down to
// the next one.
TEST(FormsSlideShow, PagePositionIndicatorShowsItsNumbers)
{
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "normal");
        ProgramFolder folder;
        installFixture(folder, "good.bpl");
        Viewer v(kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
        v.chooseRoom(kRooms[0], 1);
        v.chooseFamily(3);
        ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow);
        auto* track = v.main->findChild<zv::app::TTrackBar*>(QStringLiteral("tbSlidesNew"));
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->orientation(), Qt::Vertical);
        EXPECT_FALSE(track->isEnabled());
        EXPECT_EQ(track->minimum(), 1);
        const int count = zv::app::ImageCount(v.main->SlideImages);
        ASSERT_EQ(track->maximum(), count);
        ASSERT_GE(count, 3);
        std::vector<QImage> pictures{track->grab().toImage()};
        for (int value = 2; value <= count; ++value) {
            v.click(QStringLiteral("btnFF"));
            EXPECT_EQ(track->value(), value);
            pictures.push_back(track->grab().toImage());
        }

        const std::vector<zv::app::TrackBarLabel> labels = track->ValueLabels();
        ASSERT_EQ(int(labels.size()), count);
        expectReadableLabels(*track, labels);
        const std::vector<int> middles = handleMiddles(pictures);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_LE(std::abs(middles[i] - labels[i].rect.center().y()), 1);
            if (i > 0) {
                EXPECT_GT(middles[i], middles[i - 1]);
            }
            for (const auto& label : labels)
                EXPECT_GT(inkPixels(pictures[i], label.rect), 4) << label.value;
            expectNumbersWritten(pictures[i], track->font(), labels);
        }

        const QRect onPage = track->geometry();
        for (const QWidget* other : track->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == track || other->isHidden() || other->objectName() == QLatin1String("imgSlideShow"))
                continue;
            EXPECT_FALSE(onPage.intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
}

// The footer's gold line of the page picture runs under the position indicator: at every window
// size, in either mode and language, and with the handle at every position, the window shows
// the line and the rows just above it as the page picture has them, under the whole width of
// the track bar.
TEST(FormsSlideShow, PagePositionIndicatorStaysClearOfTheFooterLine)
{
    for (const Screen& c : kScreens) {
        SCOPED_TRACE(describe(c));
        ProgramFolder folder;
        installFixture(folder, "good.bpl");
        const zv::app::test::ScopedLanguage language(c.lcid);
        Viewer v(c.kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
        openSlideShow(v, c);
        ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow);
        ASSERT_EQ(v.main->ActivePage()->size(), c.window);

        auto* backdrop = v.main->findChild<zv::app::TImage*>(QStringLiteral("imgSlideShow"));
        ASSERT_EQ(backdrop->Picture().Graphic()->FormatName(), std::string("png"));
        const QImage art = backdrop->grab().toImage();
        const QPoint artOrigin = backdrop->mapTo(v.main.get(), QPoint(0, 0));
        const auto* track = v.main->findChild<zv::app::TTrackBar*>(QStringLiteral("tbSlidesNew"));
        const QRect trackOnArt(track->mapTo(v.main.get(), QPoint(0, 0)) - artOrigin, track->size());
        // The rows of the page picture that are gold under all of the track bar's columns.
        const auto gold = [&](int y) {
            for (int x = trackOnArt.left(); x <= trackOnArt.right(); ++x) {
                const QRgb pixel = art.pixel(x, y);
                if (qRed(pixel) < 200 || qGreen(pixel) < 150 || qGreen(pixel) > 230 || qBlue(pixel) > 120)
                    return false;
            }
            return true;
        };
        int lineTop = -1;
        int lineBottom = -1;
        for (int y = 0; y < art.height(); ++y)
            if (gold(y)) {
                lineTop = lineTop < 0 ? y : lineTop;
                lineBottom = y;
            }
        ASSERT_GT(lineTop, trackOnArt.top());
        ASSERT_LE(lineBottom - lineTop, 3);

        const int count = zv::app::ImageCount(v.main->SlideImages);
        for (int value = 1; value <= count; ++value) {
            SCOPED_TRACE(value);
            ASSERT_EQ(track->value(), value);
            const QImage shot = v.main->grab().toImage();
            int covered = 0;
            for (int y = lineTop - 3; y <= lineBottom; ++y)
                for (int x = trackOnArt.left(); x <= trackOnArt.right(); ++x)
                    covered += shot.pixel(artOrigin + QPoint(x, y)) != art.pixel(x, y);
            EXPECT_EQ(covered, 0);
            v.click(QStringLiteral("btnFF"));
        }
    }
}

TEST(FormsSlideShow, PlayPauseAndTheTimer)
{
    ProgramFolder folder;
    installFixture(folder, "good.bpl");
    Viewer v;
    v.chooseRoom(kRooms[0], 1);
    v.chooseFamily(5);
    EXPECT_TRUE(v.shown("Image2"));
    const auto expectPlaying = [&](bool playing) {
        EXPECT_EQ(v.main->Timer2.Enabled(), playing);
        EXPECT_EQ(v.shown("btnPause"), playing);
        EXPECT_EQ(v.shown("btnPlay"), !playing);
        for (const char* b : {"btnFF", "btnRew", "btnPrint"})
            EXPECT_EQ(v.enabled(b), !playing) << b;
    };
    expectPlaying(false);
    v.click(QStringLiteral("btnPlay"));
    expectShowing(v, 1);
    expectPlaying(true);
    EXPECT_FALSE(v.shown("Image2"));
    EXPECT_EQ(v.main->Timer2.Interval(), 3000);
    v.main->Timer2Timer();
    expectShowing(v, 2);
    expectPlaying(true);
    v.click(QStringLiteral("btnPause"));
    expectShowing(v, 2);
    expectPlaying(false);
    EXPECT_FALSE(v.shown("Image2"));
    EXPECT_TRUE(folder.recorder.errors.isEmpty());
}

TEST(FormsSlideShow, ErrorsWhileSteppingEndInAWorkingState)
{
    ProgramFolder folder;
    installFixture(folder, "badcopy.bpl");
    const QString path = folder.path(QStringLiteral("pBTR1.bpl"));
    Viewer v;
    v.chooseRoom(kRooms[0], 1);
    // Picture 2 cannot be copied: playing reports it and ends paused, on picture 2.
    v.chooseFamily(1);
    ASSERT_EQ(v.main->ActivePageIndex(), piSlideShow);
    v.click(QStringLiteral("btnPlay"));
    ASSERT_EQ(folder.recorder.errors.size(), 1);
    EXPECT_FALSE(v.main->Timer2.Enabled());
    EXPECT_TRUE(v.shown("btnPlay"));
    EXPECT_TRUE(v.enabled("btnFF"));
    EXPECT_TRUE(v.enabled("btnPrint"));
    v.click(QStringLiteral("btnFF"));
    expectShowing(v, 2);
    v.click(QStringLiteral("btnViewBack"));
    EXPECT_FALSE(loaded(path));

    // A family whose first picture cannot be copied stays on the colour page, unloaded.
    v.chooseFamily(8);
    ASSERT_EQ(folder.recorder.errors.size(), 2);
    EXPECT_EQ(v.main->ActivePageIndex(), piSelectColor);
    EXPECT_FALSE(v.main->RoomPackage.has_value());
    EXPECT_FALSE(loaded(path));
}

TEST(FormsSlideShow, EveryWayOffThePageUnloadsTheLibrary)
{
    const struct {
        const char* button;
        int page;
    } exits[] = {{"btnViewBasicMenu", piMenu},
                 {"btnViewChangeColor", piSelectColor},
                 {"btnViewChangeArea", piRoomType},
                 {"btnViewBack", piSelectColor}};
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.button);
        ProgramFolder folder;
        installFixture(folder, "good.bpl");
        const QString path = folder.path(QStringLiteral("pBTR1.bpl"));
        Viewer v;
        v.chooseRoom(kRooms[0], 1);
        v.chooseFamily(2);
        v.click(QStringLiteral("btnFF"));
        v.click(QStringLiteral("btnPlay"));
        ASSERT_TRUE(loaded(path));
        v.click(QLatin1String(exit.button));
        EXPECT_EQ(v.main->ActivePageIndex(), exit.page);
        EXPECT_FALSE(loaded(path));
        EXPECT_FALSE(v.main->Timer2.Enabled());
        EXPECT_TRUE(v.shown("btnPlay"));
        // Chosen again, the family starts at its first picture.
        v.chooseRoom(kRooms[0], 1);
        v.chooseFamily(2);
        expectShowing(v, 0);
    }
}

// Records the kiosk print's calls.
class KioskRecorder : public TKioskReports {
public:
    explicit KioskRecorder(QStringList& calls) : calls_(calls) {}
    bool SelectReport(const QString& name) override
    {
        calls_.append(QStringLiteral("select ") + name);
        return true;
    }
    void SetDefaultDestinationPrinter() override { calls_.append(QStringLiteral("printer")); }
    void SetParam(const QString& name, const QString& value) override { calls_.append(name + '=' + value); }
    void Execute() override { calls_.append(QStringLiteral("execute")); }

private:
    QStringList& calls_;
};

TEST(FormsSlideShow, PrintSendsTheShadesShown)
{
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "normal");
        ProgramFolder folder;
        installFixture(folder, "good.bpl");
        QDir().mkpath(folder.path(QStringLiteral("resources")));
        QFile::copy(zv::test::ProgramPath(QStringLiteral("resources/BathroomAd.png")),
                    folder.path(QStringLiteral("resources/BathroomAd.png")));
        TrepViewer report;
        TfrmReportContainer container;
        QStringList calls;
        container.SetKioskReports(std::make_unique<KioskRecorder>(calls));
        Viewer v(kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
        // After the window's creation, which installs the program's own preview.
        QStringList texts;
        zv::reports::setPreviewInterfaceFactory(
            [&] { return std::make_unique<zv::app::test::RecordingPreview>(texts); });
        v.chooseRoom(kRooms[0], 1);
        v.chooseFamily(4);
        const QStringList shades = v.shades();
        ASSERT_FALSE(shades.front().isEmpty());
        v.click(QStringLiteral("btnPrint"));
        zv::reports::setPreviewInterfaceFactory({});
        EXPECT_TRUE(folder.recorder.errors.isEmpty()) << folder.recorder.errors.join(' ').toStdString();
        if (kiosk) {
            QStringList expected{QStringLiteral("select Report1"), QStringLiteral("printer")};
            for (int k = 1; k <= 6; ++k)
                expected.append(QStringLiteral("Color%1=").arg(k) + shades.at(k - 1));
            expected.append(QStringLiteral("execute"));
            EXPECT_EQ(calls, expected);
            EXPECT_TRUE(texts.isEmpty());
        } else {
            EXPECT_TRUE(calls.isEmpty());
            for (const QString& shade : shades.mid(0, 3))
                EXPECT_TRUE(texts.contains(shade)) << shade.toStdString();
            EXPECT_TRUE(texts.contains(zv::app::uResStrings::StrAdForBathroom.text()));
        }
    }
}

} // namespace
