/*
 * Turns the command line and the settings store into the main window's settings, and holds the
 * plain arithmetic the main window needs: timer intervals in milliseconds, centring a panel,
 * keeping the window on screen, spacing the mode buttons, and building the update address and the
 * image library name. ReadMainSettings takes a TransitionNames, normally from
 * SlideTransitionNames, so the stored transition name is checked against a live control before it
 * is written back.
 */
#include "app/forms/MainSettings.h"

#include "platform/ui/Text.h"
#include "platform/widgets/TransitionControl.h"

#include <algorithm>
#include <limits>

namespace zv::app {

bool NormalModeFromArguments(const QStringList& arguments)
{
    // Any argument equal to "/IK" in any ASCII case, such as "/ik" or "/Ik", gives false; an empty
    // list gives true.
    return std::none_of(arguments.begin(), arguments.end(),
                        [](const QString& a) { return zv::ui::asciiUpper(a) == QLatin1String("/IK"); });
}

TransitionNames SlideTransitionNames(zv::widgets::TransitionControl& slides)
{
    // The lambda holds the control by reference, so the control must outlive the returned
    // TransitionNames and every call of accept.
    return {zv::widgets::TransitionControl::StyleNames(), [&slides](const QString& stored) {
                slides.SetStyleName(stored);
                return slides.StyleName();
            }};
}

TMainSettings ReadMainSettings(zv::sys::SettingsStore& store, bool normalMode, const TransitionNames& transitions)
{
    using namespace zv::sys;
    TMainSettings s;
    s.SlideShowStyleName = transitions.accept(readString(store, QStringLiteral("SlideShowStyleName"),
                                                         QStringLiteral("Uneven shred from bottom and vert middle")));
    writeString(store, QStringLiteral("SlideShowStyleName"), s.SlideShowStyleName);
    writeStringList(store, QStringLiteral("SlideShowStyleNames"), transitions.names);
    s.DebugMode = readBoolean(store, QStringLiteral("DebugMode"), false);
    s.ProjectsFolder = readString(store, QStringLiteral("ProjectsFolder"), QStringLiteral("Zepra Viewer Projects"));
    // With normalMode false the && short-circuits, so the stored value is never read and the
    // setting is false.
    s.ShowBorders = normalMode && readBoolean(store, QStringLiteral("ShowBorders"), true);
    s.ShowMainMenu = normalMode && readBoolean(store, QStringLiteral("ShowMainMenu"), true);
    s.EnableScreenSaver = readBoolean(store, QStringLiteral("EnableScreenSaver"), true);
    writeBoolean(store, QStringLiteral("EnableScreenSaver"), s.EnableScreenSaver);
    s.ScreenSaverMinutes = readInteger(store, QStringLiteral("ScreenSaverTimerIntervalMins"), 5);
    writeInteger(store, QStringLiteral("ScreenSaverTimerIntervalMins"), s.ScreenSaverMinutes);
    s.SlideShowSeconds = readInteger(store, QStringLiteral("SlideShowTimerIntervalSecs"), 3);
    writeInteger(store, QStringLiteral("SlideShowTimerIntervalSecs"), s.SlideShowSeconds);
    s.ShowCursor = normalMode && readBoolean(store, QStringLiteral("ShowCursor"), true);
    // A stored 12 becomes 17 and is written back as 17; a stored 20 stays 20.
    s.ColorItemHeight = std::max(readInteger(store, QStringLiteral("ColorItemHeight"), 17), 17);
    writeInteger(store, QStringLiteral("ColorItemHeight"), s.ColorItemHeight);
    // Pushes all the write-backs above out to the store in one go.
    store.flush();
    return s;
}

int ClampedInterval(qint64 count, qint64 unitMs)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (count <= 0)
        return 0;
    // Comparing against most / unitMs avoids overflowing the multiplication. For minutes,
    // 2147483647 / 60000 is 35791, so 35791 minutes gives 2147460000 ms and 35792 or more gives
    // the int maximum.
    return count > most / unitMs ? int(most) : int(count * unitMs);
}

int SlideShowInterval(int seconds)
{
    return ClampedInterval(seconds > 0 ? seconds : TMainSettings{}.SlideShowSeconds, 1000);
}

int ScreenSaverInterval(int minutes, bool debugMode)
{
    // In debug mode the minutes are ignored, even when they are 0.
    return debugMode ? 5000 : ClampedInterval(minutes, 60000);
}

QPoint CenteredOrigin(QSize page, QSize panel)
{
    // A page 800 wide with a panel 301 wide gives 249. A panel wider than its page gives a
    // negative origin: page 100 and panel 103 give -1.
    return {(page.width() - panel.width()) / 2, (page.height() - panel.height()) / 2};
}

QRect KeptOnScreen(QRect client, QMargins frame, QRect available)
{
    QRect outer = client.marginsAdded(frame);
    outer.setWidth(std::min(outer.width(), available.width()));
    outer.setHeight(std::min(outer.height(), available.height()));
    // QRect::right() is left + width - 1, hence the + 1. With available 0 to 1919 and an outer
    // width of 500, a left of 1600 becomes 1420. The width was capped first, so the upper bound is
    // never below the lower.
    outer.moveLeft(std::clamp(outer.left(), available.left(), available.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), available.top(), available.bottom() + 1 - outer.height()));
    return outer.marginsRemoved(frame);
}

ModeButtonLefts RespaceModeButtons(int menuLeft, int menuWidth, int nuvoWidth, int altusWidth)
{
    // There are three gaps: before the first button, between the two, and after the second, which
    // also takes the remainder. A menu 400 wide with buttons of 100 and 120 gives a gap of 60, so
    // the lefts are menuLeft + 60 and menuLeft + 220.
    const int gap = (menuWidth - nuvoWidth - altusWidth) / 3;
    const int nuvo = menuLeft + gap;
    return {nuvo, nuvo + nuvoWidth + gap};
}

QString UpdateAddress(const QString& makerAddress, int lcid, bool viewerContentInstalled, const QString& fileVersion)
{
    QString address = makerAddress;
    // Only these two values add a page path; for any other lcid the query follows makerAddress
    // directly.
    if (lcid == 9)
        address += QLatin1String("/en/update.php");
    else if (lcid == 1032)
        address += QLatin1String("/update.php");
    address += QLatin1String("?ZV=");
    address += QLatin1String(viewerContentInstalled ? "1" : "0");
    // The digit above and this "11" together give ZV=111 with the content installed and ZV=011
    // without it.
    address += QLatin1String("11&Version=");
    return address + fileVersion;
}

QString ImageLibraryName(int lcid)
{
    // The precision .4 pads with leading zeros to at least four digits, so 9 gives "zv0009.bpl".
    return zv::ui::format(QStringLiteral("zv%.4d.bpl"), {lcid});
}

} // namespace zv::app
