#pragma once
// What the save-surface and decolour dialogs do to pictures and records, free of widgets.
//
// A dialog's preview is the colour photo (or the painted picture) with an area shown
// decoloured, the area that the sliders may change being the area picture's region. The
// preview is never made at the photo's size: the area picture is stored for its box only and
// shares its pixels with the surfaces, the photo is shared as it is, and what the dialog
// shows is a reduced copy (PreviewPicture). The dialogs adjust the area with
// DecoloredPicture and hand it to SaveAsNewSurface or SaveOverSurface, which copy its pixels
// into the record inside the record's own area. So a dialog costs its area and a screenful,
// not the photo.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/Picture.h"
#include "platform/ui/Exception.h"

#include <QSize>
#include <QString>

#include <memory>

namespace zv::app {

// The sliders' range; 0 leaves every pixel as it is.
inline constexpr int MinDecolorLevel = -1000;
inline constexpr int MaxDecolorLevel = 1000;

// What a decolour dialog shows and adjusts: `backdrop` with `area`'s pixels inside `shows`
// (inside `area`'s stored part when `shows` is null). The sliders change `area`'s pixels
// inside `area`'s region. A picture on its own is its own backdrop and shows itself.
struct DecolourInput {
    DecolourInput() = default;
    DecolourInput(const zv::imaging::Picture& picture) : area(picture), backdrop(picture) {}

    bool isNull() const { return area.isNull() || backdrop.isNull(); }

    zv::imaging::Picture area;
    zv::imaging::Picture backdrop; // of the area's size; only read
    std::shared_ptr<const zv::imaging::Region> shows;
};

// The input lightened or darkened, then made more or less contrasty, always in this order
// and only inside the input's region. Every step of a slider starts again from the
// unchanged input, so steps never add up. The result is stored where the input is.
zv::imaging::Picture DecoloredPicture(const zv::imaging::Picture& input, int intensity, int contrast);

// A surface's area decoloured (its picture) over `backdrop`, the area as the region: the
// new-surface page over the photo, the decolour dialog over the painted picture.
DecolourInput SurfacePreview(const zv::imaging::Picture& backdrop, const TSurfaceInfo& record);

// The page that updates the current surface: the photo, the current surface's own pixels
// where the marked area overlaps it, freshly decoloured pixels in the marked area's new
// parts, which are the region. The area is stored for the record's box.
DecolourInput ExistingSurfacePreview(const zv::imaging::Picture& photo, const TSurfaceInfo& record,
                                     const TSurfaceInfo& current);

// A preview on screen never needs more pixels than this, nor more than a screen of `bound`
// (device pixels) shows of the picture fitted into it.
inline constexpr qint64 MaxPreviewPixels = qint64(1) << 22;

// How many times a picture of `size` is halved for a preview that fills `bound`: the most
// for which the reduced picture still covers the fitted picture, and at least enough to
// stay within MaxPreviewPixels.
int PreviewHalvings(QSize size, QSize bound);

// The preview reduced `halvings` times (each pixel the mean of 2 x 2, as the view's own
// reductions), in 32 bits, with the area's region reduced alike (a pixel is inside when
// the middle of its block is). Only the backdrop is reduced as a whole; the area's part is
// composed at full size within its box first.
zv::imaging::Picture PreviewPicture(const DecolourInput& input, int halvings);

// A slider step on a preview shown by `preview`: inside its picture's region the pixels of
// `unchanged` (the preview before any step, stored at least for the region's box),
// adjusted as DecoloredPicture adjusts them. Written in place: nothing else may hold the
// preview's pixels.
void AdjustPreview(zv::imaging::ImagingControl& preview, const zv::imaging::Picture& unchanged, int intensity,
                   int contrast);

// A surface name the dialog refuses; the message says why.
class SurfaceNameError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

// The name to store: the text without blanks and control characters at either end.
// Raises SurfaceNameError when nothing is left, or when the surface file's 255-byte
// Windows-1253 field cannot hold the name as it stands (it is never cut nor changed).
QString AcceptedSurfaceName(const QString& text);

// Saving on the new page: the adjusted preview's pixels inside the record's area, and the name.
void SaveAsNewSurface(TSurfaceInfo& record, const zv::imaging::Picture& adjusted, const QString& name);

// Saving over the current surface: the adjusted preview's pixels inside the record's area
// (the current surface's where they overlap, the adjusted ones elsewhere), and the current
// surface's name, applied flag, colour and colour name, so it renders as before.
void SaveOverSurface(TSurfaceInfo& record, const zv::imaging::Picture& adjusted, const TSurfaceInfo& current);

} // namespace zv::app
