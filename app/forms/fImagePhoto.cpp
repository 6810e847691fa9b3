// Photo loading, the view and zoom; the Altus tools' link to View and to this form.

#include "app/forms/fImage.h"

#include "app/forms/FormEnvironment.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoFormats.h"
#include "app/workspace/PhotoRules.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Exception.h"

#include <QLabel>
#include <QLayout>

#include <utility>

using namespace zv::app;

// The tools see View through this.
class TfrmImage::AltusToolView : public ToolView {
public:
    // Only a reference is held, so the view must outlive this adapter.
    explicit AltusToolView(zv::imaging::View& view) : view_(view) {}
    zv::imaging::ImagingControl& Image() override { return view_.ShownImage(); }
    QPointF ClientToBitmap(QPointF client) const override { return view_.clientToBitmap(client); }
    zv::ui::TCursor Cursor() const override { return view_.Cursor(); }
    void SetCursor(zv::ui::TCursor cursor) override { view_.SetCursor(cursor); }
    zv::ui::TCursor MousePointer() const override { return view_.MousePointer(); }
    bool AutoPan() const override { return view_.AutoPan(); }
    void SetAutoPan(bool on) override { view_.SetAutoPan(on); }
    void ForceRepaint() override { view_.ForceRepaint(); }
    void SetRubberLine(const QLine& line) override { view_.SetRubberLine(line); }
    void ClearRubberLine() override { view_.ClearRubberLine(); }
    double PaintZoomFactor() const override { return view_.PaintZoomFactor(); }
    void SetPaintZoomFactor(double percent) override { view_.SetPaintZoomFactor(percent); }
    // Dst is the view's DstLeft and DstTop as one point; SetDst writes both.
    QPointF Dst() const override { return QPointF(view_.DstLeft(), view_.DstTop()); }
    void SetDst(QPointF topLeft) override
    {
        view_.SetDstLeft(topLeft.x());
        view_.SetDstTop(topLeft.y());
    }
    // The view's ScaleWidth and ScaleHeight serve as the client size.
    QSize ClientSize() const override { return QSize(view_.ScaleWidth(), view_.ScaleHeight()); }
    // The rectangle is passed on as left, top, width and height.
    void ZoomToRect(const QRectF& r) override { view_.ZoomToRect(r.left(), r.top(), r.width(), r.height()); }

private:
    zv::imaging::View& view_;
};

// The tools' messages, status and colour go through this form.
class TfrmImage::AltusToolHost : public ToolHost {
public:
    // Only a reference is held, so the form must outlive this host.
    explicit AltusToolHost(TfrmImage& form) : form_(form) {}
    WorkMode Mode() const override { return form_.Mode; }
    // PostToolbox posts to the toolbox's handle, while SendToolbox goes through the form's
    // SendToToolBox.
    void PostToolbox(unsigned msg, zv::ui::WPARAM wParam) override { Post(form_.ToolBoxHandle, msg, wParam); }
    void SendToolbox(unsigned msg, zv::ui::WPARAM wParam) override { form_.SendToToolBox(msg, wParam); }
    void PostSelf(unsigned msg) override { Post(form_.WindowHandle(), msg); }
    zv::ui::TCursor ScreenCursor() const override { return zv::ui::ScreenCursor(); }
    void SetScreenCursor(zv::ui::TCursor cursor) override { zv::ui::SetScreenCursor(cursor); }
    // The zoom is shown in status panel 1.
    void ShowZoom(double percent) override { form_.StatusPanel(1)->setText(ZoomStatusText(percent)); }
    zv::imaging::TColor CurrentColor() const override
    {
        // Only the low 24 bits of the toolbox's colour are kept, so 0xFF123456 becomes 0x123456.
        return zv::imaging::TColor(form_.frameToolBox1->CurrentColor) & 0xFFFFFF;
    }
    QString CurrentColorName() const override { return form_.frameToolBox1->CurrentColorName; }
    void PaintRefused(PaintRefusal refusal) override
    {
        // Each refusal shows its own message; None shows nothing.
        switch (refusal) {
        case PaintRefusal::SaveFirst: Environment().showMessage(fImage::StrMsgSaveBeforePaint.text()); break;
        case PaintRefusal::SelectSurface:
            Environment().showMessage(fImage::StrMsgSelectSurfaceBeforePaint.text());
            break;
        case PaintRefusal::InsideOnly: Environment().showMessage(fImage::StrMsgPaintInsideSurface.text()); break;
        case PaintRefusal::None: break;
        }
    }
    void Painted() override
    {
        // Each paint marks the work unsaved and refreshes the title.
        form_.Modified = true;
        form_.UpdateStatusTitle();
    }

private:
    TfrmImage& form_;
};

namespace {

// The view fits the photo to the size it is about to have: while its page is not shown (a
// new project loads before its page comes up), the page is laid out at the pager's size.
void LayOutHiddenPage(QWidget& view)
{
    QWidget* page = view.parentWidget();
    // Nothing is done when the view has no page, the page is already visible, or the page has no
    // parent or no layout.
    if (!page || page->isVisible() || !page->parentWidget() || !page->layout())
        return;
    // The page takes its parent's size and its layout is activated at once, so the view has that
    // size before the photo is fitted.
    page->resize(page->parentWidget()->size());
    page->layout()->update();
    page->layout()->activate();
}

} // namespace

AltusDocument& TfrmImage::Document()
{
    // The document is made on first use, over the view's shown image, PhotoList and UndoImage.
    if (!document_)
        document_ = std::make_unique<AltusDocument>(View->ShownImage(), PhotoList, UndoImage);
    return *document_;
}

AltusTools& TfrmImage::Tools()
{
    // The tools and their two adapters are made together on first use and owned by the form. The
    // form's selection, polygon and surface fields are handed to the tools in AltusFields.
    if (!tools_) {
        toolView_ = std::make_unique<AltusToolView>(*View);
        toolHost_ = std::make_unique<AltusToolHost>(*this);
        tools_ = std::make_unique<AltusTools>(*toolView_, *toolHost_, Document(),
                                              AltusFields{Tolerance, PreviousRegion, CurrentRegion, LastOperation,
                                                          PolygonClosed, PolyStartX, PolyStartY, PolyEndX, PolyEndY,
                                                          PolyUpShift, PolyShift, SelectionNotSaved, CurrentSurface});
    }
    return *tools_;
}

void TfrmImage::WMLoadPhoto(zv::ui::TMessage& message)
{
    // The result starts as refused, so any throw below leaves it refused; it becomes loaded only
    // on the last line.
    message.Result = PhotoRefused;
    const zv::ui::CursorGuard hourglass(zv::ui::crHourGlass);
    const QString path = MessageText(message);
    // The prepared photo is taken and cleared whatever happens next, so it is used at most once.
    DecodedPhoto prepared = std::exchange(PreparedPhoto, {});
    // A photo the probe refuses throws before the tools are told of a load.
    if (const PhotoRefusal refusal = zv::app::ProbePhoto(path); refusal != PhotoRefusal::None)
        throw zv::ui::Exception(PhotoRefusalText(refusal));
    Tools().PhotoLoading();
    try {
        // The decoded image is used only when it was prepared for this same path and is not null;
        // otherwise the file is read.
        if (prepared.path == path && !prepared.image.isNull())
            Document().LoadPhoto(std::move(prepared.image));
        else
            Document().LoadPhoto(path);
    } catch (...) {
        // The tools are told of the failure and the exception goes on to the caller.
        Tools().PhotoLoadFailed();
        throw;
    }
    // A JPEG file is kept as it is, for the project to store without re-encoding it.
    PhotoFile = JpegFileOf(path);

    // Fitted, but a photo smaller than the view is shown at 100 %, never enlarged.
    LayOutHiddenPage(*View);
    View->SetPaintSizeMode(zv::imaging::PAINTSIZEMODE_FIT);
    View->SetPaintSizeMode(zv::imaging::PAINTSIZEMODE_ZOOM);
    // A fit of 150 % becomes 100 %, while one of 40 % stays 40 %.
    if (View->PaintZoomFactor() > 100.0)
        View->SetPaintZoomFactor(100.0);
    StatusPanel(1)->setText(ZoomStatusText(View->PaintZoomFactor()));

    // The view's click, mouse and region handlers are routed to this form's methods, set again on
    // each load.
    View->OnClick = [this](QObject* sender) { ViewClick(sender); };
    View->OnDblClick = [this](QObject* sender) { ViewDblClick(sender); };
    View->OnMouseMove = [this](QObject* sender, zv::ui::TShiftState shift, int x, int y) {
        ViewMouseMove(sender, shift, x, y);
    };
    View->OnMouseDown = [this](QObject* sender, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y) {
        ViewMouseDown(sender, button, shift, x, y);
    };
    View->OnMouseUp = [this](QObject* sender, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y) {
        ViewMouseUp(sender, button, shift, x, y);
    };
    View->ShownImage().OnRgnChange = [this] { ViewRgnChange(); };

    // A new photo starts with no unsaved selection but as unsaved work.
    SelectionNotSaved = false;
    Modified = true;
    // Another photo is another project: a later save must not overwrite the project file
    // this one was opened over.
    HasFile = false;
    ProjectTitle = fImage::StrNewProjectFileName.text();
    UpdateStatusTitle();

    // The toolbox drops its surfaces, turns off save-surface and grey-scale, and turns on all
    // picture tools.
    SendToToolBox(WM_CLEARSURFACES);
    SendToToolBox(WM_SETSAVESURFACESTATE, StateParam(false));
    SendToToolBox(WM_SETGRAYSCALESTATE, StateParam(false));
    SendToToolBox(WM_ENABLETOOLS, param(ToolsEnabled::AllPictureTools));
    message.Result = PhotoLoaded;
}

void TfrmImage::WMRepaintImage(zv::ui::TMessage&)
{
    View->ForceRepaint();
}

void TfrmImage::WMZoomInStep(zv::ui::TMessage&)
{
    Tools().ZoomInStep();
}

void TfrmImage::WMZoomOutStep(zv::ui::TMessage&)
{
    Tools().ZoomOutStep();
}

void TfrmImage::WMZoomInTool(zv::ui::TMessage&)
{
    Tools().ZoomInTool();
}

void TfrmImage::WMZoomOutTool(zv::ui::TMessage&)
{
    Tools().ZoomOutTool();
}

void TfrmImage::ViewMouseDown(QObject*, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y)
{
    // The mouse-down is handed to the tools unchanged.
    Tools().MouseDown(button, shift, x, y);
}
