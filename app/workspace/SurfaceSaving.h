#pragma once
// What the save-surface and decolour dialogs do to pictures and records, free of widgets.
//
// The previews are the colour photo with a marked area shown decoloured; they carry the
// area that the sliders may change as their region. The dialogs adjust a preview with
// DecoloredPicture and hand the result to SaveAsNewSurface or SaveOverSurface, which copy
// its pixels into the record inside the record's own area.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/Picture.h"
#include "platform/ui/Exception.h"

#include <QString>

namespace zv::app {

// The sliders' range; 0 leaves every pixel as it is.
inline constexpr int MinDecolorLevel = -1000;
inline constexpr int MaxDecolorLevel = 1000;

// The input lightened or darkened, then made more or less contrasty, always in this order
// and only inside the input's region. Every step of a slider starts again from the
// unchanged input, so steps never add up.
zv::imaging::Picture DecoloredPicture(const zv::imaging::Picture& input, int intensity, int contrast);

// The new-surface page: the photo with the record's area decoloured (its picture), the
// record's area as the region.
zv::imaging::Picture NewSurfacePreview(const zv::imaging::Picture& photo, const TSurfaceInfo& record);

// The page that updates the current surface: the photo, the current surface's own pixels
// where the marked area overlaps it, freshly decoloured pixels in the marked area's new
// parts, which are the region.
zv::imaging::Picture ExistingSurfacePreview(const zv::imaging::Picture& photo, const TSurfaceInfo& record,
                                            const TSurfaceInfo& current);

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
