#pragma once
// The Altus tools, free of widgets: which tool the view holds (cursor, interactive marking,
// panning), the magic wand and the polygon driven by the view's mouse events, the zoom
// steps and the click zoom, panning's hand cursor, the paint click, and the bookkeeping of
// the selection's region handles on which undo and the toolbox's enabled actions rest.
//
// The region is the view's own (its imaging control's); the tools keep two copies of it:
// CurrentRegion, the region after the last change, and PreviousRegion, the one before. At
// most these two handles are alive; every path that replaces or clears one frees it first
// through the view's DeleteRgnHandle.

#include "app/workspace/AltusDocument.h"
#include "app/workspace/WorkMode.h"
#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace zv::app {

// The view's cursor numbers: the program's tool cursors, and the system cross-hair of the
// rectangle, rounded-rectangle and ellipse tools.
inline constexpr zv::ui::TCursor CursorPaint = 1;
inline constexpr zv::ui::TCursor CursorLasso = 2;
inline constexpr zv::ui::TCursor CursorMagicWand = 3;
inline constexpr zv::ui::TCursor CursorPolyLasso = 4;
inline constexpr zv::ui::TCursor CursorHandMove = 5;
inline constexpr zv::ui::TCursor CursorZoomIn = 6;
inline constexpr zv::ui::TCursor CursorZoomOut = 7;
inline constexpr zv::ui::TCursor CursorShape = zv::ui::crCross;

// The view as the tools see it.
class ToolView {
public:
    virtual ~ToolView() = default;
    // The imaging control of the shown picture: region, polygon points, marking mode, wand.
    virtual zv::imaging::ImagingControl& Image() = 0;
    // The picture point under a client point (not rounded).
    virtual QPointF ClientToBitmap(QPointF client) const = 0;
    virtual zv::ui::TCursor Cursor() const = 0;
    virtual void SetCursor(zv::ui::TCursor cursor) = 0;
    virtual zv::ui::TCursor MousePointer() const = 0;
    virtual bool AutoPan() const = 0;
    virtual void SetAutoPan(bool on) = 0;
    virtual void ForceRepaint() = 0;
    virtual void SetRubberLine(const QLine& line) = 0;
    virtual void ClearRubberLine() = 0;
    // Zoom in percent; the client position of the picture's top-left corner; client size.
    virtual double PaintZoomFactor() const = 0;
    virtual void SetPaintZoomFactor(double percent) = 0;
    virtual QPointF Dst() const = 0;
    virtual void SetDst(QPointF topLeft) = 0;
    virtual QSize ClientSize() const = 0;
    virtual void ZoomToRect(const QRectF& client) = 0;
    // Region handles pass through here, so that who holds them can be counted.
    virtual zv::imaging::RgnHandle GetRgnHandle() { return Image().GetRgnHandle(); }
    virtual void DeleteRgnHandle(zv::imaging::RgnHandle& handle) { Image().DeleteRgnHandle(handle); }
};

// What the next undo undoes (no step uses 2).
enum TLastOperation : quint8 { loNothing = 0, loSelection = 1, loDecolour = 3 };

// The work area's fields that the tools read and write; they stay the work area's, so its
// other steps (saving and decolouring surfaces, projects) use them under these names.
struct AltusFields {
    qint32& Tolerance;                      // the wand's tolerance, 0-255
    zv::imaging::RgnHandle& PreviousRegion; // the selection before the current one; owned
    zv::imaging::RgnHandle& CurrentRegion;  // a copy of the current selection; owned
    TLastOperation& LastOperation;
    bool& PolygonClosed; // no polygon is being drawn
    qint32& PolyStartX;  // client point of the last mouse-up of the polygon tool
    qint32& PolyStartY;
    qint32& PolyEndX; // client end of the rubber line drawn last
    qint32& PolyEndY;
    zv::ui::TShiftState& PolyUpShift; // shift state of the last mouse-up of the polygon tool
    zv::ui::TShiftState& PolyShift;   // shift state at the polygon's first point
    bool& SelectionNotSaved;          // a marked region that is not a saved surface
    SurfaceRef& CurrentSurface;       // borrowed from the toolbox's surface list
};

// Why a paint click painted nothing.
enum class PaintRefusal { None, SaveFirst, SelectSurface, InsideOnly };

// The work area around the tools: its messages, its mode, the toolbox's colour, the status.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual WorkMode Mode() const = 0;
    virtual void PostToolbox(unsigned msg, zv::ui::WPARAM wParam = 0) = 0;
    virtual void SendToolbox(unsigned msg, zv::ui::WPARAM wParam = 0) = 0;
    virtual void PostSelf(unsigned msg) = 0;
    virtual zv::ui::TCursor ScreenCursor() const = 0;
    virtual void SetScreenCursor(zv::ui::TCursor cursor) = 0;
    virtual void ShowZoom(double percent) = 0;
    // The toolbox's current colour, which a paint click applies.
    virtual zv::imaging::TColor CurrentColor() const = 0;
    virtual QString CurrentColorName() const = 0;
    // A paint click was refused (a plain message box) or painted (the work is modified).
    virtual void PaintRefused(PaintRefusal refusal) = 0;
    virtual void Painted() = 0;
};

class AltusTools {
public:
    AltusTools(ToolView& view, ToolHost& host, AltusDocument& document, AltusFields fields);
    AltusTools(const AltusTools&) = delete;
    AltusTools& operator=(const AltusTools&) = delete;

    // The tool messages. The paint tool and the zoom tools act only in the Altus mode with a
    // picture loaded.
    void MagicWandTool(int tolerance);
    void EllipseTool();
    void LassoTool();
    void RectangleTool();
    void RoundRectTool();
    void PolyLassoTool();
    void PaintTool();
    void ZoomInTool();
    void ZoomOutTool();

    // One zoom step; ignored while a polygon is being drawn, and but in the Altus mode with a
    // picture.
    void ZoomInStep();
    void ZoomOutStep();

    // The view's events (client coordinates; the shift state of a mouse-up holds the
    // released button).
    void MouseDown(zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y);
    void MouseUp(zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y);
    void Click();
    void DblClick();
    void MouseMove(zv::ui::TShiftState shift, int x, int y);
    void RgnChange();
    void RubberBand(const QRectF& band);

    // The toolbox's deselect, and a surface made current (or none). A selected surface's
    // region is the current selection from then on: a later selection step undoes to it.
    void DeselectAll();
    void SelectSurface(TSurfaceInfo* surface);
    // Undoes the last selection or decolour step.
    void UndoLastOp();

    // A photo about to load: no region handles, no undo, no current surface, no polygon begun.
    void PhotoLoading();
    // A load that failed after those steps: the view keeps no region either.
    void PhotoLoadFailed();
    // The work area's reset: the region handles dropped, no tool, no marking, no polygon.
    void Reset();
    // A surface saved (or a project opened): the selection steps before it cannot be undone.
    void ForgetRegions();

private:
    bool AltusWithPicture() const;
    void SetTool(zv::ui::TCursor cursor, int marking, bool noPan);
    void FreeRegion(zv::imaging::RgnHandle& handle);
    void PostRegionState();
    QPoint BitmapPoint(int x, int y) const;
    void SetZoom(double percent);
    void MagicWand(zv::ui::TShiftState shift, int x, int y);
    void Paint(int x, int y);

    ToolView& view_;
    ToolHost& host_;
    AltusDocument& document_;
    AltusFields f_;
};

} // namespace zv::app
