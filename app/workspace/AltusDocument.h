#pragma once
// The pixels of the Altus work: the photo as loaded, its grey copy, and the painted picture
// that the view shows. This is the one place that writes the shown picture's pixels for the
// surfaces; every edit returns the rectangle of the shown picture it changed, which the
// caller hands to the view (View::invalidateBitmapRect) so that only that part is reduced
// and repainted again.
//
// The controls are the work area's: `shown` is the view's imaging control, `photoList` holds
// item 0 the photo as loaded and item 1 its grey copy, `undoImage` the surface picture that
// undoing a decolour step restores.
//
// How the shown picture is kept. It is painted into a buffer that the shown control alone
// holds (a second holder would make the first write copy the whole photo), and each render
// writes each pixel it changes once: outside every surface the photo's pixel, inside the
// topmost surface covering it that surface's colour multiplied over its grey picture. The
// document remembers what it drew (each surface's picture, area and colour), so a render
// after one surface changed rewrites only that surface's area; anything else that writes or
// replaces the shown picture is noticed and answered with a full render.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/ImagingControl.h"

#include <QRect>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace zv::app {

class AltusDocument {
public:
    AltusDocument(zv::imaging::ImagingControl& shown, zv::imaging::ImagingControl& photoList,
                  zv::imaging::ImagingControl& undoImage);
    AltusDocument(const AltusDocument&) = delete;
    AltusDocument& operator=(const AltusDocument&) = delete;

    // Loads the photo (one page) into the shown control and makes the photo list hold
    // exactly two items, whatever it held before: the photo and its grey copy, the grey copy
    // current. A file that cannot be decoded raises the codecs' error and changes nothing.
    void LoadPhoto(const QString& path);
    // The same for a photo whose file has been decoded already.
    void LoadPhoto(QImage decoded);
    bool HasPhoto() const;
    const zv::imaging::Picture& Photo() const; // item 0
    const zv::imaging::Picture& Grey() const;  // item 1

    // The render: Begin drops the shown picture's region, RenderSurface takes the surfaces of
    // the list from the first to the last (later ones are drawn over earlier ones), End draws
    // them and returns the changed rectangle. A surface outside a Begin and End is drawn at
    // once, as ApplySurface does. Without a shown picture nothing is drawn.
    void BeginRender();
    QRect RenderSurface(const TSurfaceInfo& surface);
    QRect EndRender();

    // Draws one surface over the shown picture now; the shown picture's region stays.
    QRect ApplySurface(const TSurfaceInfo& surface);

    // Gives back the photo's own pixels inside the surface's area, then draws the remaining
    // surfaces (in list order, without the deleted one) again there, so that an overlap keeps
    // the colour of the surface that lies over it. The shown picture's region stays.
    QRect DeleteSurface(const TSurfaceInfo& surface, std::span<const TSurfaceInfo* const> remaining);

    // A new surface record named `name` from the shown picture's region: its picture is the
    // grey copy, stored for the region's bounding box only, with the region. Without a region
    // the record has none (and its picture is the whole grey copy).
    std::unique_ptr<TSurfaceInfo> NewSurface(const QString& name) const;

    // Undo of a decolour step: Keep stores the surface's picture before the step, Restore
    // puts it back into the surface (false, and nothing changed, when nothing is kept).
    void KeepForUndo(const TSurfaceInfo& surface);
    bool RestoreFromUndo(TSurfaceInfo& surface) const;

    // Empties the shown control, the photo list and the undo picture.
    void Clear();

private:
    // One surface as drawn, by what decides its pixels, so that equal layers draw equal
    // pixels: its grey picture (by the pixels' cache key, which changes with every write),
    // its area and its colour. `shade` points at the surface's picture while it is drawn.
    struct Layer {
        const zv::imaging::Picture* shade = nullptr;
        qint64 shadeKey = 0;
        QRect shadeStored;
        std::shared_ptr<const zv::imaging::Region> area;
        zv::imaging::TColor colour = 0;
        bool operator==(const Layer& o) const
        {
            return shadeKey == o.shadeKey && shadeStored == o.shadeStored && area == o.area && colour == o.colour;
        }
    };
    // Nothing to draw (no picture) gives a layer without an area.
    void PhotoLoaded();
    Layer LayerOf(const TSurfaceInfo& surface) const;
    std::vector<Layer> LayersOf(std::span<const TSurfaceInfo* const> surfaces) const;
    // Writes the photo with `layers` over it inside `dirty`, each pixel once.
    void Draw(const zv::imaging::Region& dirty, const std::vector<Layer>& layers);
    // Whether the shown pixels are still those the document last wrote.
    bool Tracked() const;
    void Written();

    zv::imaging::ImagingControl& shown_;
    zv::imaging::ImagingControl& photoList_;
    zv::imaging::ImagingControl& undoImage_;

    // The shown picture is the photo with drawn_ over it, except maybe inside stale_; true
    // only while the shown pixels carry shownKey_.
    bool known_ = false;
    qint64 shownKey_ = 0;
    std::vector<Layer> drawn_;
    zv::imaging::Region stale_;

    bool rendering_ = false;
    std::vector<Layer> pending_;
};

} // namespace zv::app
