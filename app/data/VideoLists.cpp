/*
 * Names the video archive and its per-language list entries, decodes list bytes into lines, and
 * turns lines and entry names into the video window's items and file names.
 */
#include "app/data/VideoLists.h"

#include "app/data/qbtTokenFns.h"
#include "platform/ui/Text.h"

#include <QStringDecoder>

namespace zv::app {

QString VideoArchiveName(quint8 mode)
{
    return QString::fromLatin1(mode == 2 ? "AV.qdb" : "NV.qdb");
}

QString VideoListEntryName(quint8 mode, int lcid)
{
    return zv::ui::format(QString::fromLatin1(mode == 2 ? "VideoInfoAltus.%.4d.txt" : "VideoInfoNuvo.%.4d.txt"),
                          {lcid});
}

QStringList VideoListLines(const QByteArray& text)
{
    // Stateless decoding flags any invalid sequence; the whole text is then decoded again as
    // Windows-1253.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(text);
    if (utf8.hasError())
        decoded = zv::ui::decodeWindows1253(text);
    return zv::ui::splitLines(decoded);
}

QString VideoHeadingItem(const QString& heading)
{
    return QStringLiteral("<font size=\"4\"><B>") + heading + QStringLiteral("</B></font>");
}

QString VideoTitleItem(const QString& line)
{
    return QStringLiteral("<UL><LI>") + GetToken(line, 2, QLatin1Char('|')).toHtmlEscaped() + QStringLiteral("</UL>");
}

QString VideoFileName(const QString& entryName)
{
    static const char* const extensions[] = {".avi", ".wmv", ".asf",  ".mpg", ".mpeg", ".mp4", ".m4v",
                                             ".mov", ".mkv", ".webm", ".ogv", ".flv",  ".3gp"};
    qsizetype cut = -1;
    for (QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        cut = std::max(cut, entryName.lastIndexOf(separator));
    // The last "/", "\\" or ":" wins; with none, cut stays -1 and mid keeps the whole name.
    const QString name = entryName.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // No dot, or a dot that begins the name as in ".mp4", gives nothing.
    if (dot <= 0)
        return {};
    // Only the comparison is lowercased: "Intro.MP4" matches ".mp4" and is returned unchanged.
    const QString extension = zv::ui::asciiLower(name.mid(dot));
    for (const char* video : extensions)
        if (extension == QLatin1String(video))
            return name;
    return {};
}

} // namespace zv::app
