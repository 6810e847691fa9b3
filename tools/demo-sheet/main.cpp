// demo-sheet FONTDIR Nuvo.qdb OUT.png: every sample room as the program reads it (layer 0)
// beside the same room with a colour multiplied over each paintable layer; one row per
// room type.
#include "tools/demo-rooms/DemoRooms.h"

#include "app/data/uImageDBUtilities.h"
#include "platform/imaging/codecs/ImageFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <cstdio>
#include <exception>

using namespace zv::demo;

namespace {

// The room and room-sized masks made of its layers' alpha at their offsets.
RoomPicture ReadRoom(const QString& archive, const QString& entry)
{
    // The whole entry is held in memory. The buffer wraps it only so that the header can be read
    // for the layer count, and decodeLayer then reads each layer from the same bytes.
    QByteArray data = zv::app::ExtractEntryToStream(archive, entry);
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    const int layers = zv::imaging::readPsdHeader(device).layers;
    // Layer 0 is the room itself; each layer from 1 onward becomes one surface, named after the
    // layer.
    RoomPicture picture{zv::imaging::decodeLayer(data, 0).image.convertToFormat(QImage::Format_RGB32), {}};
    for (int i = 1; i < layers; ++i) {
        const zv::imaging::ImageLayer layer = zv::imaging::decodeLayer(data, i);
        // A layer may be smaller than the room. It is drawn at its offset into a zero-filled,
        // room-sized mask, so the mask takes the layer's alpha where the layer lies and 0
        // everywhere else.
        QImage mask(picture.room.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.drawImage(layer.offset, layer.image);
        // The painter is ended before the mask is copied into the surface list, so the copy holds
        // the finished drawing.
        painter.end();
        picture.surfaces.push_back({layer.name, mask});
    }
    return picture;
}

int Run(const QString& fontDir, const QString& archive, const QString& out)
{
    // Only the regular DejaVu Sans face is loaded. A failure ends the run with status 1 before any
    // archive entry is read.
    if (QFontDatabase::addApplicationFont(fontDir + QStringLiteral("/DejaVuSans.ttf")) < 0) {
        std::fprintf(stderr, "demo-sheet: DejaVu Sans not found\n");
        return 1;
    }
    // A muted paint per layer: walls, feature wall, ceiling, door (outside: façade, trim,
    // shutters, door).
    const QList<QColor> paints{QColor(168, 196, 214), QColor(214, 150, 112), QColor(246, 236, 210),
                               QColor(92, 120, 96)};
    // Each row holds two thumbnails per style. If StyleCount were 5, the sheet would be 5 * 2 *
    // (200 + 6) + 6 = 2066 pixels wide, and each row takes 150 + 18 + 6 = 174 pixels including its
    // label.
    constexpr int kThumbW = 200, kThumbH = 150, kGap = 6, kLabel = 18;
    const int rows = LastRoomType - FirstRoomType + 1;
    QImage sheet(StyleCount * 2 * (kThumbW + kGap) + kGap, rows * (kThumbH + kLabel + kGap) + kGap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 44));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (int type = FirstRoomType; type <= LastRoomType; ++type) {
        for (int style = 1; style <= StyleCount; ++style) {
            const RoomPicture room = ReadRoom(archive, RoomEntryName(type, style));
            // Column k 0 shows the room as read; k 1 shows the same room with the paints laid over
            // its layers by PaintSurfaces.
            const std::array<QImage, 2> pictures{room.room, PaintSurfaces(room, paints)};
            for (int k = 0; k < 2; ++k) {
                // Thumbnails are counted from the left: style 2 with k 1 is column 3, at x = 6 + 3
                // * 206 = 624.
                const int x = kGap + ((style - 1) * 2 + k) * (kThumbW + kGap);
                const int y = kGap + (type - FirstRoomType) * (kThumbH + kLabel + kGap);
                // Each picture is scaled into 200 by 150 below its 18-pixel label, smoothed by the
                // render hint set above.
                painter.drawImage(QRect(x, y + kLabel, kThumbW, kThumbH), pictures[size_t(k)]);
                painter.drawText(QRect(x, y, kThumbW, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                                 RoomEntryName(type, style) + (k == 0 ? QString() : QStringLiteral(" painted")));
            }
        }
    }
    painter.end();
    if (!sheet.save(out, "PNG")) {
        std::fprintf(stderr, "demo-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // A wrong argument count returns 2, which keeps it apart from status 1 for failures during the
    // run.
    if (argc != 4) {
        std::fprintf(stderr, "usage: demo-sheet FONTDIR Nuvo.qdb OUT.png\n");
        return 2;
    }
    // Any std::exception from reading the archive, decoding layers or drawing is printed with the
    // tool's prefix and ends the run with status 1.
    try {
        return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo-sheet: %s\n", error.what());
        return 1;
    }
}
