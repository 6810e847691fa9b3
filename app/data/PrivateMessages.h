#pragma once
// Every private message number of the program, in one list.
//
// The work area (WA) and its toolbox (TB) talk only through WM_APP + 1001 .. + 1042.
// WParam and LParam are 0 where nothing is said. Only WM_LOADPHOTO (0 loaded, -1 refused)
// and WM_FINDSURFACE (item index, -1 absent) answer with a result. WM_APP + 1000 is
// reserved: nothing sends or handles it.

#include "platform/ui/Messages.h"

namespace zv::app {

using zv::ui::WM_APP;

// Posted by the main window to itself to end the screen saver.
inline constexpr unsigned WM_ENDSCREENSAVER = 0x0400; // WM_USER
// Posted by the language notifier to every registered window after a language change.
inline constexpr unsigned WM_LANGUAGECHANGED = WM_APP + 10000;

inline constexpr unsigned WM_WORKAREA_RESERVED = WM_APP + 1000;

// WA -> WA, posted: repaint the view now.
inline constexpr unsigned WM_REPAINTIMAGE = WM_APP + 1001;
// TB -> WA, sent: drop the selection and the tool.
inline constexpr unsigned WM_DESELECTALL = WM_APP + 1002;
// TB, WA -> WA, sent; LParam: the photo's path. Result 0 loaded, -1 refused.
inline constexpr unsigned WM_LOADPHOTO = WM_APP + 1003;
// WA -> TB; WParam 0: every picture action, 1: only print, preview, e-mail and save-as.
inline constexpr unsigned WM_ENABLETOOLS = WM_APP + 1004;
// TB -> WA, posted: zoom out / in one step.
inline constexpr unsigned WM_ZOOMOUTSTEP = WM_APP + 1005;
inline constexpr unsigned WM_ZOOMINSTEP = WM_APP + 1006;
// WA -> TB, sent: disable the picture actions, hide the tolerance, deselect.
inline constexpr unsigned WM_DISABLETOOLS = WM_APP + 1007;
// TB -> WA, posted: selection tools; LParam: the wand's tolerance 0-255 (unused by the others).
inline constexpr unsigned WM_MAGICWANDTOOL = WM_APP + 1008;
inline constexpr unsigned WM_ELLIPSETOOL = WM_APP + 1009;
inline constexpr unsigned WM_LASSOTOOL = WM_APP + 1010;
inline constexpr unsigned WM_RECTANGLETOOL = WM_APP + 1011;
inline constexpr unsigned WM_ROUNDRECTTOOL = WM_APP + 1012;
// WA -> TB; WParam 1 enables Undo, anything else disables it.
inline constexpr unsigned WM_SETUNDOSTATE = WM_APP + 1013;
// TB -> WA, posted: undo the last selection or decolour step.
inline constexpr unsigned WM_UNDOLASTOP = WM_APP + 1014;
// TB -> WA, posted: the paint tool.
inline constexpr unsigned WM_PAINTTOOL = WM_APP + 1015;
// TB -> WA, posted and then processed: Altus saves the project under a new name, Nuvo the picture.
inline constexpr unsigned WM_FILESAVEAS = WM_APP + 1016;
// TB -> WA, posted; WParam 1 preview, 0 print.
inline constexpr unsigned WM_PRINTREPORT = WM_APP + 1017;
// TB -> WA, posted: decolour the current surface.
inline constexpr unsigned WM_DECOLORSURFACE = WM_APP + 1018;
// TB -> WA, posted: polygon marking.
inline constexpr unsigned WM_POLYLASSOTOOL = WM_APP + 1019;
// WA -> TB, posted: push the current colour into the recent colours.
inline constexpr unsigned WM_COLORAPPLIED = WM_APP + 1020;
// WA -> TB; WParam 1 enables SaveSurface.
inline constexpr unsigned WM_SETSAVESURFACESTATE = WM_APP + 1021;
// TB -> WA, posted: save the marked region as a surface.
inline constexpr unsigned WM_SAVESURFACE = WM_APP + 1022;
// WA -> TB, sent; WParam 0 add and select, 1 add only; LParam: the surface (ownership passes).
inline constexpr unsigned WM_ADDSURFACE = WM_APP + 1023;
// WA -> TB, sent: free every surface item but item 0.
inline constexpr unsigned WM_CLEARSURFACES = WM_APP + 1024;
// TB, WA -> WA; LParam: the surface to make current, or 0 (lent).
inline constexpr unsigned WM_SELECTSURFACE = WM_APP + 1025;
// WA -> TB: re-render every surface; answered with WM_RENDERSURFACE.
inline constexpr unsigned WM_REDRAWSURFACES = WM_APP + 1026;
// TB -> WA, sent; WParam 1 begin, 0 render the surface in LParam (lent), 2 end.
inline constexpr unsigned WM_RENDERSURFACE = WM_APP + 1027;
// WA -> TB, sent; LParam: the surface (lent). Result: its item index, -1 when absent.
inline constexpr unsigned WM_FINDSURFACE = WM_APP + 1028;
// WA -> TB, sent; WParam: item index; LParam: the new surface (ownership passes).
inline constexpr unsigned WM_REPLACESURFACE = WM_APP + 1029;
// WA -> TB; WParam 1 enables GrayScale.
inline constexpr unsigned WM_SETGRAYSCALESTATE = WM_APP + 1030;
// WA -> TB; WParam 1 the Nuvo layout, anything else the Altus layout.
inline constexpr unsigned WM_SETTOOLBOXMODE = WM_APP + 1031;
// WA -> TB, posted: rewrite the surface items' texts.
inline constexpr unsigned WM_REFRESHSURFACES = WM_APP + 1032;
// TB -> WA, sent; LParam: the surface (lent; freed by the toolbox after the call).
inline constexpr unsigned WM_DELETESURFACE = WM_APP + 1033;
// TB -> WA, posted: the zoom-by-click tools.
inline constexpr unsigned WM_ZOOMINTOOL = WM_APP + 1034;
inline constexpr unsigned WM_ZOOMOUTTOOL = WM_APP + 1035;
// TB -> WA, posted: e-mail the exported picture.
inline constexpr unsigned WM_MAILPHOTO = WM_APP + 1036;
// TB -> TB, WA -> TB, sent; LParam: a swatch item's text.
inline constexpr unsigned WM_ADDFAVORITE = WM_APP + 1037;
// WA -> TB, sent: clear the favourites.
inline constexpr unsigned WM_CLEARFAVORITES = WM_APP + 1038;
// TB -> WA, posted: the mode's help videos, the project save, the mode's help document,
// the exported picture as JPEG (the two saves are posted and then processed).
inline constexpr unsigned WM_SHOWVIDEOS = WM_APP + 1039;
inline constexpr unsigned WM_SAVEPROJECT = WM_APP + 1040;
inline constexpr unsigned WM_SHOWHELP = WM_APP + 1041;
inline constexpr unsigned WM_SAVEPHOTOJPEG = WM_APP + 1042;

// WParam of WM_ENABLETOOLS.
enum class ToolsEnabled : zv::ui::WPARAM {
    AllPictureTools = 0, // an Altus photo is loaded
    OutputOnly = 1,      // a Nuvo room: print, preview, e-mail and save-as
};
// WParam of WM_SETTOOLBOXMODE: 1 the Nuvo layout, any other value the Altus layout.
enum class ToolBoxLayout : zv::ui::WPARAM { Altus = 0, Nuvo = 1 };
// WParam of WM_PRINTREPORT.
enum class ReportOutput : zv::ui::WPARAM { Print = 0, Preview = 1 };
// WParam of WM_RENDERSURFACE.
enum class RenderStep : zv::ui::WPARAM { Surface = 0, Begin = 1, End = 2 };
// WParam of WM_ADDSURFACE.
enum class AddSurfaceMode : zv::ui::WPARAM { AddAndSelect = 0, AddOnly = 1 };
// Result of WM_LOADPHOTO.
inline constexpr zv::ui::LRESULT PhotoLoaded = 0;
inline constexpr zv::ui::LRESULT PhotoRefused = -1;

// A WParam or LParam: an integer, or one of the enums above.
template <typename T>
concept MessageValue = std::is_integral_v<T> || std::is_enum_v<T>;

template <MessageValue T> constexpr zv::ui::WPARAM param(T value)
{
    return zv::ui::WPARAM(value);
}

// Sends or posts a message with typed parameters.
template <MessageValue W = zv::ui::WPARAM, MessageValue L = zv::ui::LPARAM>
zv::ui::LRESULT Send(zv::ui::Handle to, unsigned msg, W wParam = {}, L lParam = {})
{
    return zv::ui::SendMessage(to, msg, param(wParam), zv::ui::LPARAM(lParam));
}
template <MessageValue W = zv::ui::WPARAM, MessageValue L = zv::ui::LPARAM>
bool Post(zv::ui::Handle to, unsigned msg, W wParam = {}, L lParam = {})
{
    return zv::ui::PostMessage(to, msg, param(wParam), zv::ui::LPARAM(lParam));
}

// The state messages (WM_SETUNDOSTATE, WM_SETSAVESURFACESTATE, WM_SETGRAYSCALESTATE):
// WParam 1 enables, anything else disables.
inline zv::ui::WPARAM StateParam(bool enabled)
{
    return enabled ? 1 : 0;
}
inline bool StateOn(const zv::ui::TMessage& message)
{
    return message.WParam == 1;
}

inline ToolBoxLayout LayoutOf(const zv::ui::TMessage& message)
{
    return message.WParam == 1 ? ToolBoxLayout::Nuvo : ToolBoxLayout::Altus;
}

// A text, sent with the address of the caller's string; the handler reads it during the call.
inline zv::ui::LRESULT SendText(zv::ui::Handle to, unsigned msg, const QString& text, zv::ui::WPARAM wParam = 0)
{
    return zv::ui::SendMessage(to, msg, wParam, reinterpret_cast<zv::ui::LPARAM>(&text));
}
// The text of a message sent with SendText; empty when LParam is 0.
inline QString MessageText(const zv::ui::TMessage& message)
{
    return message.LParam ? *reinterpret_cast<const QString*>(message.LParam) : QString();
}

// WM_LOADPHOTO: PhotoLoaded or PhotoRefused.
inline zv::ui::LRESULT SendLoadPhoto(zv::ui::Handle workArea, const QString& path)
{
    return SendText(workArea, WM_LOADPHOTO, path);
}
// WM_ADDFAVORITE with a swatch item's text.
inline void SendAddFavorite(zv::ui::Handle toolBox, const QString& swatchText)
{
    SendText(toolBox, WM_ADDFAVORITE, swatchText);
}

} // namespace zv::app
