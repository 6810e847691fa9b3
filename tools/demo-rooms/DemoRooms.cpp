/*
 * Names, renders and post-processes the demo rooms. RenderRoom checks the type and style first,
 * then sends the last room type to the exterior drawing and every other type to the interior one.
 * The result is a room picture plus one single-byte-per-pixel mask per surface, each the room's
 * size. CropSurface turns a mask into a cut-out layer, and PaintSurfaces tints the room through
 * the masks. DrawDemoMark stamps the badge in the DejaVu Sans family that LoadRoomFonts adds.
 */
#include "tools/demo-rooms/DemoRooms.h"

#include "tools/demo-rooms/RoomDrawing.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace zv::demo {
namespace {

// Indexed by roomType - FirstRoomType, so FirstRoomType + 1 gives "kitchen". The seven words must
// cover the whole type range.
constexpr std::array<const char*, 7> kRoomWords{
    "bathroom", "kitchen", "office", "kids", "living room", "bedroom", "outside",
};

const QString kMarkFamily = QStringLiteral("DejaVu Sans");

void CheckRoom(int roomType, int style)
{
    if (roomType < FirstRoomType || roomType > LastRoomType)
        throw std::invalid_argument("room type outside 3..9");
    if (style < 1 || style > StyleCount)
        throw std::invalid_argument("style outside 1..5");
}

} // namespace

QString RoomWord(int roomType)
{
    // Passes style 1 so that only the room type is checked.
    CheckRoom(roomType, 1);
    return QString::fromLatin1(kRoomWords[size_t(roomType - FirstRoomType)]);
}

QString RoomEntryName(int roomType, int style)
{
    CheckRoom(roomType, style);
    // Style 2 of the second type gives "kitchen2". The space in "living room" is kept.
    return RoomWord(roomType) + QString::number(style);
}

bool LoadRoomFonts(const QString& fontDir)
{
    // addApplicationFont returns -1 when the file is missing or unreadable.
    return QFontDatabase::addApplicationFont(fontDir + QStringLiteral("/DejaVuSans-Bold.ttf")) >= 0;
}

RoomPicture RenderRoom(int roomType, int style)
{
    CheckRoom(roomType, style);
    return roomType == LastRoomType ? DrawExterior(style) : DrawInterior(roomType, style);
}

void DrawDemoMark(LayeredCanvas& canvas)
{
    QPainter painter(&canvas.picture());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(kMarkFamily, 10, QFont::Bold);
    font.setPixelSize(13);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(font);
    // The 66×18 box sits 12 pixels in from the right edge and 8 up from the bottom. On a 640×480
    // canvas it starts at (562, 454).
    const QRect box(canvas.size().width() - 78, canvas.size().height() - 26, 66, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("DEMO"));
}

// Approximates a horizontal ellipse at height y with 48 points projected by camera. The path is a
// closed polygon, not a curve.
QPainterPath FlatEllipse(const Camera& camera, double y, double x, double z, double rx, double rz)
{
    constexpr int kSteps = 48;
    QPainterPath path;
    for (int i = 0; i < kSteps; ++i) {
        const double angle = 2 * M_PI * i / kSteps;
        const QPointF p = camera(x + rx * std::cos(angle), y, z + rz * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

SurfaceLayer CropSurface(const QImage& room, const QImage& mask)
{
    // The bounds start inverted so that the first set pixel fixes them. If right stays -1, no
    // pixel was set.
    int left = mask.width(), top = mask.height(), right = -1, bottom = -1;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // A QRect built from two corners includes both, so its width is right - left + 1.
    const QRect rect(QPoint(left, top), QPoint(right, bottom));
    // The pixels come from room at the mask's coordinates, so mask and room must share a size.
    QImage layer = room.copy(rect).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const uchar* alpha = mask.constScanLine(rect.top() + y) + rect.left();
        auto* pixel = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            pixel[x] = qRgba(qRed(pixel[x]), qGreen(pixel[x]), qBlue(pixel[x]), alpha[x]);
    }
    return {std::move(layer), rect.topLeft()};
}

QImage PaintSurfaces(const RoomPicture& picture, const QList<QColor>& colours)
{
    // Alpha is dropped. Extra colours or extra surfaces are ignored, and a later surface tints
    // over an earlier one.
    QImage painted = picture.room.convertToFormat(QImage::Format_RGB32);
    const size_t count = std::min(picture.surfaces.size(), size_t(colours.size()));
    for (size_t i = 0; i < count; ++i) {
        const QImage& mask = picture.surfaces[i].mask;
        const QColor colour = colours[qsizetype(i)];
        const int cr = colour.red(), cg = colour.green(), cb = colour.blue();
        for (int y = 0; y < painted.height(); ++y) {
            const uchar* alpha = mask.constScanLine(y);
            auto* pixel = reinterpret_cast<QRgb*>(painted.scanLine(y));
            for (int x = 0; x < painted.width(); ++x) {
                const int a = alpha[x];
                if (a == 0)
                    continue;
                const QRgb p = pixel[x];
                // Blends the base with base × tint / 255 by a / 255, using integer division at
                // each step. For base 200 and tint 128: a = 255 gives 100, and a = 128 gives
                // (25400 + 12800) / 255 = 149.
                const auto mix = [a](int base, int tint) { return (base * (255 - a) + base * tint / 255 * a) / 255; };
                pixel[x] = qRgb(mix(qRed(p), cr), mix(qGreen(p), cg), mix(qBlue(p), cb));
            }
        }
    }
    return painted;
}

} // namespace zv::demo
