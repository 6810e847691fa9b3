// Feeds arbitrary bytes to the movie loader as a file and as a saved control state, plays
// a few frames and draws them.
#include "platform/movie/PlayerState.h"
#include "platform/movie/Renderer.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>

// Forcing the offscreen platform lets the fuzzer build a GUI application and paint without a
// display; the variable has to be set before the application object below is created.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The application is static, so it is built once and lives on for every later input.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        auto movie = std::make_shared<const zv::movie::MovieData>(zv::movie::parseMovie(bytes));
        zv::movie::Playback playback(movie);
        QImage target(64, 48, QImage::Format_ARGB32_Premultiplied);
        // Four frames with frame % 3 pass scale modes 0, 1, 2, 0 to renderFrame, and advancing
        // with loop set wraps past the last frame of short movies.
        for (int frame = 0; frame < 4; ++frame) {
            QPainter painter(&target);
            zv::movie::renderFrame(painter, playback, target.rect(), static_cast<zv::movie::ScaleMode>(frame % 3));
            playback.advance(true);
        }
    } catch (const zv::movie::MovieError&) {
    }
    // QBuffer needs a writable QByteArray, so readState is fed a copy of the same input bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        zv::movie::readState(buffer);
    } catch (const zv::movie::StateError&) {
    }
    return 0;
}
