/*
 * Builds the help-video archives from the fixed DemoVideoArchives table. For each archive it
 * writes two title lists (the Greek titles under the 1032 name, the English ones under 0009) and
 * one MP4 per clip. Each clip is made by running ffmpeg on a lavfi test source with the caption
 * drawn in. The clips pass through one shared temporary folder, are read back into memory, and
 * each archive is written by a single WriteMemoryArchive call. The first ffmpeg failure throws and
 * ends the run.
 */
#include "tools/demo-data/DemoVideos.h"

#include "tools/demo-data/DemoArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace zv::demo {
namespace {

// Runs ffmpeg once, writing to the clip's entry name inside scratch, and returns the file's bytes.
// The caption is centred horizontally, 56 pixels above the bottom edge, on a black box at 55%
// opacity.
QByteArray MakeClip(const DemoClip& clip, const QString& ffmpeg, const QString& fontFile, const QString& scratch)
{
    const QString out = QDir(scratch).filePath(QString::fromLatin1(clip.entry));
    const QString text =
        QStringLiteral("drawtext=fontfile=%1:text=%2:fontsize=26:fontcolor=white:box=1:boxcolor=black@0.55:"
                       "boxborderw=8:x=(w-tw)/2:y=h-56")
            .arg(fontFile, QString::fromLatin1(clip.caption));
    // The -y flag overwrites a leftover file, and -nostdin keeps ffmpeg from reading the console.
    // The single thread, the bitexact flags and -map_metadata -1 keep the encoded bytes the same
    // from run to run. The +faststart flag puts the MP4 index at the front of the file.
    const QStringList args{"-hide_banner",
                           "-loglevel",
                           "error",
                           "-nostdin",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           QString::fromLatin1(clip.source),
                           "-vf",
                           text,
                           "-c:v",
                           "libx264",
                           "-preset",
                           "medium",
                           "-pix_fmt",
                           "yuv420p",
                           "-threads",
                           "1",
                           "-x264-params",
                           "threads=1:sliced-threads=0",
                           "-fflags",
                           "+bitexact",
                           "-flags:v",
                           "+bitexact",
                           "-map_metadata",
                           "-1",
                           "-movflags",
                           "+faststart",
                           out};
    QProcess process;
    // ffmpeg's own messages go straight to this program's console, so nothing is read back from
    // the pipes.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(ffmpeg, args);
    // Waits at most 120000 ms. A timeout, a crash or a non-zero exit code all throw.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed for " + std::string(clip.entry));
    // Even after a clean exit, a missing output file is treated as a failure.
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("ffmpeg wrote no " + std::string(clip.entry));
    return file.readAll();
}

} // namespace

// Builds the table anew on each call. Titles follow clip order, so clips[i] pairs with
// greekTitles[i] and englishTitles[i].
QList<DemoVideoArchive> DemoVideoArchives()
{
    return {
        {"NV.qdb",
         "Nuvo",
         {{"nuvo-rooms.mp4", "testsrc2=size=480x270:rate=15:duration=4", "ZEPRA Viewer Nuvo DEMO clip"}},
         {QString::fromUtf8("Επιλογή χώρου και βάψιμο επιφανειών")},
         {QStringLiteral("Choosing a room and painting its surfaces")}},
        {"AV.qdb",
         "Altus",
         {{"altus-surfaces.mp4", "smptebars=size=480x270:rate=15:duration=4", "ZEPRA Viewer Altus DEMO clip 1"},
          {"altus-projects.mp4", "testsrc=size=480x270:rate=15:duration=4", "ZEPRA Viewer Altus DEMO clip 2"}},
         {QString::fromUtf8("Επιλογή και αποθήκευση επιφανειών"), QString::fromUtf8("Βάψιμο και αποθήκευση έργου")},
         {QStringLiteral("Selecting and saving surfaces"), QStringLiteral("Painting and saving a project")}},
    };
}

// Numbers lines from 1; the Nuvo list, for example, is the single line "1|<title>|nuvo-rooms.mp4".
// Lines are joined with CR LF and there is no line break after the last one. titles needs at least
// one item per clip.
QByteArray VideoListText(const DemoVideoArchive& archive, const QStringList& titles)
{
    QStringList lines;
    for (qsizetype i = 0; i < archive.clips.size(); ++i)
        lines.append(QStringLiteral("%1|%2|%3").arg(i + 1).arg(titles[i], QString::fromLatin1(archive.clips[i].entry)));
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

void WriteVideoArchives(const QString& outDir, const QString& ffmpeg, const QString& fontFile)
{
    // The temporary folder and everything in it are removed when scratch leaves scope, including
    // when MakeClip throws.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw std::runtime_error("no scratch folder for the clips");
    for (const DemoVideoArchive& archive : DemoVideoArchives()) {
        const QString mode = QString::fromLatin1(archive.mode);
        // Both lists go first, then the clips in table order.
        QList<MemoryEntry> entries{
            {QStringLiteral("VideoInfo%1.1032.txt").arg(mode), VideoListText(archive, archive.greekTitles)},
            {QStringLiteral("VideoInfo%1.0009.txt").arg(mode), VideoListText(archive, archive.englishTitles)},
        };
        for (const DemoClip& clip : archive.clips)
            entries.append({QString::fromLatin1(clip.entry), MakeClip(clip, ffmpeg, fontFile, scratch.path())});
        WriteMemoryArchive(QDir(outDir).filePath(QString::fromLatin1(archive.archive)), entries);
    }
}

} // namespace zv::demo
