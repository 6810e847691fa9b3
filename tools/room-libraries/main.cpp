// room-pack-gen: draws the pictures of one room-picture library and writes its pack.
//
//   room-pack-gen --fonts DIR --room 3..9 --room-style 1..5 --out FILE
#include "tools/room-libraries/RoomPack.h"

#include "platform/imaging/codecs/Jpeg.h"
#include "tools/demo-rooms/DemoRooms.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>

using namespace zv::demo;

namespace {

// The JPEGs are stored at this size whatever size RenderRoom draws; the scaling below ignores the
// aspect ratio.
constexpr QSize kPictureSize{576, 432};

void Run(const QStringList& args)
{
    // Arguments are read in "--name value" pairs starting after the program name. mid(2) strips
    // the two dashes, a trailing unpaired argument is ignored, and a repeated name keeps its last
    // value.
    std::map<QString, QString> options;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2)
        options[args[i].mid(2)] = args[i + 1];
    for (const char* required : {"fonts", "room", "room-style", "out"})
        if (!options.count(QLatin1String(required)))
            throw std::runtime_error(
                std::string("usage: room-pack-gen --fonts DIR --room 3..9 --room-style 1..5 --out FILE"));
    if (!LoadRoomFonts(options["fonts"]))
        throw std::runtime_error("DejaVu Sans Bold not found in " + options["fonts"].toStdString());
    const int roomType = options["room"].toInt(), style = options["room-style"].toInt();

    RoomPicture room = RenderRoom(roomType, style);
    // Every room type except LastRoomType is an interior whose side walls get split.
    const bool interior = roomType != LastRoomType;
    // The split has to happen before planning, so that the surface count passed to PlanFamily
    // already includes the right-hand wall.
    if (interior)
        SplitSideWalls(room);
    const auto swatches = FamilySwatches();
    std::array<QList<PackedPicture>, ColourFamilyCount> families;
    for (int family = 1; family <= ColourFamilyCount; ++family)
        for (const PlannedPicture& planned :
             PlanFamily(roomType, style, family, int(room.surfaces.size()), swatches[size_t(family - 1)])) {
            PackedPicture picture;
            QList<QColor> colours;
            // The plain shade list serves exterior rooms directly; the shade names go into the
            // pack as the picture's text.
            for (const NamedColour& shade : planned.shades) {
                colours.append(shade.colour);
                picture.shades.append(shade.name);
            }
            // Interiors use one colour per split surface instead, and white leaves a surface
            // unpainted.
            if (interior)
                colours = SplitWallColours(planned.shades, int(room.surfaces.size()));
            // Stored at the size the slideshow shows them.
            const QImage painted =
                PaintSurfaces(room, colours).scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            picture.width = painted.width();
            picture.height = painted.height();
            // Encoded at quality 85 with 4:2:0 chroma subsampling.
            picture.jpeg = zv::imaging::encodeJpeg(painted, {85, zv::imaging::ChromaSubsampling::Yuv420});
            picture.fileName = planned.fileName;
            families[size_t(family - 1)].append(picture);
        }

    // Families are encoded in order from family 1, matching the pack's family table.
    const QByteArray pack = EncodeRoomPack(families);
    QSaveFile file(options["out"]);
    // commit() does not notice a failure of the final flush of the write buffer.
    if (!file.open(QIODevice::WriteOnly) || file.write(pack) != pack.size() || !file.flush() || !file.commit())
        throw std::runtime_error("cannot write " + options["out"].toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    // A fixed hash seed keeps QHash ordering the same from run to run, so repeated runs produce
    // the same pack.
    QHashSeed::setDeterministicGlobalSeed();
    // A GUI application object is created before Run because the fonts and painting need one.
    QGuiApplication app(argc, argv);
    try {
        // arguments() includes the program name at index 0, which is why Run's parser starts at
        // index 1.
        Run(app.arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "room-pack-gen: %s\n", e.what());
        // Any failure, including usage errors, ends with one message on stderr and exit status 1.
        return 1;
    }
    return 0;
}
