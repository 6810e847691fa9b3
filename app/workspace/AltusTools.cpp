/*
 * Carries out the Altus tools on the view. A tool message sets the view's marking mode, cursor and
 * panning through SetTool, and the mouse events then branch on the view's cursor, so the cursor is
 * the tool state. The polygon tool records each mouse-up in the work area's fields, Click appends
 * that point to the control's polygon, and DblClick closes the polygon into the region. RgnChange,
 * DeselectAll, SelectSurface and UndoLastOp move the CurrentRegion and PreviousRegion handles,
 * freeing the older one before each move, and post the toolbox states that enable save, grey and
 * undo.
 */
#include "app/workspace/AltusTools.h"

#include "app/data/PrivateMessages.h"
#include "app/workspace/PhotoRules.h"
#include "platform/imaging/ImagingError.h"

namespace zv::app {

using namespace zv::imaging;
using zv::ui::ShiftFlag;
using zv::ui::TShiftState;

namespace {

constexpr TShiftState Keys = ShiftFlag::ssShift | ShiftFlag::ssCtrl | ShiftFlag::ssAlt;
constexpr TShiftState Buttons = ShiftFlag::ssLeft | ShiftFlag::ssRight | ShiftFlag::ssMiddle;

// True only when the left button is the only button in the state and the modifier keys equal
// `keys` exactly. For example, Shift+Ctrl with the left button fails both the Shift test and the
// Ctrl test, and an empty `keys` means no modifier at all.
bool Is(TShiftState shift, TShiftState keys)
{
    return (shift & Buttons) == ShiftFlag::ssLeft && (shift & Keys) == keys;
}

// The wand's combine mode: replace, add with Shift, subtract with Ctrl, all with the left
// button alone; anything else (Alt, Shift with Ctrl, another button) selects nothing.
int WandMode(TShiftState shift)
{
    if (Is(shift, {}))
        return L_RGN_SET;
    if (Is(shift, ShiftFlag::ssShift))
        return L_RGN_OR;
    if (Is(shift, ShiftFlag::ssCtrl))
        return L_RGN_ANDNOTRGN;
    // -1 makes MagicWand leave the region untouched.
    return -1;
}

// How a closed polygon combines, from the shift state at its first point.
int PolygonMode(TShiftState shift)
{
    if (Is(shift, ShiftFlag::ssShift))
        return L_RGN_OR;
    if (Is(shift, ShiftFlag::ssCtrl))
        return L_RGN_ANDNOTRGN;
    // Unlike the wand, any other state replaces the region rather than being refused, so a start
    // with Alt or another button still sets the region.
    return L_RGN_SET;
}

} // namespace

AltusTools::AltusTools(ToolView& view, ToolHost& host, AltusDocument& document, AltusFields fields)
    : view_(view), host_(host), document_(document), f_(fields)
{
}

bool AltusTools::AltusWithPicture() const
{
    return host_.Mode() == WorkMode::Altus && view_.Image().HasBitmap();
}

void AltusTools::SetTool(zv::ui::TCursor cursor, int marking, bool noPan)
{
    view_.Image().SetRgnMarkingMode(marking);
    view_.SetCursor(cursor);
    // Only the marking tools turn panning off; paint and zoom leave it as it was.
    if (noPan)
        view_.SetAutoPan(false);
    view_.ClearRubberLine();
}

void AltusTools::MagicWandTool(int tolerance)
{
    SetTool(CursorMagicWand, RGNMARK_NONE, true);
    f_.Tolerance = tolerance;
}

void AltusTools::EllipseTool()
{
    SetTool(CursorShape, RGNMARK_ELLIPSE, true);
}

void AltusTools::LassoTool()
{
    SetTool(CursorLasso, RGNMARK_FREEHAND, true);
}

void AltusTools::RectangleTool()
{
    SetTool(CursorShape, RGNMARK_RECT, true);
}

void AltusTools::RoundRectTool()
{
    SetTool(CursorShape, RGNMARK_ROUNDRECT, true);
}

void AltusTools::PolyLassoTool()
{
    SetTool(CursorPolyLasso, RGNMARK_NONE, true);
    // PolygonClosed true means no polygon has begun, so the next Click starts a fresh polygon
    // instead of extending an old one.
    f_.PolygonClosed = true;
}

void AltusTools::PaintTool()
{
    if (AltusWithPicture())
        SetTool(CursorPaint, RGNMARK_NONE, false);
}

void AltusTools::ZoomInTool()
{
    if (AltusWithPicture())
        SetTool(CursorZoomIn, RGNMARK_NONE, false);
}

void AltusTools::ZoomOutTool()
{
    if (AltusWithPicture())
        SetTool(CursorZoomOut, RGNMARK_NONE, false);
}

void AltusTools::SetZoom(double percent)
{
    view_.SetPaintZoomFactor(percent);
}

void AltusTools::ZoomInStep()
{
    if (!AltusWithPicture() || (view_.Cursor() == CursorPolyLasso && !f_.PolygonClosed))
        return;
    // The new factor is computed from the current one, and the host is then shown the factor read
    // back from the view.
    SetZoom(zv::app::ZoomInStep(view_.PaintZoomFactor()));
    host_.ShowZoom(view_.PaintZoomFactor());
}

void AltusTools::ZoomOutStep()
{
    if (!AltusWithPicture() || (view_.Cursor() == CursorPolyLasso && !f_.PolygonClosed))
        return;
    SetZoom(zv::app::ZoomOutStep(view_.PaintZoomFactor()));
    host_.ShowZoom(view_.PaintZoomFactor());
}

QPoint AltusTools::BitmapPoint(int x, int y) const
{
    // The picture pixel under the client pixel's centre.
    return PixelAt(view_.ClientToBitmap(QPointF(x + 0.5, y + 0.5)));
}

void AltusTools::MouseDown(zv::ui::TMouseButton, TShiftState, int, int)
{
    // A press begins panning only when there is no tool cursor and the pointer is the default. The
    // hand cursor set here is what MouseUp checks to end the pan without running a tool.
    if (view_.Cursor() == zv::ui::crDefault && view_.MousePointer() == zv::ui::crDefault)
        host_.SetScreenCursor(CursorHandMove);
}

void AltusTools::MouseUp(zv::ui::TMouseButton, TShiftState shift, int x, int y)
{
    switch (view_.Cursor()) {
    case CursorZoomIn: {
        SetZoom(zv::app::ZoomInStep(view_.PaintZoomFactor()));
        const QSize client = view_.ClientSize();
        // After zooming in, the picture moves by the click's offset from the client centre. For
        // example, a click at (500,300) in an 800x600 client subtracts (100,0) from Dst.
        view_.SetDst(view_.Dst() - QPointF(x - client.width() / 2.0, y - client.height() / 2.0));
        view_.ForceRepaint();
        host_.ShowZoom(view_.PaintZoomFactor());
        return;
    }
    // Zooming out keeps Dst; only zooming in recentres on the click.
    case CursorZoomOut:
        SetZoom(zv::app::ZoomOutStep(view_.PaintZoomFactor()));
        view_.ForceRepaint();
        host_.ShowZoom(view_.PaintZoomFactor());
        return;
    default: break;
    }
    // A mouse-up that ends a pan only restores the cursor, so the tool under it does not act on
    // that release.
    if (host_.ScreenCursor() == CursorHandMove) {
        host_.SetScreenCursor(zv::ui::crDefault);
        return;
    }
    switch (view_.Cursor()) {
    case CursorMagicWand: MagicWand(shift, x, y); break;
    case CursorPolyLasso:
        // The polygon's mouse-up only stores the point and the shift state; Click reads them to
        // add the point.
        f_.PolyUpShift = shift;
        f_.PolyStartX = f_.PolyEndX = x;
        f_.PolyStartY = f_.PolyEndY = y;
        break;
    case CursorPaint: Paint(x, y); break;
    default: break;
    }
}

void AltusTools::MagicWand(TShiftState shift, int x, int y)
{
    const int mode = WandMode(shift);
    if (mode < 0)
        return;
    try {
        const QPoint p = BitmapPoint(x, y);
        // BitmapPoint can fall outside the picture; the kit's error for that is caught below.
        view_.Image().SetRgnMagicWand(p.x(), p.y(), f_.Tolerance, mode);
    } catch (const ImagingError&) {
        // A click beside the picture selects nothing; the region stays as it was.
    }
}

void AltusTools::Click()
{
    if (view_.Cursor() != CursorPolyLasso)
        return;
    ImagingControl& image = view_.Image();
    const QPoint p = BitmapPoint(f_.PolyStartX, f_.PolyStartY);
    // The first click of a polygon empties the point list and takes its combine mode from that
    // click's mouse-up state. A plain click also frees the old region, so the polygon replaces it.
    if (f_.PolygonClosed) {
        image.SetPolygonSize(0);
        f_.PolygonClosed = false;
        f_.PolyShift = f_.PolyUpShift;
        if (Is(f_.PolyShift, {}))
            image.FreeRgn();
    }
    // Appends the point by growing the list by one and then writing index n.
    const int n = image.PolygonSize();
    image.SetPolygonSize(n + 1);
    image.SetPolygonX(n, p.x());
    image.SetPolygonY(n, p.y());
}

void AltusTools::MouseMove(TShiftState, int x, int y)
{
    if (view_.Cursor() != CursorPolyLasso || f_.PolygonClosed)
        return;
    f_.PolyEndX = x;
    f_.PolyEndY = y;
    // The rubber line runs from the last added point to the pointer, both in client coordinates.
    view_.SetRubberLine(QLine(f_.PolyStartX, f_.PolyStartY, x, y));
}

void AltusTools::DblClick()
{
    if (view_.Cursor() != CursorPolyLasso || f_.PolygonClosed)
        return;
    // The polygon is marked closed before the region call, so a failing polygon still ends the
    // drawing.
    f_.PolygonClosed = true;
    try {
        view_.Image().SetRgnPolygon(L_POLY_WINDING, PolygonMode(f_.PolyShift));
    } catch (const ImagingError&) {
        // The region stays as it was.
    }
    view_.ForceRepaint();
}

void AltusTools::FreeRegion(RgnHandle& handle)
{
    // Empty handles are skipped, so only live handles reach DeleteRgnHandle.
    if (handle)
        view_.DeleteRgnHandle(handle);
}

void AltusTools::PostRegionState()
{
    // With a region, saving a surface is enabled and grey is disabled. Without a region, only
    // saving is disabled and the grey state is left as it was.
    if (view_.Image().HasRgn()) {
        host_.PostToolbox(WM_SETSAVESURFACESTATE, 1);
        host_.PostToolbox(WM_SETGRAYSCALESTATE, 0);
    } else {
        host_.PostToolbox(WM_SETSAVESURFACESTATE, 0);
    }
}

void AltusTools::RgnChange()
{
    f_.LastOperation = loSelection;
    // The oldest handle is freed before CurrentRegion moves into PreviousRegion, which keeps at
    // most two handles alive. When there is no CurrentRegion, as on the first change,
    // PreviousRegion is kept.
    if (f_.CurrentRegion) {
        FreeRegion(f_.PreviousRegion);
        f_.PreviousRegion = std::move(f_.CurrentRegion);
    }
    f_.CurrentRegion = view_.Image().HasRgn() ? view_.GetRgnHandle() : RgnHandle();
    PostRegionState();
    // Any marked region counts as unsaved until a surface is saved; Paint refuses while this is
    // set.
    f_.SelectionNotSaved = view_.Image().HasRgn();
    host_.PostToolbox(WM_SETUNDOSTATE, f_.PreviousRegion ? 1 : 0);
}

void AltusTools::RubberBand(const QRectF& band)
{
    view_.ZoomToRect(band);
    view_.ForceRepaint();
}

void AltusTools::DeselectAll()
{
    ImagingControl& image = view_.Image();
    if (!image.HasBitmap())
        return;
    image.SetRgnMarkingMode(RGNMARK_NONE);
    view_.SetCursor(zv::ui::crDefault);
    image.FreeRgn();
    host_.PostSelf(WM_REPAINTIMAGE);
    // Deselect can be undone: the selection just freed from the view becomes PreviousRegion, so
    // undo can put it back.
    FreeRegion(f_.PreviousRegion);
    f_.PreviousRegion = std::move(f_.CurrentRegion);
    if (host_.Mode() == WorkMode::Altus)
        view_.SetAutoPan(true);
    host_.PostToolbox(WM_SETUNDOSTATE, f_.PreviousRegion ? 1 : 0);
}

void AltusTools::SelectSurface(TSurfaceInfo* surface)
{
    ImagingControl& image = view_.Image();
    f_.CurrentSurface = SurfaceRef(surface);
    // Without a surface or a picture, the region is left untouched, but the toolbox states below
    // are still reset.
    if (surface && image.HasBitmap()) {
        if (surface->Region)
            image.SetRgnHandle(surface->Region, 0, 0, L_RGN_SET);
        else
            image.FreeRgn(); // a record without an area selects nothing
        // The surface's region is what the next selection step replaces, so undo returns to
        // it; the selections it replaced cannot be had back.
        ForgetRegions();
        if (image.HasRgn())
            f_.CurrentRegion = view_.GetRgnHandle();
    }
    host_.PostToolbox(WM_SETGRAYSCALESTATE, surface ? 1 : 0);
    f_.SelectionNotSaved = false;
    host_.PostToolbox(WM_SETSAVESURFACESTATE, 0);
    host_.PostToolbox(WM_SETUNDOSTATE, 0);
}

void AltusTools::UndoLastOp()
{
    ImagingControl& image = view_.Image();
    // Undoing a selection puts PreviousRegion (or no region) back into the view, frees both
    // handles and rebuilds CurrentRegion from the restored region. Undo is then turned off, so
    // only one step can be undone.
    if (f_.LastOperation == loSelection) {
        image.FreeRgn();
        if (f_.PreviousRegion && image.HasBitmap())
            image.SetRgnHandle(f_.PreviousRegion, 0, 0, L_RGN_SET);
        host_.PostSelf(WM_REPAINTIMAGE);
        FreeRegion(f_.PreviousRegion);
        FreeRegion(f_.CurrentRegion);
        if (image.HasRgn())
            f_.CurrentRegion = view_.GetRgnHandle();
        host_.PostToolbox(WM_SETUNDOSTATE, 0);
        PostRegionState();
        f_.SelectionNotSaved = image.HasRgn();
    } else if (f_.LastOperation == loDecolour) {
        // Surfaces are redrawn only when the document had a picture kept for this surface and
        // restored it.
        if (TSurfaceInfo* surface = f_.CurrentSurface.get(); surface && document_.RestoreFromUndo(*surface))
            host_.SendToolbox(WM_REDRAWSURFACES);
        ForgetRegions();
        host_.PostToolbox(WM_SETUNDOSTATE, 0);
    }
}

void AltusTools::Paint(int x, int y)
{
    ImagingControl& image = view_.Image();
    const QPoint p = BitmapPoint(x, y);
    // The refusals are checked in order: an unsaved selection, then no region or no surface, then
    // a click outside the region. Only the first that applies is reported.
    if (f_.SelectionNotSaved) {
        host_.PaintRefused(PaintRefusal::SaveFirst);
        return;
    }
    TSurfaceInfo* surface = f_.CurrentSurface.get();
    if (!image.HasRgn() || !surface) {
        host_.PaintRefused(PaintRefusal::SelectSurface);
        return;
    }
    if (!image.IsPtInRgn(p.x(), p.y())) {
        host_.PaintRefused(PaintRefusal::InsideOnly);
        return;
    }
    // Only the surface record changes here; its pixels are drawn by the toolbox's handling of the
    // redraw message posted below.
    host_.Painted();
    surface->Color = host_.CurrentColor();
    surface->ColorName = host_.CurrentColorName();
    surface->Applied = true;
    host_.PostToolbox(WM_REFRESHSURFACES);
    host_.PostToolbox(WM_REDRAWSURFACES);
    host_.PostToolbox(WM_COLORAPPLIED);
    // Painting ends the selection's undo history.
    ForgetRegions();
    host_.PostToolbox(WM_SETUNDOSTATE, 0);
}

void AltusTools::ForgetRegions()
{
    FreeRegion(f_.PreviousRegion);
    FreeRegion(f_.CurrentRegion);
}

void AltusTools::PhotoLoading()
{
    ForgetRegions();
    f_.PolygonClosed = true;
    f_.LastOperation = loNothing;
    view_.ClearRubberLine();
    host_.SendToolbox(WM_SETUNDOSTATE, 0);
    f_.CurrentSurface.reset();
}

void AltusTools::PhotoLoadFailed()
{
    // The view's own region is freed here, because PhotoLoading freed only the tools' copies of
    // it.
    view_.Image().FreeRgn();
    f_.SelectionNotSaved = false;
    host_.SendToolbox(WM_SETSAVESURFACESTATE, 0);
    host_.SendToolbox(WM_SETGRAYSCALESTATE, 0);
}

void AltusTools::Reset()
{
    ForgetRegions();
    f_.LastOperation = loNothing;
    f_.SelectionNotSaved = false;
    view_.Image().SetRgnMarkingMode(RGNMARK_NONE);
    view_.SetCursor(zv::ui::crDefault);
    view_.ClearRubberLine();
    f_.PolygonClosed = true;
}

} // namespace zv::app
