/*
 * Tests the pure helpers of the main window settings: the kiosk command-line switch, timer
 * intervals, window placement arithmetic, the update address and image library names. No widgets
 * are made; each case compares an input with a fixed result.
 */
#include "app/forms/MainSettings.h"

#include <gtest/gtest.h>

#include <QHash>

#include <climits>

namespace {

using zv::app::NormalModeFromArguments;

TEST(FormsCommandLine, KioskSwitch)
{
    struct Case {
        QStringList arguments;
        bool normal;
    } cases[] = {
        {{}, true},
        {{QStringLiteral("/IK")}, false},
        {{QStringLiteral("/ik")}, false},
        {{QStringLiteral("project.zprj"), QStringLiteral("/iK")}, false},
        {{QStringLiteral("-IK")}, true},
        {{QStringLiteral("/IKK")}, true},
        {{QStringLiteral(" /IK")}, true},
        {{QStringLiteral("/Ik"), QStringLiteral("x")}, false},
        {{QString::fromUtf8("/IΚ")}, true}, // Greek capital kappa is no ASCII K
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalModeFromArguments(c.arguments), c.normal) << c.arguments.join(' ').toStdString();
}

TEST(FormsIntervals, ClampedAndNeverFiringBelowOne)
{
    // Minutes become milliseconds, so 5 gives 300000 and 2 with the flag set gives 5000. Zero or
    // negative gives 0, meaning the timer never fires.
    EXPECT_EQ(zv::app::ScreenSaverInterval(5, false), 300000);
    EXPECT_EQ(zv::app::ScreenSaverInterval(2, false), 120000);
    EXPECT_EQ(zv::app::ScreenSaverInterval(2, true), 5000);
    EXPECT_EQ(zv::app::ScreenSaverInterval(0, false), 0);
    EXPECT_EQ(zv::app::ScreenSaverInterval(-3, false), 0);
    EXPECT_EQ(zv::app::ScreenSaverInterval(INT_MAX, false), INT_MAX);
    // 35791 minutes is 2147460000 ms; 35792 would be 2147520000, past INT_MAX, so it is clamped.
    EXPECT_EQ(zv::app::ScreenSaverInterval(35791, false), 2147460000);
    EXPECT_EQ(zv::app::ScreenSaverInterval(35792, false), INT_MAX);
    EXPECT_EQ(zv::app::ClampedInterval(3, 1000), 3000);
    // INT_MIN seconds clamps to 0 rather than overflowing.
    EXPECT_EQ(zv::app::ClampedInterval(INT_MIN, 1000), 0);
    EXPECT_EQ(zv::app::SlideShowInterval(7), 7000);
    // Any count of zero or less falls back to 3000 ms.
    for (const int seconds : {0, -2, INT_MIN})
        EXPECT_EQ(zv::app::SlideShowInterval(seconds), 3000) << seconds;
}

TEST(FormsPageArithmetic, FramedWindowKeptOnScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect client;
        QMargins frame;
        QRect available;
        QRect kept;
    } cases[] = {
        {"no frame", screen, {}, screen, screen},
        {"title bar and borders", screen, {4, 24, 4, 4}, screen, {4, 24, 1272, 996}},
        {"a panel at the top", screen, {0, 20, 0, 0}, {0, 30, 1280, 994}, {0, 50, 1280, 974}},
        {"fits already", {100, 100, 400, 300}, {4, 24, 4, 4}, screen, {100, 100, 400, 300}},
        {"past the right edge", {1000, 100, 400, 300}, {4, 24, 4, 4}, screen, {876, 100, 400, 300}},
        {"above the top", {100, -10, 400, 300}, {4, 24, 4, 4}, screen, {100, 24, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zv::app::KeptOnScreen(c.client, c.frame, c.available), c.kept) << c.what;
}

TEST(FormsPageArithmetic, CentringTruncatesTowardZero)
{
    // (1280 - 955) / 2 = 162 and (1024 - 540) / 2 = 242, both truncated.
    EXPECT_EQ(zv::app::CenteredOrigin({1280, 1024}, {955, 540}), QPoint(162, 242));
    EXPECT_EQ(zv::app::CenteredOrigin({955, 540}, {955, 540}), QPoint(0, 0));
    // 800 - 955 = -155: cut equally, -77 rather than -78.
    EXPECT_EQ(zv::app::CenteredOrigin({800, 600}, {955, 540}), QPoint(-77, 30));
    // A space one pixel short gives -1 / 2, which truncates to 0.
    EXPECT_EQ(zv::app::CenteredOrigin({954, 539}, {955, 540}), QPoint(0, 0));
}

TEST(FormsPageArithmetic, ModeButtonsRespacedWithoutViewer)
{
    // 955 minus the widths 224 and 223 leaves 508, split into three gaps of 169 (truncated), so
    // nuvo sits at 169 and altus at 169 + 224 + 169 = 562. The first argument shifts both, as the
    // second call shows with 515 / 3 = 171.
    const auto stored = zv::app::RespaceModeButtons(0, 955, 224, 223);
    EXPECT_EQ(stored.nuvo, 169);
    EXPECT_EQ(stored.altus, 562);
    const auto drawn = zv::app::RespaceModeButtons(10, 955, 220, 220);
    EXPECT_EQ(drawn.nuvo, 10 + 171);
    EXPECT_EQ(drawn.altus, 181 + 220 + 171);
}

TEST(FormsUpdateLink, LanguageAndViewerDigits)
{
    const QString maker = QStringLiteral("https://maker.example");
    // Language 1032 uses the bare address, 9 adds "/en", and any other language gets no update.php
    // path; the flag sets the first of the three ZV digits.
    EXPECT_EQ(zv::app::UpdateAddress(maker, 1032, true, QStringLiteral("2.1.5.1")),
              QStringLiteral("https://maker.example/update.php?ZV=111&Version=2.1.5.1"));
    EXPECT_EQ(zv::app::UpdateAddress(maker, 1032, false, QStringLiteral("2.1.5.1")),
              QStringLiteral("https://maker.example/update.php?ZV=011&Version=2.1.5.1"));
    EXPECT_EQ(zv::app::UpdateAddress(maker, 9, true, QStringLiteral("1.0.0.0")),
              QStringLiteral("https://maker.example/en/update.php?ZV=111&Version=1.0.0.0"));
    EXPECT_EQ(zv::app::UpdateAddress(maker, 7, true, QStringLiteral("1")),
              QStringLiteral("https://maker.example?ZV=111&Version=1"));
}

TEST(FormsImageLibrary, FourDigitNames)
{
    // The language code is zero-padded to four digits.
    EXPECT_EQ(zv::app::ImageLibraryName(1032), QStringLiteral("zv1032.bpl"));
    EXPECT_EQ(zv::app::ImageLibraryName(9), QStringLiteral("zv0009.bpl"));
}

} // namespace
