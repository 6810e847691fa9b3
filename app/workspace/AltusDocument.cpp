/*
 * Shows a photo with coloured surfaces painted over it, and redraws only the pixels that can have
 * changed. A load stores the photo and a grey copy in a list; each surface's picture is later made
 * from the grey copy and then tinted. A render runs as BeginRender, then RenderSurface once for
 * each surface, then EndRender, which compares the new layer list with the last drawn one (drawn_)
 * and with the stale_ pixels. ApplySurface and DeleteSurface write between renders and keep that
 * tracking right. When the shown picture has been changed elsewhere, known_ and shownKey_ make the
 * next render draw everything.
 */
#include "app/workspace/AltusDocument.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PixelOps.h"

#include <algorithm>

namespace zv::app {

using namespace zv::imaging;

namespace {

// Keeps the low 24 bits of a surface colour, and is the colour used for a surface that is not
// applied.
constexpr TColor White = 0xFFFFFF;

// Keeps the shown picture's region through a write and puts it back afterwards: the writes
// must land in a picture without a region, or they would be limited to the selection.
class RegionSet {
public:
    // Takes the current region handle before freeing it, so the destructor can set it again.
    explicit RegionSet(ImagingControl& control) : control_(control), kept_(control.GetRgnHandle())
    {
        control_.FreeRgn();
    }
    ~RegionSet()
    {
        // Restores nothing if there was no region, or if the write left the control without a
        // bitmap.
        if (kept_ && control_.HasBitmap())
            control_.SetRgnHandle(kept_, 0, 0, L_RGN_SET);
    }
    RegionSet(const RegionSet&) = delete;
    RegionSet& operator=(const RegionSet&) = delete;

private:
    ImagingControl& control_;
    RgnHandle kept_;
};

// Draw reuses the shown buffer for a full render only when it has one of these formats.
bool Is32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

} // namespace

AltusDocument::AltusDocument(ImagingControl& shown, ImagingControl& photoList, ImagingControl& undoImage)
    : shown_(shown), photoList_(photoList), undoImage_(undoImage)
{
}

void AltusDocument::LoadPhoto(const QString& path)
{
    shown_.Load(path, 0, 0, 1);
    PhotoLoaded();
}

void AltusDocument::LoadPhoto(QImage decoded)
{
    shown_.LoadDecoded(std::move(decoded), 0);
    PhotoLoaded();
}

// The list gets two copies of the loaded bitmap: Photo() reads index 0 and Grey() reads index 1,
// which is selected before the greyscale call. With no layers drawn and nothing stale, the next
// tracked render repaints only the new layers' areas.
void AltusDocument::PhotoLoaded()
{
    photoList_.DeleteBitmapListItems(0, photoList_.BitmapListCount());
    photoList_.InsertBitmapListItem(-1, shown_.Bitmap());
    photoList_.InsertBitmapListItem(-1, shown_.Bitmap());
    photoList_.SetBitmapListIndex(1);
    photoList_.GrayscaleExt(333, 333, 333);
    known_ = true;
    drawn_.clear();
    stale_ = Region();
    rendering_ = false;
    pending_.clear();
    Written();
}

// Both Photo() and Grey() index into the list, so both items must exist.
bool AltusDocument::HasPhoto() const
{
    return photoList_.BitmapListCount() >= 2;
}

const Picture& AltusDocument::Photo() const
{
    return photoList_.BitmapList().at(0);
}

const Picture& AltusDocument::Grey() const
{
    return photoList_.BitmapList().at(1);
}

// A null surface picture yields a layer with no area, and every caller skips such a layer. Stored
// layer lists clear shade, so key and stored rect are what remain to identify the picture.
AltusDocument::Layer AltusDocument::LayerOf(const TSurfaceInfo& surface) const
{
    Layer layer;
    const Picture& picture = surface.ImageControl.Bitmap();
    if (picture.isNull())
        return layer;
    layer.shade = &picture;
    layer.shadeKey = picture.pixels().cacheKey();
    layer.shadeStored = picture.storedRect();
    // A picture without a region is drawn whole, as the kit's copy of it would be.
    layer.area =
        picture.hasRegion() ? picture.sharedRegion() : std::make_shared<const Region>(Region::fromRect(picture.rect()));
    layer.colour = surface.Applied ? surface.Color & White : White;
    return layer;
}

// Null entries are skipped, so a result index may not match its span index.
std::vector<AltusDocument::Layer> AltusDocument::LayersOf(std::span<const TSurfaceInfo* const> surfaces) const
{
    std::vector<Layer> layers;
    layers.reserve(surfaces.size());
    for (const TSurfaceInfo* s : surfaces)
        if (s)
            layers.push_back(LayerOf(*s));
    return layers;
}

// True only while the shown pixels are the ones this class last wrote: same size as the photo and
// the key that Written recorded.
bool AltusDocument::Tracked() const
{
    return known_ && shown_.HasBitmap() && HasPhoto() && shown_.Bitmap().size() == Photo().size()
           && shown_.Bitmap().pixels().cacheKey() == shownKey_;
}

void AltusDocument::Written()
{
    if (shown_.HasBitmap())
        shownKey_ = shown_.Bitmap().pixels().cacheKey();
}

namespace {

// The pixels whose topmost layer may differ between two layer lists: the areas of the layers
// that differ at the same place in the lists, or have no counterpart.
template <class Layer> Region Changed(const std::vector<Layer>& before, const std::vector<Layer>& after)
{
    Region changed;
    // Example: before [A,B] and after [A,C,D] gives nothing at 0, B|C at 1 and D at 2 (no
    // counterpart).
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Layer* a = i < before.size() ? &before[i] : nullptr;
        const Layer* b = i < after.size() ? &after[i] : nullptr;
        if (a && b && *a == *b)
            continue;
        for (const Layer* l : {a, b})
            if (l && l->area)
                changed = changed | *l->area;
    }
    return changed;
}

} // namespace

void AltusDocument::Draw(const Region& dirty, const std::vector<Layer>& layers)
{
    if (dirty.isEmpty())
        return;
    const Picture& photo = Photo();
    const QRect whole = photo.rect();
    const Picture& current = shown_.Bitmap();
    // A full render into pixels that another picture shares (the photo itself after a load)
    // goes into a new buffer, since every pixel is written anyway: writing the shared one
    // would first copy the whole photo.
    const bool everything = dirty.bounds() == whole && dirty.area() == qint64(whole.width()) * whole.height();
    if (everything && (!current.pixels().isDetached() || current.storedRect() != whole || !Is32(current.format())))
        shown_.SetBitmap(Picture(NewPixels(
            whole.size(), photo.format() == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB32)));

    // Each pixel gets its topmost layer: the part of a layer is its area less every layer above it.
    std::vector<Region> parts(layers.size());
    Region above;
    // Walks from the top layer down. If B (index 1) overlaps A (index 0), B keeps all of its dirty
    // area and A keeps only what B does not cover.
    for (std::size_t k = layers.size(); k-- > 0;) {
        if (!layers[k].area)
            continue;
        parts[k] = (*layers[k].area & dirty) - above;
        above = above | *layers[k].area;
    }
    // Dirty pixels that no layer covers get the plain photo, limited to them through the source's
    // region.
    Region bare = dirty - above;
    if (!bare.isEmpty()) {
        Picture source = photo;
        source.setRegion(std::move(bare));
        shown_.Combine(0, 0, whole.width(), whole.height(), source, 0, 0, CombineCopy);
    }
    // The parts do not overlap, so the order of these writes does not change the result.
    for (std::size_t k = 0; k < layers.size(); ++k) {
        if (parts[k].isEmpty())
            continue;
        const Picture painted =
            ShadedColour(*layers[k].shade, std::make_shared<const Region>(std::move(parts[k])), layers[k].colour);
        shown_.Combine(0, 0, whole.width(), whole.height(), painted, 0, 0, CombineCopy);
    }
}

// Any queued layers from an earlier render that was never ended are dropped.
void AltusDocument::BeginRender()
{
    rendering_ = true;
    pending_.clear();
    if (shown_.BitmapListCount() > 0)
        shown_.SetBitmapListIndex(0);
    shown_.FreeRgn();
}

// Between renders a surface is drawn at once; during a render it is only queued, and EndRender
// returns the rectangle to repaint.
QRect AltusDocument::RenderSurface(const TSurfaceInfo& surface)
{
    if (!rendering_)
        return ApplySurface(surface);
    pending_.push_back(LayerOf(surface));
    return QRect();
}

QRect AltusDocument::EndRender()
{
    if (!rendering_)
        return QRect();
    rendering_ = false;
    std::vector<Layer> layers = std::move(pending_);
    pending_.clear();
    if (!shown_.HasBitmap() || !HasPhoto())
        return QRect();
    const QRect whole = Photo().rect();
    // An untracked picture is redrawn whole; otherwise only stale pixels and the areas of changed
    // layers are redrawn.
    const Region dirty = Tracked() ? (stale_ | Changed(drawn_, layers)).intersected(whole) : Region::fromRect(whole);
    Draw(dirty, layers);
    // The stored list keeps no pointer into the surfaces' pictures.
    for (Layer& l : layers)
        l.shade = nullptr;
    drawn_ = std::move(layers);
    stale_ = Region();
    known_ = true;
    Written();
    return dirty.bounds();
}

QRect AltusDocument::ApplySurface(const TSurfaceInfo& surface)
{
    const Layer layer = LayerOf(surface);
    if (!layer.area || !shown_.HasBitmap() || !HasPhoto())
        return QRect();
    const Region area = layer.area->intersected(Photo().rect());
    // Read before Draw, because Draw changes the pixels that Tracked checks.
    const bool tracked = Tracked();
    {
        const RegionSet keep(shown_);
        Draw(area, {layer});
    }
    if (tracked) {
        // The shown picture now differs from drawn_ inside this area, so the next render must
        // redraw it.
        stale_ = stale_ | area;
        Written();
    } else {
        // The pixels no longer match any known list, so the next render draws everything.
        known_ = false;
    }
    return area.bounds();
}

// Redraws the removed surface's area from the remaining layers only.
QRect AltusDocument::DeleteSurface(const TSurfaceInfo& surface, std::span<const TSurfaceInfo* const> remaining)
{
    const Layer gone = LayerOf(surface);
    if (!gone.area || !shown_.HasBitmap() || !HasPhoto())
        return QRect();
    const Region area = gone.area->intersected(Photo().rect());
    std::vector<Layer> layers = LayersOf(remaining);
    const bool tracked = Tracked();
    {
        const RegionSet keep(shown_);
        Draw(area, layers);
    }
    for (Layer& l : layers)
        l.shade = nullptr;
    if (tracked) {
        // Taking a layer out changes nothing outside its area; any other difference between
        // what was drawn and what remains is left for the next render.
        std::vector<Layer> without = drawn_;
        const auto it = std::find(without.begin(), without.end(), gone);
        if (it != without.end())
            without.erase(it);
        // Example: if drawn_ was [A,B,C] and C is removed, leaving [A,B], the lists match and the
        // area is no longer stale; otherwise the changed layers' areas are added, minus the area
        // just redrawn.
        stale_ = without == layers ? stale_ - area : (stale_ | Changed(drawn_, layers)) - area;
        drawn_ = std::move(layers);
        Written();
    } else {
        known_ = false;
    }
    return area.bounds();
}

// The new surface shares the shown picture's current region. Without a region it gets the whole
// grey copy; with one, the copy is cropped to the region's bounds.
std::unique_ptr<TSurfaceInfo> AltusDocument::NewSurface(const QString& name) const
{
    if (!HasPhoto())
        throw ImagingError("No picture");
    auto surface = std::make_unique<TSurfaceInfo>();
    surface->Name = name;
    surface->Region = shown_.GetRgnHandle();
    surface->ImageControl.SetBitmap(Grey());
    if (surface->Region) {
        surface->ImageControl.SetRgnHandle(surface->Region, 0, 0, L_RGN_SET);
        surface->ImageControl.CropToRgnBounds();
    }
    return surface;
}

// The list is emptied first, so it holds at most the last kept picture; a surface without a bitmap
// leaves it empty.
void AltusDocument::KeepForUndo(const TSurfaceInfo& surface)
{
    undoImage_.DeleteBitmapListItems(0, undoImage_.BitmapListCount());
    if (surface.ImageControl.HasBitmap())
        undoImage_.InsertBitmapListItem(-1, surface.ImageControl.Bitmap());
}

bool AltusDocument::RestoreFromUndo(TSurfaceInfo& surface) const
{
    if (!undoImage_.HasBitmap())
        return false;
    surface.ImageControl.SetBitmap(undoImage_.Bitmap());
    return true;
}

// Empties all three controls and resets render tracking, so the document holds no photo until the
// next load.
void AltusDocument::Clear()
{
    for (ImagingControl* c : {&shown_, &photoList_, &undoImage_})
        c->DeleteBitmapListItems(0, c->BitmapListCount());
    known_ = false;
    drawn_.clear();
    stale_ = Region();
    rendering_ = false;
    pending_.clear();
}

} // namespace zv::app
