/*
 * Prepares decolour previews of surfaces and saves the adjusted result into surface records.
 * SurfacePreview and ExistingSurfacePreview gather an area picture, a backdrop and the region to
 * show. PreviewHalvings picks a reduction for a display bound and pixel cap, and PreviewPicture
 * composes the area over the backdrop at that reduction, carrying a reduced region. AdjustPreview
 * restarts from an unchanged picture each time, so repeated adjustments do not compound. The save
 * functions copy the adjusted picture into a record inside its region; AcceptedSurfaceName trims
 * and checks names.
 */
#include "app/workspace/SurfaceSaving.h"

#include "app/i18n/uResStrings.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/Pyramid.h"

#include <algorithm>
#include <cmath>

namespace zv::app {

using namespace zv::imaging;

namespace {

int level(int value)
{
    return std::clamp(value, MinDecolorLevel, MaxDecolorLevel);
}

// Copies source into the control's picture over the picture's whole size: inside the
// control's region only.
void combineInto(ImagingControl& control, const Picture& source)
{
    control.Combine(0, 0, control.BitmapWidth(), control.BitmapHeight(), source, 0, 0, CombineCopy);
}

// a / b rounded up, for any sign of a and b > 0.
int ceilDiv(int a, int b)
{
    // Rounds toward plus infinity for either sign: ceilDiv(7, 2) is 4, and ceilDiv(-3, 2) is -(3 /
    // 2) = -1.
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

// The region reduced `halvings` times: a reduced pixel is inside when the middle pixel of
// its block is.
Region reducedRegion(const Region& region, int halvings)
{
    if (halvings == 0 || region.isEmpty())
        return region;
    // With 2 halvings, block 4 and middle 2: reduced row y samples full row 4y + 2, and the span
    // [5, 11) gives reduced pixels [1, 3), whose middles 6 and 10 are inside.
    const int block = 1 << halvings, middle = block / 2;
    RegionBuilder reduced;
    for (int y = ceilDiv(region.top() - middle, block); y * block + middle < region.bottom(); ++y)
        for (const Span& s : region.row(y * block + middle))
            reduced.add(y, ceilDiv(s.x0 - middle, block), ceilDiv(s.x1 - middle, block));
    return reduced.finish();
}

bool isBlank(QChar c)
{
    // Blank means an ASCII control or space, any Unicode space, or any other control character.
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

Picture DecoloredPicture(const Picture& input, int intensity, int contrast)
{
    // Works on a copy, intensity first and then contrast, each clamped to the decolour levels.
    ImagingControl work;
    work.SetBitmap(input);
    work.Intensity(level(intensity));
    work.Contrast(level(contrast));
    return work.Bitmap();
}

DecolourInput SurfacePreview(const Picture& backdrop, const TSurfaceInfo& record)
{
    ImagingControl area;
    area.SetBitmap(record.ImageControl.Bitmap());
    area.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    DecolourInput input;
    input.area = area.Bitmap();
    input.backdrop = backdrop;
    input.shows = input.area.sharedRegion();
    return input;
}

DecolourInput ExistingSurfacePreview(const Picture& photo, const TSurfaceInfo& record, const TSurfaceInfo& current)
{
    ImagingControl area;
    area.SetBitmap(record.ImageControl.Bitmap());
    area.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    DecolourInput input;
    // The shown region is the record's own, taken before the region below replaces it.
    input.shows = area.Bitmap().sharedRegion();
    // Where the record and the current surface overlap, the area takes the current surface's
    // pixels.
    area.SetRgnHandle(current.Region, 0, 0, L_RGN_AND);
    combineInto(area, current.ImageControl.Bitmap());
    area.FreeRgn();
    // The area's region ends as the current surface's combined with the record's by
    // L_RGN_ANDNOTBITMAP; PreviewPicture reduces that region, not shows, into the preview's
    // region.
    area.SetRgnHandle(current.Region, 0, 0, L_RGN_SET);
    area.SetRgnHandle(record.Region, 0, 0, L_RGN_ANDNOTBITMAP);
    input.area = area.Bitmap();
    input.backdrop = photo;
    return input;
}

int PreviewHalvings(QSize size, QSize bound)
{
    if (size.isEmpty())
        return 0;
    // An empty bound means no fitting, so only MaxPreviewPixels drives the halvings.
    const double fitted =
        bound.isEmpty() ? 1.0
                        : std::min({1.0, double(bound.width()) / size.width(), double(bound.height()) / size.height()});
    const auto pixels = [&](int halvings) {
        const int block = 1 << halvings;
        return qint64(ceilDiv(size.width(), block)) * ceilDiv(size.height(), block);
    };
    int halvings = 0;
    // For 4000 x 3000 in a 1000 x 1000 bound, fitted is 0.25: halvings 0 and 1 continue because
    // 0.5 and 0.25 reach it, and 2 stops, provided 1000 x 750 is within MaxPreviewPixels. Halving
    // also stops once a block covers the larger side.
    while ((1 << halvings) < std::max(size.width(), size.height())
           && (pixels(halvings) > MaxPreviewPixels || std::ldexp(1.0, -(halvings + 1)) >= fitted))
        ++halvings;
    return halvings;
}

Picture PreviewPicture(const DecolourInput& input, int halvings)
{
    if (input.isNull())
        throw ImagingError("No picture");
    const Picture& area = input.area;
    const QRect whole = input.backdrop.rect();
    // Without a shared region, the area's whole stored rectangle shows; either way, it is clipped
    // to the stored rectangle and the backdrop.
    const Region shows =
        (input.shows ? *input.shows : Region::fromRect(area.storedRect())).intersected(area.storedRect() & whole);
    const auto composed = [&](const QRect& part) {
        Picture p = input.backdrop;
        if (part != whole) {
            p.setRegion(Region::fromRect(part));
            p.cropToRegionBounds();
        }
        p.setRegion(shows.intersected(part));
        Combine(p, part, area, part.topLeft(), CombineCopy);
        p.clearRegion();
        return p;
    };

    Picture preview;
    if (halvings == 0) {
        preview = composed(whole);
    } else {
        preview = Picture(Reduced(input.backdrop.toImage(), halvings));
        // The area's part is composed at full size and reduced band by band, in whole blocks,
        // so that it reduces as the whole would and costs a band, not its box.
        const int block = 1 << halvings;
        const QRect box = shows.bounds();
        // A band is at least one block and 256 rows tall, so each band holds whole blocks.
        const int bandRows = std::max(block, 256);
        // Band edges are aligned to blocks so that every reduced pixel comes from the same block
        // it would in the whole picture; the right edge is clipped to the backdrop.
        const int left = box.left() / block * block;
        const int right = std::min(whole.right(), ceilDiv(box.right() + 1, block) * block - 1);
        for (int top = box.top() / block * block; !box.isEmpty() && top <= box.bottom(); top += bandRows) {
            const QRect band(QPoint(left, top), QPoint(right, std::min(whole.bottom(), top + bandRows - 1)));
            const QImage reduced = Reduced(composed(band).pixels(), halvings);
            const QPoint at(left / block, top / block);
            Combine(preview, QRect(at, reduced.size()), Picture::Part(preview.size(), reduced, at), at, CombineCopy);
        }
    }
    // The preview takes the area's region, reduced the same number of times, or no region when the
    // area has none.
    if (area.hasRegion())
        preview.setRegion(reducedRegion(*area.region(), halvings));
    else
        preview.clearRegion();
    return preview;
}

void AdjustPreview(ImagingControl& preview, const Picture& unchanged, int intensity, int contrast)
{
    preview.Combine(0, 0, preview.BitmapWidth(), preview.BitmapHeight(), unchanged, 0, 0, CombineCopy);
    preview.Intensity(level(intensity));
    preview.Contrast(level(contrast));
}

QString AcceptedSurfaceName(const QString& text)
{
    // Blanks are trimmed from both ends; an all-blank text is refused with the name-required
    // message, and text the file cannot hold is refused with StoredTextProblem's message.
    qsizetype first = 0, end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    const QString name = text.mid(first, end - first);
    if (name.isEmpty())
        throw SurfaceNameError(uResStrings::StrMsgNameSurface.text());
    if (const std::optional<QString> problem = StoredTextProblem(name))
        throw SurfaceNameError(*problem);
    return name;
}

void SaveAsNewSurface(TSurfaceInfo& record, const Picture& adjusted, const QString& name)
{
    // Copies only inside whatever region the record's control currently holds.
    combineInto(record.ImageControl, adjusted);
    record.Name = name;
}

void SaveOverSurface(TSurfaceInfo& record, const Picture& adjusted, const TSurfaceInfo& current)
{
    // The record's own region is set first so that only its part takes the adjusted pixels; name,
    // applied state and colour then come from the current surface.
    record.ImageControl.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    combineInto(record.ImageControl, adjusted);
    record.Name = current.Name;
    record.Applied = current.Applied;
    record.Color = current.Color;
    record.ColorName = current.ColorName;
}

} // namespace zv::app
