/*
 * Implements the control on its bitmap list. Each entry point checks its integer codes against the
 * Constants.h enums and throws ImagingError on any other value, then works on the current picture
 * through current(), which throws when there is none. Region sources build a Region, most of them
 * clipped to the picture's rectangle, and pass it to combineRgn, which merges it with the existing
 * region by mode; the drag, wand and polygon sources then raise OnRgnChange. Loads pass through
 * loaded(), saves through SaveMemory and Encoded, and drawing through draw(), which paints a
 * region-free copy and copies it back.
 */
#include "platform/imaging/ImagingControl.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/MagicWand.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace zv::imaging {

namespace {

// Cap shared by SetPolygonSize and MarkRgn: 1 << 20 is 1048576 points.
constexpr int MaxPolygonPoints = 1 << 20;

void CheckMode(int mode)
{
    // The seven combine modes are the contiguous codes 0 to 6, so one range test covers them all.
    if (mode < L_RGN_AND || mode > L_RGN_SETNOT)
        throw ImagingError("Invalid region combine mode");
}

QRect RectOf(int left, int top, int width, int height)
{
    // Only negative sizes are refused; a zero width or height gives an empty QRect rather than an
    // error.
    if (width < 0 || height < 0)
        throw ImagingError("Invalid rectangle");
    return QRect(left, top, width, height);
}

} // namespace

Picture& ImagingControl::current()
{
    // Every mutating method reaches the picture here, so each one fails with "No picture" instead
    // of working on a null picture.
    Picture& p = list_.writableCurrent();
    if (p.isNull())
        throw ImagingError("No picture");
    return p;
}

void ImagingControl::SetBitmap(const Picture& picture)
{
    list_.setCurrent(picture);
}

void ImagingControl::CreateBitmap(int width, int height, int bitsPerPixel)
{
    list_.setCurrent(Picture::Create(width, height, bitsPerPixel));
}

void ImagingControl::CropToRgnBounds()
{
    current().cropToRegionBounds();
}

namespace {

QImage::Format FormatForBits(int bitsPerPixel)
{
    // 24 bits is stored as Format_RGB32 and 32 bits as Format_ARGB32; depths other than 1, 8, 24
    // and 32 throw.
    switch (bitsPerPixel) {
    case 1: return QImage::Format_Mono;
    case 8: return QImage::Format_Grayscale8;
    case 24: return QImage::Format_RGB32;
    case 32: return QImage::Format_ARGB32;
    default: throw ImagingError("Unsupported bits per pixel");
    }
}

QImage WithBits(const QImage& image, int bitsPerPixel)
{
    // Zero keeps the image in the format it already has.
    if (bitsPerPixel == 0)
        return image;
    const QImage out = image.convertToFormat(FormatForBits(bitsPerPixel));
    // convertToFormat returns a null image when it cannot make the copy, which is reported here as
    // lack of memory.
    if (out.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    return out;
}

void CheckPages(int page, int pages)
{
    // Accepts `pages` 0 or 1 with any non-negative page; the page number itself goes on to the
    // loader.
    if (page < 0 || pages < 0 || pages > 1)
        throw ImagingError("Only one page can be loaded");
}

int EncoderQuality(int factor)
{
    if (factor < 0 || factor > 255)
        throw ImagingError("Invalid quality factor");
    // Factors 0 to 2 give 100. Above that, (factor - 2) * 99 / 253 is rounded to nearest by the +
    // 126. Example: 128 gives 12600 / 253 = 49, so quality 51; 255 gives 25173 / 253 = 99, so
    // quality 1.
    return factor <= 2 ? 100 : 100 - ((factor - 2) * 99 + 126) / 253;
}

QByteArray Encoded(const QImage& image, int format, int bitsPerPixel, int quality)
{
    // For JPEG the requested depth is only checked, and the picture goes to the encoder as it is,
    // with 4:4:4 chroma. BMP and Group 4 are first converted to the requested depth.
    switch (format) {
    case FILE_JPEG:
        if (bitsPerPixel != 24)
            throw ImagingError("JPEG pictures are saved with 24 bits per pixel");
        return encodeJpeg(image, JpegSaveOptions{EncoderQuality(quality), ChromaSubsampling::Yuv444});
    case FILE_BMP:
        if (bitsPerPixel != 24 && bitsPerPixel != 32)
            throw ImagingError("Bitmaps are saved with 24 or 32 bits per pixel");
        return encodeBmp(WithBits(image, bitsPerPixel));
    case FILE_CCITT_GROUP4:
        if (bitsPerPixel != 1)
            throw ImagingError("Group 4 pictures are saved with 1 bit per pixel");
        return encodeTiffG4(WithBits(image, 1));
    default: throw ImagingError("Unsupported file format");
    }
}

} // namespace

void ImagingControl::GetFileInfo(const QString& path, int page, int flags)
{
    if (page < 0 || flags < 0)
        throw ImagingError("Invalid file information request");
    // If probeFile throws, info_ keeps the previous probe's values, because it is assigned only
    // after a successful read.
    const FileInfo f = probeFile(path);
    info_ = {f.format, f.totalPages, f.layers, f.width, f.height, f.bitsPerPixel};
}

void ImagingControl::loaded(QImage image, int bitsPerPixel)
{
    // A fresh Picture carries no region. The offset is reset so LayerLeft and LayerTop read 0
    // after an ordinary load.
    list_.setCurrent(Picture(WithBits(image, bitsPerPixel)));
    layerOffset_ = {};
}

void ImagingControl::Load(const QString& path, int bitsPerPixel, int page, int pages)
{
    CheckPages(page, pages);
    loaded(loadImage(path, page), bitsPerPixel);
}

void ImagingControl::LoadBuffer(QByteArrayView data, int bitsPerPixel, int page, int pages)
{
    CheckPages(page, pages);
    loaded(decodeImage(data, page), bitsPerPixel);
}

void ImagingControl::LoadDecoded(QImage image, int bitsPerPixel)
{
    if (image.isNull())
        throw ImagingError("No picture to load");
    loaded(std::move(image), bitsPerPixel);
}

void ImagingControl::LoadLayer(const QString& path, int bitsPerPixel, int layer)
{
    const ImageLayer l = loadLayer(path, layer);
    loaded(l.image, bitsPerPixel);
    // Set after loaded(), which has just reset it.
    layerOffset_ = l.offset;
}

void ImagingControl::Save(const QString& path, int format, int bitsPerPixel, int quality, int flags) const
{
    if (flags != 0)
        throw ImagingError("Unsupported save flags");
    // The picture is fully encoded before the file is touched, so an encoding error leaves the
    // existing file unchanged.
    writeFileAtomically(path, SaveMemory(format, bitsPerPixel, quality));
}

QByteArray ImagingControl::SaveMemory(int format, int bitsPerPixel, int quality) const
{
    if (!HasBitmap())
        throw ImagingError("No picture");
    // Encodes the whole picture; the region plays no part.
    return Encoded(Bitmap().toImage(), format, bitsPerPixel, quality);
}

bool ImagingControl::IsPtInRgn(int x, int y) const
{
    const Region* r = Bitmap().region();
    // Without a region, no point is in it.
    return r && r->contains(x, y);
}

void ImagingControl::FreeRgn()
{
    // Unlike the methods that go through current(), freeing with no picture does nothing instead
    // of throwing.
    if (HasBitmap())
        current().clearRegion();
}

RgnHandle ImagingControl::GetRgnHandle() const
{
    // Shares the picture's region object instead of copying it; with no region the handle is
    // false.
    return RgnHandle(Bitmap().sharedRegion());
}

void ImagingControl::SetRgnHandle(const RgnHandle& handle, int dx, int dy, int mode)
{
    CheckMode(mode);
    if (!handle)
        throw ImagingError("Invalid region handle");
    Picture& p = current();
    // SET without an offset shares the handle's region object as it is instead of building a new
    // one in combineRgn.
    if (mode == L_RGN_SET && dx == 0 && dy == 0) {
        p.setRegion(handle.region_);
        return;
    }
    // A copy is translated only when an offset is given. fromUser is false, so an empty result is
    // kept and no OnRgnChange follows.
    combineRgn(dx == 0 && dy == 0 ? *handle.region() : handle.region()->translated(dx, dy), mode, false);
}

void ImagingControl::SetRgnRect(int left, int top, int width, int height, int mode)
{
    CheckMode(mode);
    // Intersecting with the picture's rectangle keeps the region inside the picture; a rectangle
    // wholly outside gives an empty region.
    combineRgn(Region::fromRect(RectOf(left, top, width, height) & current().rect()), mode, false);
}

void ImagingControl::SetRgnRoundRect(int left, int top, int width, int height, int ellipseWidth, int ellipseHeight,
                                     int mode)
{
    CheckMode(mode);
    // Unlike SetRgnRect, the shape is built from the unclipped rectangle, with the picture's
    // rectangle handed to Region::roundRect as the clip.
    combineRgn(Region::roundRect(RectOf(left, top, width, height), ellipseWidth, ellipseHeight, current().rect()), mode,
               false);
}

void ImagingControl::SetRgnEllipse(int left, int top, int width, int height, int mode)
{
    CheckMode(mode);
    combineRgn(Region::ellipse(RectOf(left, top, width, height), current().rect()), mode, false);
}

void ImagingControl::SetRgnColor(TColor colour, int mode)
{
    CheckMode(mode);
    combineRgn(ColorRegion(current(), colour), mode, false);
}

void ImagingControl::SetRgnMagicWand(int x, int y, int tolerance, int mode)
{
    CheckMode(mode);
    // fromUser is true: a wand that selects nothing clears the region instead of leaving an empty
    // one.
    combineRgn(MagicWand(current(), QPoint(x, y), tolerance), mode, true);
    rgnChanged();
}

void ImagingControl::SetPolygonSize(int size)
{
    if (size < 0 || size > MaxPolygonPoints)
        throw ImagingError("Invalid polygon size");
    // Existing points are kept and new ones start at (0, 0); shrinking drops points from the end.
    polygon_.resize(std::size_t(size));
}

QPoint& ImagingControl::point(int i)
{
    // The index is checked against the current size, so the PolygonX/Y getters and setters throw
    // rather than index past the vector.
    if (i < 0 || i >= PolygonSize())
        throw ImagingError("Polygon point index out of range");
    return polygon_[std::size_t(i)];
}

const QPoint& ImagingControl::point(int i) const
{
    if (i < 0 || i >= PolygonSize())
        throw ImagingError("Polygon point index out of range");
    return polygon_[std::size_t(i)];
}

void ImagingControl::SetRgnPolygon(int fillMode, int mode)
{
    CheckMode(mode);
    if (fillMode != L_POLY_WINDING && fillMode != L_POLY_ALTERNATE)
        throw ImagingError("Invalid polygon fill mode");
    // The winding code maps to true, alternate to false.
    combineRgn(Region::polygon(polygon_, fillMode == L_POLY_WINDING, current().rect()), mode, true);
    rgnChanged();
}

void ImagingControl::SetRgnMarkingMode(int mode)
{
    if (mode < RGNMARK_NONE || mode > RGNMARK_FREEHAND)
        throw ImagingError("Invalid region marking mode");
    markingMode_ = mode;
}

void ImagingControl::MarkRgn(std::span<const QPoint> drag, int mode)
{
    CheckMode(mode);
    // The mode is checked even when nothing is marked. An empty drag or RGNMARK_NONE returns
    // without raising OnRgnChange.
    if (markingMode_ == RGNMARK_NONE || drag.empty())
        return;
    if (drag.size() > std::size_t(MaxPolygonPoints))
        throw ImagingError("Invalid polygon size");
    const QRect clip = current().rect();
    // The two-point QRect constructor is inclusive, and normalized() orders the corners. A drag
    // from (10, 20) back to (4, 8) gives left 4, top 8, width 7, height 13.
    const QRect box = QRect(drag.front(), drag.back()).normalized();
    Region shape;
    switch (markingMode_) {
    case RGNMARK_RECT: shape = Region::fromRect(box & clip); break;
    // The corner ellipses are a quarter of the box: a 40 by 20 box rounds its corners with a 10 by
    // 5 ellipse.
    case RGNMARK_ROUNDRECT: shape = Region::roundRect(box, box.width() / 4, box.height() / 4, clip); break;
    case RGNMARK_ELLIPSE: shape = Region::ellipse(box, clip); break;
    // The remaining valid mode is RGNMARK_FREEHAND: every drag point, with winding fill.
    default: shape = Region::polygon(drag, true, clip); break;
    }
    combineRgn(shape, mode, true);
    rgnChanged();
}

void ImagingControl::combineRgn(Region given, int mode, bool fromUser)
{
    Picture& p = current();
    static const Region none;
    // With no region the existing side is empty. AND then gives nothing, OR and XOR give the given
    // region, and ANDNOTBITMAP gives it whole.
    const Region& existing = p.hasRegion() ? *p.region() : none;
    Region result;
    switch (mode) {
    case L_RGN_AND: result = existing & given; break;
    case L_RGN_SET: result = std::move(given); break; // a wand's area can be megabytes
    case L_RGN_ANDNOTBITMAP: result = given - existing; break;
    case L_RGN_ANDNOTRGN: result = existing - given; break;
    case L_RGN_OR: result = existing | given; break;
    case L_RGN_XOR: result = existing ^ given; break;
    // SETNOT: the whole picture rectangle minus the given region.
    default: result = Region::fromRect(p.rect()) - given; break;
    }
    // Only user-drawn selections turn an empty result into no region; the other sources store the
    // empty region.
    if (fromUser && result.isEmpty())
        p.clearRegion();
    else
        p.setRegion(std::move(result));
}

void ImagingControl::rgnChanged()
{
    // An unset std::function is skipped.
    if (OnRgnChange)
        OnRgnChange();
}

void ImagingControl::Fill(TColor colour)
{
    // The call is qualified because the member Fill would otherwise hide the free function; the
    // same holds for the other forwarding methods below.
    zv::imaging::Fill(current(), colour);
}

void ImagingControl::Combine(int left, int top, int width, int height, const Picture& source, int sourceLeft,
                             int sourceTop, int flags)
{
    zv::imaging::Combine(current(), RectOf(left, top, width, height), source, QPoint(sourceLeft, sourceTop), flags);
}

void ImagingControl::GrayscaleExt(int redFactor, int greenFactor, int blueFactor)
{
    zv::imaging::GrayscaleExt(current(), redFactor, greenFactor, blueFactor);
}

void ImagingControl::Intensity(int value)
{
    zv::imaging::Intensity(current(), value);
}

void ImagingControl::Contrast(int value)
{
    zv::imaging::Contrast(current(), value);
}

Picture ImagingControl::BitmapAlpha() const
{
    // Reads Bitmap() rather than current(), so no "No picture" check is made here.
    return AlphaOf(Bitmap());
}

void ImagingControl::Size(int width, int height, int flags)
{
    // Only bicubic resizing is accepted.
    if (flags != RESIZE_BICUBIC)
        throw ImagingError("Unsupported resize flags");
    // The resized picture is assigned over the list's current entry.
    current() = ResizedBicubic(current(), width, height);
}

void ImagingControl::FeatherAlphaBlend(int left, int top, int width, int height, const Picture& source, int sourceLeft,
                                       int sourceTop, const Picture& mask)
{
    zv::imaging::FeatherAlphaBlend(current(), RectOf(left, top, width, height), source, QPoint(sourceLeft, sourceTop),
                                   mask);
}

void ImagingControl::ColorRes(int bitsPerPixel, int palette, int dither, int colours)
{
    // Exactly one combination is accepted: one bit, fixed palette, no dithering and zero colours.
    if (bitsPerPixel != 1 || palette != CRP_FIXEDPALETTE || dither != CRD_NODITHERING || colours != 0)
        throw ImagingError("Unsupported colour resolution");
    ReduceToOneBit(current());
}

void ImagingControl::SetFontSize(int points)
{
    // Point sizes run from 1 to 1000.
    if (points < 1 || points > 1000)
        throw ImagingError("Invalid font size");
    font_.setPointSize(points);
}

void ImagingControl::SetDrawPenStyle(int style)
{
    if (style != DRAWPENSTYLE_SOLID && style != DRAWPENSTYLE_NULL)
        throw ImagingError("Unsupported pen style");
    penStyle_ = style;
}

void ImagingControl::SetDrawPenWidth(int width)
{
    // Width 0 is allowed; DrawRectangle then draws no outline.
    if (width < 0 || width > 1000)
        throw ImagingError("Invalid pen width");
    penWidth_ = width;
}

void ImagingControl::SetDrawMode(int mode)
{
    if (mode != DRAWMODE_COPY_PEN)
        throw ImagingError("Unsupported drawing mode");
    drawMode_ = mode;
}

void ImagingControl::SetDrawFillStyle(int style)
{
    if (style != DRAWFILLSTYLE_SOLID && style != DRAWFILLSTYLE_TRANSPARENT)
        throw ImagingError("Unsupported fill style");
    fillStyle_ = style;
}

// Draws with a painter on the current picture; with a region, on a copy whose region part
// is then copied back, so only the region changes.
template <class Draw> void ImagingControl::draw(Draw paint)
{
    Picture& p = current();
    // The copy is painted with its region cleared, so the painter reaches the whole picture.
    Picture canvas = p;
    canvas.clearRegion();
    // A 32-bit format is requested for painting: ARGB32 pictures keep their alpha, and all others
    // are painted as RGB32.
    QImage& image = canvas.writablePixels(canvas.rect(), p.format() == QImage::Format_ARGB32 ? QImage::Format_ARGB32
                                                                                             : QImage::Format_RGB32);
    {
        // The painter lives in this block, so painting ends before the canvas is copied back.
        QPainter painter(&image);
        // isActive is false when the painter could not begin on the image.
        if (!painter.isActive())
            throw ImagingError(QCoreApplication::translate("zv::imaging", "Cannot draw on the picture").toStdString());
        painter.setFont(font_);
        paint(painter);
    }
    // With no region, the painted copy simply replaces the picture.
    if (!p.hasRegion()) {
        p = canvas;
        return;
    }
    zv::imaging::Combine(p, p.rect(), canvas, QPoint(0, 0), CombineCopy);
}

void ImagingControl::DrawTextOut(int x, int y, const QString& text)
{
    draw([&](QPainter& painter) {
        painter.setPen(Qt::black);
        // These metrics are taken for the painter's device, so they match the picture's
        // resolution. drawText takes a baseline, so adding the ascent puts the text's top at y: an
        // ascent of 12 at y 5 gives baseline 17.
        const QFontMetricsF metrics(font_, painter.device());
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
    });
}

double ImagingControl::DrawTextWidth(const QString& text) const
{
    const QImage& device = Bitmap().pixels();
    // With no picture the metrics fall back to the default device, so text can be measured before
    // anything is loaded.
    const QFontMetricsF metrics = device.isNull() ? QFontMetricsF(font_) : QFontMetricsF(font_, &device);
    return metrics.horizontalAdvance(text);
}

double ImagingControl::DrawTextHeight(const QString& text) const
{
    const QImage& device = Bitmap().pixels();
    const QFontMetricsF metrics = device.isNull() ? QFontMetricsF(font_) : QFontMetricsF(font_, &device);
    // Empty text is 0 high; any other text gives one line's height, whatever its characters.
    return text.isEmpty() ? 0.0 : metrics.height();
}

void ImagingControl::DrawRectangle(int left, int top, int width, int height)
{
    const QRect r = RectOf(left, top, width, height);
    draw([&](QPainter& painter) {
        // A null style or a zero width gives no outline.
        if (penStyle_ == DRAWPENSTYLE_NULL || penWidth_ == 0)
            painter.setPen(Qt::NoPen);
        else
            painter.setPen(QPen(QColor(ToQRgb(penColour_)), penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The transparent style leaves the interior as it was.
        if (fillStyle_ == DRAWFILLSTYLE_SOLID)
            painter.setBrush(QColor(ToQRgb(fillColour_)));
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(r));
    });
}

} // namespace zv::imaging
