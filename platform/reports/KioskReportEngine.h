#pragma once

#include "platform/reports/KioskReportFile.h"
#include "platform/reports/Printing.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace zv::reports {

// Prints a report of a definition file straight to the printer: no preview and no dialog,
// only a status window while the pages go out.
class KioskReportEngine {
public:
    static inline const QString kJobTitle = QStringLiteral("Zepra Color Report");
    static inline const QString kStatusTitle = QStringLiteral("Report Status");
    static inline const QString kStatusFormat = QStringLiteral("Printing page %p");

    void setProjectFile(const QString& path);

    // Selects a report by its short name; false when the file has none of that name. Reads the file
    // on first use and throws ReportError when it cannot be read or is not a definition file.
    bool selectReport(const QString& shortName);
    void setParam(const QString& name, const QString& value);

    // The destination; by default the system's default printer.
    PrinterSettings& printerSettings() { return printerSettings_; }

    // Fills the selected report's placeholders and prints it. Throws ReportError when no report
    // was found, and prints nothing then.
    void execute();

    static QString statusText(int page);

private:
    QString projectFile_;
    std::optional<std::vector<KioskReportDefinition>> definitions_;
    const KioskReportDefinition* selected_ = nullptr;
    QString requested_;
    QHash<QString, QString> params_;
    PrinterSettings printerSettings_;
};

} // namespace zv::reports
