// imagepack-gen: draws the pictures of one language image library and writes the blob
// the library embeds, with its assembler wrapper.
//
//   imagepack-gen --manifest FILE --fonts DIR --language 9|1032 --pack FILE --source FILE
//                 [--dump DIR]
#include "tools/imagepack-gen/Artwork.h"
#include "tools/imagepack-gen/PackWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

using namespace zv::imagepack;

namespace {

// QSaveFile writes to a temporary file and only replaces `path` on commit(), so a failed write
// leaves an existing file as it was.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // commit() does not notice a failure of the final flush of the write buffer.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Parses `--name value` pairs, checks them, loads the fonts and only then draws. Each picture is
// drawn, encoded, optionally dumped and then collected by name. The pack is written last, followed
// by its assembler wrapper.
int run(const QStringList& args)
{
    std::map<QString, QString> options;
    // Pairs start at index 1, after the program name. A trailing argument without a value is
    // ignored, and when an option is repeated the later value wins.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (!args[i].startsWith(QLatin1String("--")))
            throw std::runtime_error("bad arguments");
        options[args[i].mid(2)] = args[i + 1];
    }
    for (const char* required : {"manifest", "fonts", "language", "pack", "source"})
        if (!options.count(QLatin1String(required)))
            throw std::runtime_error(std::string("missing --") + required);
    // toInt() gives 0 for text that is not a number, so such input is rejected by the check below.
    const int id = options["language"].toInt();
    if (id != int(Language::English) && id != int(Language::Greek))
        throw std::runtime_error("language must be 9 or 1032");
    const auto language = Language(id);
    if (!loadArtworkFonts(options["fonts"]))
        throw std::runtime_error("DejaVu Sans not found");

    const QString dump = options.count("dump") ? options["dump"] : QString();
    if (!dump.isEmpty())
        QDir().mkpath(dump);
    std::map<std::string, QByteArray> pictures;
    // The fonts must already be registered here, because every drawPicture call renders text with
    // them.
    for (const PictureSpec& spec : readManifest(options["manifest"].toStdString())) {
        QByteArray bytes = encodePicture(drawPicture(spec, language), spec, language);
        if (!dump.isEmpty())
            writeFile(dump + QLatin1Char('/') + QString::fromStdString(spec.name)
                          + (spec.kind == StoredKind::Png ? QLatin1String(".png") : QLatin1String(".bmp")),
                      bytes);
        // emplace leaves an existing entry alone and reports false, so a name listed twice in the
        // manifest stops the run.
        if (!pictures.emplace(spec.name, std::move(bytes)).second)
            throw std::runtime_error(spec.name + " is listed twice");
    }
    writeFile(options["pack"], buildPack(pictures));
    // The wrapper is given the absolute path of the pack, so the assembler finds the blob whatever
    // its working directory is.
    const QString pack = QFileInfo(options["pack"]).absoluteFilePath();
    writeFile(options["source"], QByteArray::fromStdString(packSource(pack.toStdString())));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so that the tool runs without a display, but keeps a
    // platform the caller has already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Painting text on a QImage needs a QGuiApplication, even with no window.
    QGuiApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception& e) {
        // Every failure is reported on one line with the tool's name, and the exit status is 1.
        std::fprintf(stderr, "imagepack-gen: %s\n", e.what());
        return 1;
    }
}
