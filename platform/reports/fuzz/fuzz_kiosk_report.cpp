// Reads arbitrary bytes as a kiosk report file ("zepra.rav"): it must end with named report
// definitions or a report error. The bytes also go through the placeholder filling, with
// the parameters of the reports read.
#include "platform/reports/KioskReportFile.h"
#include "platform/reports/ReportError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto reports = zv::reports::parseKioskReportFile(bytes, QStringLiteral("zepra.rav"));
        QHash<QString, QString> values;
        for (const auto& report : reports)
            for (const QString& parameter : report.parameters)
                values.insert(parameter, QStringLiteral("x"));
        for (const auto& report : reports)
            if (report.name.isEmpty())
                std::abort();
        zv::reports::fillPlaceholders(QString::fromUtf8(bytes.left(4096)), values);
    } catch (const zv::reports::ReportError&) {
    }
    return 0;
}
