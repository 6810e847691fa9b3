#pragma once
// Raw jobs on CUPS: a job of format application/vnd.cups-raw, streamed while it is
// written.

#include "platform/system/RawSpooler.h"

namespace zv::sys {

class CupsSpooler : public RawSpooler {
public:
    // server: a local socket path or "host[:port]"; empty means the user's CUPS server.
    explicit CupsSpooler(QString server = {}) : server_(std::move(server)) {}
    QByteArray defaultPrinterText() override;
    std::unique_ptr<RawPrinterConnection> openPrinter(const QString& name) override;

private:
    QString server_;
};

} // namespace zv::sys
