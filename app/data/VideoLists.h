#pragma once
// The help videos' lists: one list per mode and language inside the mode's video archive,
// one line per video with fields separated by "|" (field 2 the title, field 3 the video's
// entry in the same archive), and the items the video window shows for them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv::app {

// Mode 2 is Altus; every other mode is Nuvo.
QString VideoArchiveName(quint8 mode);
// "VideoInfoAltus.%.4d.txt" or "VideoInfoNuvo.%.4d.txt" with the language id.
QString VideoListEntryName(quint8 mode, int lcid);

// The list's lines (ending in CR LF or LF); the text is UTF-8 when it reads as such, else
// the stored texts' code page.
QStringList VideoListLines(const QByteArray& text);

// The list items: the heading, and a line's title (field 2, HTML-escaped). A line of fewer
// than two fields raises TokenError "Token requested was not found".
QString VideoHeadingItem(const QString& heading);
QString VideoTitleItem(const QString& line);

// The file name a video is extracted and opened under: the entry name reduced to its last
// path component, which must have a name and a video file extension; empty otherwise.
QString VideoFileName(const QString& entryName);

} // namespace zv::app
