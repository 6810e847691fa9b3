#pragma once

#include "platform/imaging/Constants.h"
#include "platform/imaging/Picture.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace zv::imaging {

// A copy of a region, owned by whoever asked for it (GetRgnHandle); false ("0") when it
// holds none. Regions are immutable and shared, so taking and setting handles is cheap.
class RgnHandle {
public:
    RgnHandle() = default;
    RgnHandle(RgnHandle&&) noexcept = default;
    RgnHandle& operator=(RgnHandle&&) noexcept = default;
    RgnHandle(const RgnHandle&) = delete;
    RgnHandle& operator=(const RgnHandle&) = delete;

    explicit operator bool() const { return region_ != nullptr; }
    const Region* region() const { return region_.get(); }

private:
    friend class ImagingControl;
    explicit RgnHandle(std::shared_ptr<const Region> r) : region_(std::move(r)) {}
    std::shared_ptr<const Region> region_;
};

// The non-visual imaging control: a bitmap list whose current picture carries the region,
// region sources, pixel operations limited to the region, and drawing. A view widget shows
// the current picture of one of these and reports drags through MarkRgn.
//
// OnRgnChange is raised only after a region drawn with the mouse (MarkRgn),
// SetRgnMagicWand and SetRgnPolygon; never after FreeRgn, SetRgnHandle or the other
// sources, so a handler may call those without re-entering itself. A region left empty by
// one of those three sources becomes "no region": a selection that covers nothing is none.
// Every other source keeps an empty region as such, which then limits operations to
// nothing.
class ImagingControl {
public:
    ImagingControl() = default;
    ImagingControl(const ImagingControl&) = delete;
    ImagingControl& operator=(const ImagingControl&) = delete;
    virtual ~ImagingControl() = default;

    std::function<void()> OnRgnChange;

    // The current picture of the list, with its region.
    const Picture& Bitmap() const { return list_.current(); }
    void SetBitmap(const Picture& picture);
    bool HasBitmap() const { return !list_.current().isNull(); }
    int BitmapWidth() const { return list_.current().width(); }
    int BitmapHeight() const { return list_.current().height(); }
    int BitsPerPixel() const { return list_.current().bitsPerPixel(); }
    void CreateBitmap(int width, int height, int bitsPerPixel);
    // Keeps only the region's bounding box of the current picture's pixels (see Picture).
    void CropToRgnBounds();

    int BitmapListCount() const { return list_.count(); }
    int BitmapListIndex() const { return list_.index(); }
    void SetBitmapListIndex(int index) { list_.setIndex(index); }
    void InsertBitmapListItem(int index, const Picture& picture) { list_.insert(index, picture); }
    void DeleteBitmapListItems(int first, int count) { list_.remove(first, count); }
    const zv::imaging::BitmapList& BitmapList() const { return list_; }
    void SetBitmapList(const zv::imaging::BitmapList& list) { list_ = list; }

    // Files, through the codecs (FileFormat codes). GetFileInfo reads only the headers.
    // Loading replaces the current picture (no region); bits per pixel 0 keeps the file's,
    // 1, 8, 24 or 32 converts. One page is loaded: `pages` 0 or 1. Saves replace the file
    // atomically and write the whole picture. JPEG quality factors run from 2 (best) to 255
    // (smallest file), 0 and 1 meaning best, mapped linearly onto the encoder's 100 to 1.
    void GetFileInfo(const QString& path, int page, int flags);
    int InfoFormat() const { return info_.format; }
    int InfoTotalPages() const { return info_.totalPages; }
    int InfoLayers() const { return info_.layers; }
    int InfoWidth() const { return info_.width; }
    int InfoHeight() const { return info_.height; }
    int InfoBits() const { return info_.bitsPerPixel; }
    void Load(const QString& path, int bitsPerPixel, int page, int pages);
    void LoadBuffer(QByteArrayView data, int bitsPerPixel, int page, int pages);
    // A picture decoded elsewhere, taken as Load takes a file's, so that a file already
    // decoded to check it is not decoded a second time.
    void LoadDecoded(QImage image, int bitsPerPixel);
    // One layer of a layered picture, in its own size with its alpha; LayerLeft and
    // LayerTop give its place in the whole picture.
    void LoadLayer(const QString& path, int bitsPerPixel, int layer);
    int LayerLeft() const { return layerOffset_.x(); }
    int LayerTop() const { return layerOffset_.y(); }
    // Formats FILE_JPEG (24 bits), FILE_BMP (24 or 32 bits) and FILE_CCITT_GROUP4 (1 bit);
    // flags SAVE_OVERWRITE (0).
    void Save(const QString& path, int format, int bitsPerPixel, int quality, int flags) const;
    QByteArray SaveMemory(int format, int bitsPerPixel, int quality) const;

    // Regions of the current picture, in picture coordinates.
    bool HasRgn() const { return Bitmap().hasRegion(); }
    bool IsPtInRgn(int x, int y) const;
    void FreeRgn();
    RgnHandle GetRgnHandle() const;
    void SetRgnHandle(const RgnHandle& handle, int dx, int dy, int mode);
    void DeleteRgnHandle(RgnHandle& handle) const { handle = RgnHandle(); }
    void SetRgnRect(int left, int top, int width, int height, int mode);
    void SetRgnRoundRect(int left, int top, int width, int height, int ellipseWidth, int ellipseHeight, int mode);
    void SetRgnEllipse(int left, int top, int width, int height, int mode);
    void SetRgnColor(TColor colour, int mode);
    void SetRgnMagicWand(int x, int y, int tolerance, int mode);

    int PolygonSize() const { return int(polygon_.size()); }
    void SetPolygonSize(int size);
    int PolygonX(int i) const { return point(i).x(); }
    int PolygonY(int i) const { return point(i).y(); }
    void SetPolygonX(int i, int x) { point(i).setX(x); }
    void SetPolygonY(int i, int y) { point(i).setY(y); }
    void SetRgnPolygon(int fillMode, int mode);

    // Interactive marking: the shape a drag draws. MarkRgn takes the finished drag's points
    // in picture coordinates: the rectangle, rounded rectangle (corner ellipses a quarter of
    // its width and height) and ellipse span the first and the last point inclusively; the
    // free-hand shape is the closed path through all points (winding fill). Nothing happens
    // while the marking mode is RGNMARK_NONE.
    int RgnMarkingMode() const { return markingMode_; }
    void SetRgnMarkingMode(int mode);
    void MarkRgn(std::span<const QPoint> drag, int mode);

    // Pixel operations (see PixelOps.h).
    void Fill(TColor colour);
    void Combine(int left, int top, int width, int height, const Picture& source, int sourceLeft, int sourceTop,
                 int flags);
    void GrayscaleExt(int redFactor, int greenFactor, int blueFactor);
    void Intensity(int value);
    void Contrast(int value);
    Picture BitmapAlpha() const;
    void Size(int width, int height, int flags);
    void FeatherAlphaBlend(int left, int top, int width, int height, const Picture& source, int sourceLeft,
                           int sourceTop, const Picture& mask);
    void ColorRes(int bitsPerPixel, int palette, int dither, int colours);

    // Drawing into the picture (limited to the region like the pixel operations). Texts are
    // drawn in black with the control's font, the top-left corner of the text at (x, y).
    int FontSize() const { return font_.pointSize(); }
    void SetFontSize(int points);
    void DrawTextOut(int x, int y, const QString& text);
    double DrawTextWidth(const QString& text) const;
    double DrawTextHeight(const QString& text) const;
    int DrawPenStyle() const { return penStyle_; }
    void SetDrawPenStyle(int style);
    int DrawPenWidth() const { return penWidth_; }
    void SetDrawPenWidth(int width);
    TColor DrawPenColor() const { return penColour_; }
    void SetDrawPenColor(TColor colour) { penColour_ = colour; }
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode);
    TColor DrawFillColor() const { return fillColour_; }
    void SetDrawFillColor(TColor colour) { fillColour_ = colour; }
    int DrawFillStyle() const { return fillStyle_; }
    void SetDrawFillStyle(int style);
    void DrawRectangle(int left, int top, int width, int height);

private:
    Picture& current();
    QPoint& point(int i);
    const QPoint& point(int i) const;
    void combineRgn(Region given, int mode, bool fromUser);
    void rgnChanged();
    template <class Draw> void draw(Draw paint);

    struct Info {
        int format = 0, totalPages = 0, layers = 0, width = 0, height = 0, bitsPerPixel = 0;
    };
    void loaded(QImage image, int bitsPerPixel);

    zv::imaging::BitmapList list_;
    Info info_;
    QPoint layerOffset_;
    std::vector<QPoint> polygon_;
    int markingMode_ = RGNMARK_NONE;
    QFont font_;
    int penStyle_ = DRAWPENSTYLE_SOLID;
    int penWidth_ = 1;
    TColor penColour_ = 0;
    int drawMode_ = DRAWMODE_COPY_PEN;
    TColor fillColour_ = 0xffffff;
    int fillStyle_ = DRAWFILLSTYLE_SOLID;
};

} // namespace zv::imaging
