#pragma once
// The help-video archives "NV.qdb" and "AV.qdb": per language a list whose lines read
// "number|title|entry", and the short demo clips the lists name, made with ffmpeg's test
// sources (H.264 in MP4, bit-exact and single-threaded so every build gives the same bytes).

#include <QList>
#include <QString>
#include <QStringList>

namespace zv::demo {

struct DemoClip {
    const char* entry;   // "nuvo-rooms.mp4"
    const char* source;  // the ffmpeg test source
    const char* caption; // drawn over the clip
};

struct DemoVideoArchive {
    const char* archive; // "NV.qdb" or "AV.qdb"
    const char* mode;    // "Nuvo" or "Altus", as in the list names
    QList<DemoClip> clips;
    QStringList greekTitles;   // one per clip
    QStringList englishTitles; // one per clip
};
QList<DemoVideoArchive> DemoVideoArchives();

// The list entry's text: one "k|title|entry" line per clip, CR LF between lines, UTF-8.
QByteArray VideoListText(const DemoVideoArchive& archive, const QStringList& titles);

// Makes the clips with ffmpeg and writes both archives into outDir. Raises
// std::runtime_error when ffmpeg fails.
void WriteVideoArchives(const QString& outDir, const QString& ffmpeg, const QString& fontFile);

} // namespace zv::demo
