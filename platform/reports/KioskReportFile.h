#pragma once

#include "platform/reports/Band.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace zv::reports {

// Report definitions of the kiosk print, a text file of our own ("zepra.rav"), UTF-8:
//
//   ZVRAV 1                         first line, exactly
//   # comment                       blank lines and lines starting with '#' are skipped
//   report Report1                  starts a report, named by its short name
//   title Zepra Color Report        optional
//   param Color1 Color2             the parameters its texts may name as {Color1}
//   font 13 bold Arial              texts below: pixel height, bold and/or italic, family
//   color #000000                   texts below: colour
//   text L T W H [left|center|right] [wrap] [back #RRGGBB] : caption with {Color1}
//   box L T W H #RRGGBB [round 0.3] [pen #RRGGBB]
//   date L T W H [left|center|right]
//   time L T W H [left|center|right]
//   end                             ends the report
//
// Positions are pixels at 96 dpi inside the margins of an A4 portrait page with 10 mm margins.
// In captions "{{" and "}}" stand for literal braces; a placeholder must name a declared parameter.
struct KioskReportDefinition {
    QString name;
    QString title;
    QStringList parameters;
    Band band;
};

inline constexpr qint64 kMaxKioskReportFileSize = 1 << 20;

// Throws ReportError naming the file (and the line) when the data is not such a file.
std::vector<KioskReportDefinition> parseKioskReportFile(const QByteArray& data, const QString& fileName);
std::vector<KioskReportDefinition> loadKioskReportFile(const QString& path);

// Replaces every {Name} by its value (empty when not given).
QString fillPlaceholders(const QString& caption, const QHash<QString, QString>& values);

} // namespace zv::reports
