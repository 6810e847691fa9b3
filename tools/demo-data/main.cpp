// demo-gen: writes the bundled demo data into the program folder.
//
//   demo-gen catalog   --fonts DIR --out CT.qdb
//   demo-gen rooms     --fonts DIR --out Nuvo.qdb
//   demo-gen videos    --fonts DIR --out DIR --ffmpeg PATH     (NV.qdb and AV.qdb)
//   demo-gen docs      --fonts DIR --out DIR                   (the help PDFs)
//   demo-gen resources --fonts DIR --out DIR                   (adverts, form pictures)
#include "tools/demo-data/DemoArchive.h"
#include "tools/demo-data/DemoCatalog.h"
#include "tools/demo-data/DemoDocs.h"
#include "tools/demo-data/DemoResources.h"
#include "tools/demo-data/DemoSampleRooms.h"
#include "tools/demo-data/DemoVideos.h"
#include "tools/demo-rooms/DemoRooms.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>

using namespace zv::demo;

namespace {

int Run(const QStringList& args)
{
    if (args.size() < 2)
        throw std::runtime_error("usage: demo-gen catalog|rooms|videos|docs|resources --fonts DIR --out PATH");
    std::map<QString, QString> options;
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (!args[i].startsWith(QLatin1String("--")))
            throw std::runtime_error("bad argument " + args[i].toStdString());
        options[args[i].mid(2)] = args[i + 1];
    }
    for (const char* required : {"fonts", "out"})
        if (!options.count(QLatin1String(required)))
            throw std::runtime_error(std::string("missing --") + required);
    const QString fonts = options["fonts"], out = options["out"];
    if (!LoadDemoFonts(fonts) || !LoadRoomFonts(fonts))
        throw std::runtime_error("DejaVu Sans not found in " + fonts.toStdString());

    const QString what = args[1];
    if (what == QLatin1String("catalog"))
        WriteCatalogArchive(out);
    else if (what == QLatin1String("rooms"))
        WriteSampleRoomArchive(out);
    else if (what == QLatin1String("videos")) {
        if (!options.count(QStringLiteral("ffmpeg")))
            throw std::runtime_error("missing --ffmpeg");
        WriteVideoArchives(out, options["ffmpeg"], fonts + QStringLiteral("/DejaVuSans-Bold.ttf"));
    } else if (what == QLatin1String("docs"))
        WriteHelpDocuments(out);
    else if (what == QLatin1String("resources"))
        WriteResourcePictures(out);
    else
        throw std::runtime_error("unknown data set " + what.toStdString());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's hashes would otherwise be seeded at random, and the order of the fonts in a PDF
    // with them.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo-gen: %s\n", error.what());
        return 1;
    }
}
