#pragma once
// The main window's settings: command line, the settings table with its defaults and
// write-backs, the timer intervals, and the arithmetic of its pages.

#include "platform/system/Settings.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::widgets {
class TransitionControl;
}

namespace zv::app {

// False when any argument after the program name, upper-cased in ASCII, is "/IK".
bool NormalModeFromArguments(const QStringList& arguments);

struct TMainSettings {
    QString SlideShowStyleName;
    bool DebugMode = false;
    QString ProjectsFolder;
    bool ShowBorders = true;
    bool ShowMainMenu = true;
    bool EnableScreenSaver = true;
    int ScreenSaverMinutes = 5;
    int SlideShowSeconds = 3;
    bool ShowCursor = true;
    int ColorItemHeight = 17;
};

// The transition names offered and the matching of a stored name against them (the name
// the transition component keeps for it).
struct TransitionNames {
    QStringList names;
    std::function<QString(const QString& stored)> accept;
};

// The slideshow control's names; accepting a stored name gives it to the control, which
// keeps its style for a name it does not know, and reads the name back.
TransitionNames SlideTransitionNames(zv::widgets::TransitionControl& slides);

// Reads the settings, writes back the values in use (the transition name as accepted,
// the list of transition names, the screen saver's switch and minutes, the slide seconds
// and the raised item height). In kiosk mode "ShowBorders", "ShowMainMenu" and
// "ShowCursor" are not read and count as false. A refused write-back changes nothing of
// what was read.
TMainSettings ReadMainSettings(zv::sys::SettingsStore& store, bool normalMode, const TransitionNames& transitions);

// Milliseconds for a count of units, clamped to the timer's range; 0 or less never fires.
int ClampedInterval(qint64 count, qint64 unitMs);
// The slideshow's step: seconds x 1000, the default 3 seconds for 0 or less (a timer that
// never fires would leave the slideshow playing without a step).
int SlideShowInterval(int seconds);
// The screen saver's delay: minutes x 60000, or 5000 in debug mode.
int ScreenSaverInterval(int minutes, bool debugMode);

// Where a panel lies in its page: centred, the division truncating toward zero.
QPoint CenteredOrigin(QSize page, QSize panel);

// The window's client area kept in size and place as far as the available screen allows:
// with its frame it is moved, and if need be shrunk, into the available area.
QRect KeptOnScreen(QRect client, QMargins frame, QRect available);

// The mode buttons without the Viewer: the gap is a third of what the two buttons leave
// of the menu picture, truncated.
struct ModeButtonLefts {
    int nuvo;
    int altus;
};
ModeButtonLefts RespaceModeButtons(int menuLeft, int menuWidth, int nuvoWidth, int altusWidth);

// The update page's address.
QString UpdateAddress(const QString& makerAddress, int lcid, bool viewerContentInstalled, const QString& fileVersion);

// "zv1032.bpl", "zv0009.bpl": the image library of a language.
QString ImageLibraryName(int lcid);

} // namespace zv::app
