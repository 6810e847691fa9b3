/*
 * Loads a layered room file into a list whose item 0 is the room as opaque RGB32 and whose further
 * items are room-size masks that store only each layer's alpha box as grey, with the layer's
 * nonzero-alpha pixels as their region. LayerAt hit-tests those regions. Paint fills a copy of a
 * mask with the colour, multiplies it over the room and copies it into the shown picture inside
 * the mask's part alone. NuvoWork keeps the work area's layer list, per-layer colours and hover
 * flag in step: SetRoom resets them, Hover sets the current item, and Click paints it and then
 * records its colour.
 */
#include "app/workspace/SampleRoom.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Probe.h"

#include <cmath>
#include <cstring>

namespace zv::app {

using zv::imaging::Picture;
using zv::imaging::Region;

namespace {

struct RoomWord {
    int roomType;
    const char* word;
};
// Room types 3 to 9 only; any other type gives no entry name.
constexpr RoomWord RoomWords[] = {
    {3, "bathroom"}, {4, "kitchen"}, {5, "office"}, {6, "kids"}, {7, "living room"}, {8, "bedroom"}, {9, "outside"},
};

// The part of a layer inside the room: its pixels of any alpha but 0.
Region PartOf(const zv::imaging::ImageLayer& layer, const QRect& inRoom)
{
    zv::imaging::RegionBuilder part;
    const QPoint at = layer.offset;
    for (int y = inRoom.top(); y <= inRoom.bottom(); ++y) {
        // The row pointer is shifted back by the layer's offset so that row[x] is indexed by room
        // x: with offset (10, 5), room point (12, 7) reads image column 2 of row 2. Only x inside
        // inRoom, which lies within the image, is read.
        const auto* row = reinterpret_cast<const QRgb*>(layer.image.constScanLine(y - at.y())) - at.x();
        int x = inRoom.left();
        const int end = inRoom.left() + inRoom.width();
        while (x < end) {
            // Skips a transparent run, then takes the following non-transparent run as the
            // half-open span [x0, x); a row ending in transparent pixels adds no empty span.
            while (x < end && qAlpha(row[x]) == 0)
                ++x;
            const int x0 = x;
            while (x < end && qAlpha(row[x]) != 0)
                ++x;
            if (x > x0)
                part.add(y, x0, x);
        }
    }
    return part.finish();
}

// The mask of a layer: a picture of the room's size whose region is the layer's part and
// which stores only the part's box, as the layer's alpha in grey; black elsewhere.
Picture MaskOf(const zv::imaging::ImageLayer& layer, const Picture& room)
{
    // A copy of the room with an empty region, cropped to that empty region, keeps the room's size
    // while storing no pixels.
    Picture mask = room;
    mask.setRegion(Region());
    mask.cropToRegionBounds(); // the room's size, no pixels stored
    if (layer.image.isNull())
        return mask;
    // The layer's rectangle is clipped to the room, so a layer placed wholly outside gives an
    // empty part and a mask with nothing stored.
    const QRect inRoom = QRect(layer.offset, layer.image.size()) & room.rect();
    Region part = inRoom.isEmpty() ? Region() : PartOf(layer, inRoom);
    if (!part.isEmpty()) {
        const QRect box = part.bounds();
        // Only the part's bounding box is stored, a byte a pixel; partial alphas are copied as
        // they are, while the region counts any nonzero alpha.
        QImage alpha = zv::imaging::NewPixels(box.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < box.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(layer.image.constScanLine(box.top() + y - layer.offset.y()))
                              + (box.left() - layer.offset.x());
            uchar* out = alpha.scanLine(y);
            for (int x = 0; x < box.width(); ++x)
                out[x] = uchar(qAlpha(row[x]));
        }
        mask.replacePixels(std::move(alpha), box.topLeft());
    }
    mask.setRegion(std::move(part));
    return mask;
}

// Drops any alpha by converting to RGB32; a null input is a codec error, and a null conversion
// result is reported as lack of memory.
Picture Opaque(const QImage& image)
{
    if (image.isNull())
        throw zv::imaging::CodecError("The sample room has no picture");
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (opaque.isNull())
        throw zv::imaging::ImagingError("Not enough memory for the picture");
    return Picture(opaque);
}

} // namespace

QString SampleRoomEntryName(int roomType, int style)
{
    if (style < 1 || style > 5)
        return {};
    for (const RoomWord& w : RoomWords)
        if (w.roomType == roomType)
            return QString::fromLatin1(w.word) + QString::number(style);
    return {};
}

SampleRoom SampleRoom::Load(const QString& path, qint64 maxMaskBytes)
{
    return FromData(zv::imaging::readFileBounded(path), maxMaskBytes);
}

SampleRoom SampleRoom::FromData(QByteArrayView data, qint64 maxMaskBytes)
{
    // The probe counts the layers before any is decoded, so an oversized file is refused unread.
    const zv::imaging::FileInfo info = zv::imaging::probeData(data);
    if (info.layers > MaxLayers)
        throw zv::imaging::ImagingError("The sample room has too many layers");
    SampleRoom room;
    // A file without layers is decoded as a plain image and becomes the room alone.
    if (info.layers == 0) {
        room.layers_.insert(-1, Opaque(zv::imaging::decodeImage(data)));
        return room;
    }
    const Picture roomPicture = Opaque(zv::imaging::decodeLayer(data, 0).image);
    room.layers_.insert(-1, roomPicture);
    // The masks' memory is summed as each one is decoded, and the load fails at the first mask
    // that passes maxMaskBytes; nothing partial is returned.
    qint64 kept = 0;
    for (int g = 1; g < info.layers; ++g) {
        Picture mask = MaskOf(zv::imaging::decodeLayer(data, g), roomPicture);
        kept += qint64(mask.memoryBytes());
        if (kept > maxMaskBytes)
            throw zv::imaging::ImagingError("The sample room's layers are too large");
        room.layers_.insert(-1, mask);
    }
    return room;
}

int SampleRoom::LayerAt(const zv::imaging::BitmapList& layers, QPoint point)
{
    // Starting at 1 skips the room; where parts overlap, the lowest-numbered layer wins, and a
    // layer without a region is never hit.
    for (int g = 1; g < layers.count(); ++g) {
        const Region* part = layers.at(g).region();
        if (part && part->contains(point.x(), point.y()))
            return g;
    }
    return 0;
}

QRect SampleRoom::Paint(const zv::imaging::BitmapList& layers, zv::imaging::ImagingControl& shown, int g,
                        zv::imaging::TColor colour)
{
    if (g < 1)
        throw zv::imaging::ImagingError("The room itself cannot be painted");
    const Picture& mask = layers.at(g);
    const Picture& room = layers.at(0);
    // The shown picture must match the room's size because box is in room coordinates.
    if (shown.Bitmap().size() != room.size())
        throw zv::imaging::ImagingError("The picture is not the room's");
    // A layer with an empty part changes nothing and reports an empty rectangle.
    if (!mask.region() || mask.region()->isEmpty())
        return {};
    const QRect box = mask.region()->bounds();
    Picture layer = mask;
    zv::imaging::Fill(layer, colour);
    // Within the box, each channel becomes room times colour / 255: a room channel of 200 under a
    // colour channel of 128 gives about 100.
    zv::imaging::Combine(layer, box, room, box.topLeft(), zv::imaging::CombineMultiply);
    // The copy is limited to the layer's part alone: the shown picture goes without its
    // region for it, and takes it back whatever happens.
    struct KeptRegion {
        zv::imaging::ImagingControl& control;
        zv::imaging::RgnHandle handle;
        // Restores the saved region after the copy, even when Combine raises; when shown had no
        // region, nothing is restored and it stays without one.
        ~KeptRegion()
        {
            if (handle)
                control.SetRgnHandle(handle, 0, 0, zv::imaging::L_RGN_SET);
        }
    } kept{shown, shown.GetRgnHandle()};
    // Without this, the copy would also be clipped by whatever region shown carries, such as the
    // outline of a hovered part.
    shown.FreeRgn();
    shown.Combine(box.x(), box.y(), box.width(), box.height(), layer, box.x(), box.y(), zv::imaging::CombineCopy);
    return box;
}

void NuvoWork::SetRoom(const SampleRoom& room)
{
    layerList_.SetBitmapList(room.LayerList());
    // One colour entry per layer, the room's at 0 included, all unpainted.
    layerColors_ = TqbtColorInfo(room.LayerCount(), TqbtColorEntry{QString(), clUnpainted});
    underMouse_ = false;
}

void NuvoWork::Clear()
{
    layerList_.DeleteBitmapListItems(0, layerList_.BitmapListCount());
    layerColors_.clear();
    underMouse_ = false;
}

SampleRoomHover NuvoWork::Hover(QPointF point, bool colourSelected)
{
    underMouse_ = false;
    // Non-finite coordinates are refused before they are floored and converted to int.
    if (!HasRoom() || !colourSelected || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return {};
    const Picture& room = layerList_.BitmapList().at(0);
    // Flooring sends -0.5 to -1, which is refused, where truncation would make it 0 and accept it.
    const double x = std::floor(point.x()), y = std::floor(point.y());
    if (x < 0 || y < 0 || x >= room.width() || y >= room.height())
        return {};
    const int g = SampleRoom::LayerAt(layerList_.BitmapList(), QPoint(int(x), int(y)));
    if (g == 0)
        return {};
    // The current item records the hovered layer for Click; underMouse_ says whether it counts.
    layerList_.SetBitmapListIndex(g);
    underMouse_ = true;
    return {g, layerList_.GetRgnHandle()};
}

std::optional<QRect> NuvoWork::Click(zv::imaging::ImagingControl& shown, bool colourSelected, TColorValue colour,
                                     const QString& colourName)
{
    const int g = HoveredLayer();
    // Also refuses a layer that has no colour entry, when the colours are shorter than the layer
    // list.
    if (g <= 0 || !colourSelected || g >= layerColors_.size())
        return std::nullopt;
    // Only the colour's low 24 bits are painted; the colour is recorded after Paint returns, so a
    // paint that raises leaves the previous record.
    const QRect changed = SampleRoom::Paint(layerList_.BitmapList(), shown, g, zv::imaging::TColor(colour) & 0xffffffu);
    layerColors_[g] = {colourName, colour};
    return changed;
}

} // namespace zv::app
