// demo-sheet FONTDIR OUT.png: every demo room as drawn (layer 0) beside the same room with
// a colour multiplied over each paintable surface; one row per room type.
#include "tools/demo-rooms/DemoRooms.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <cstdio>

using namespace zv::demo;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-sheet FONTDIR OUT.png\n");
        return 2;
    }
    if (!LoadRoomFonts(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "demo-sheet: DejaVu Sans Bold not found\n");
        return 1;
    }
    // A muted paint for each surface: walls, feature wall, ceiling, door (or façade, trim,
    // shutters, door outside).
    const QList<QColor> paints { QColor(168, 196, 214), QColor(214, 150, 112), QColor(246, 236, 210), QColor(92, 120, 96) };
    constexpr int kThumbW = 200, kThumbH = 150, kGap = 6, kLabel = 18;
    const int rows = LastRoomType - FirstRoomType + 1;
    QImage sheet(StyleCount * 2 * (kThumbW + kGap) + kGap, rows * (kThumbH + kLabel + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 44));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (int type = FirstRoomType; type <= LastRoomType; ++type) {
        for (int style = 1; style <= StyleCount; ++style) {
            const RoomPicture room = RenderRoom(type, style);
            const std::array<QImage, 2> pictures { room.room, PaintSurfaces(room, paints) };
            for (int k = 0; k < 2; ++k) {
                const int x = kGap + ((style - 1) * 2 + k) * (kThumbW + kGap);
                const int y = kGap + (type - FirstRoomType) * (kThumbH + kLabel + kGap);
                painter.drawImage(QRect(x, y + kLabel, kThumbW, kThumbH), pictures[size_t(k)]);
                painter.drawText(QRect(x, y, kThumbW, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                    RoomEntryName(type, style) + (k == 0 ? QString() : QStringLiteral(" painted")));
            }
        }
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "demo-sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
