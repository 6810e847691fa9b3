#pragma once
// The Nuvo sample rooms: a layered picture whose layer 0 is the room and whose further
// layers are its paintable parts, each a smaller picture placed in the room whose alpha
// marks the part. A room is read whole and checked before the work area switches to it;
// then the mouse outlines the part under it and a click paints that part with a colour
// multiplied over the room as loaded, so its shading stays.

#include "app/data/ColorInfo.h"
#include "platform/imaging/Constants.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/Picture.h"

#include <QByteArrayView>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace zv::app {

// The archive entry of a room type (3 bathroom ... 9 exterior) and style (1 to 5): its
// word followed directly by the style digit, "living room3". Empty for anything else.
QString SampleRoomEntryName(int roomType, int style);

// A loaded room: item 0 the room as loaded, item g (g >= 1) the mask of layer g.
class SampleRoom {
public:
    // Layers of a file, the room's own included; a file with more is refused unread.
    static constexpr int MaxLayers = 256;
    // What the masks of one room may hold together: their pixels and their regions.
    static constexpr qint64 MaxMaskBytes = qint64(256) << 20;

    // Reads the room file at path through the codecs' layered-picture reader. A file
    // without layers gives the room alone. Raises the codecs' or the kit's error for a file
    // that cannot be read, holds too many layers or masks larger than maxMaskBytes.
    static SampleRoom Load(const QString& path, qint64 maxMaskBytes = MaxMaskBytes);
    // The same from the file's bytes.
    static SampleRoom FromData(QByteArrayView file, qint64 maxMaskBytes = MaxMaskBytes);

    // The room and its masks, as the work area's layer list holds them.
    const zv::imaging::BitmapList& LayerList() const { return layers_; }
    int LayerCount() const { return layers_.count(); }
    const zv::imaging::Picture& Room() const { return layers_.at(0); }
    // The room-size mask of layer g: it stores only the layer's box inside the room, and its
    // region is the layer's paintable part (empty for a layer with nothing visible).
    const zv::imaging::Picture& Mask(int g) const { return layers_.at(g); }

    // The lowest-numbered layer whose part holds the picture point, or 0 for none.
    int LayerAt(QPoint point) const { return LayerAt(layers_, point); }
    static int LayerAt(const zv::imaging::BitmapList& layers, QPoint point);

    // Paints layer g (1 or more) into the current picture of shown, of the room's size: inside
    // the layer's part each channel becomes the room's as loaded times the colour's / 255;
    // nothing else changes, whatever region shown carries, and that region stays. Returns
    // the rectangle that may have changed.
    static QRect Paint(const zv::imaging::BitmapList& layers, zv::imaging::ImagingControl& shown, int g,
                       zv::imaging::TColor colour);

private:
    zv::imaging::BitmapList layers_;
};

// What the mouse shows over the room.
struct SampleRoomHover {
    int layer = 0;                 // 0: none
    zv::imaging::RgnHandle region; // a copy of the layer's part, to outline
};

// The Nuvo work, over the work area's own fields: its layer list (item 0 the room as loaded,
// item g the mask of layer g, the current item the layer found by the last hover), the
// colour applied to each layer and whether a paintable layer is under the mouse. Free of
// widgets: the work area feeds it picture points and clicks and shows what it answers.
class NuvoWork {
public:
    NuvoWork(zv::imaging::ImagingControl& layerList, TqbtColorInfo& layerColors, bool& layerUnderMouse)
        : layerList_(layerList), layerColors_(layerColors), underMouse_(layerUnderMouse)
    {
    }

    // Takes a loaded room: every layer unpainted ({empty, clUnpainted}), nothing under the
    // mouse. Entry 0 of the colours, the room, is never painted.
    void SetRoom(const SampleRoom& room);
    void Clear();
    bool HasRoom() const { return layerList_.BitmapListCount() > 0; }
    // The layer found by the last hover, 0 for none.
    int HoveredLayer() const { return underMouse_ ? layerList_.BitmapListIndex() : 0; }

    // The mouse at a picture point (in picture pixels, fractions rounded down). Without a
    // chosen colour nothing is outlined.
    SampleRoomHover Hover(QPointF point, bool colourSelected);
    // Paints the layer found by the last hover into shown; the layer's colour is recorded
    // only once the paint has succeeded. Returns the changed rectangle, or nothing when no
    // layer is under the mouse or no colour is chosen.
    std::optional<QRect> Click(zv::imaging::ImagingControl& shown, bool colourSelected, TColorValue colour,
                               const QString& colourName);

private:
    zv::imaging::ImagingControl& layerList_;
    TqbtColorInfo& layerColors_;
    bool& underMouse_;
};

} // namespace zv::app
