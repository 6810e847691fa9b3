#pragma once
// Print spooler for raw jobs: every byte written reaches the printer unchanged.
// A printer connection steps through open -> document -> page and back; each call
// reports success, and a failed call leaves the connection where it was.

#include <QByteArray>
#include <QString>

#include <memory>

namespace zv::sys {

class RawPrinterConnection {
public:
    // Discards a job still open and closes the printer.
    virtual ~RawPrinterConnection() = default;
    virtual bool startDocument(const QString& title) = 0;
    virtual bool startPage() = 0;
    // Number of bytes accepted.
    virtual qint32 write(const char* data, qint32 count) = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;
    // Discards the started document; the printer stays open.
    virtual bool abortDocument() = 0;
    virtual bool close() = 0;
};

class RawSpooler {
public:
    virtual ~RawSpooler() = default;
    // The user's default printer as the system states it ("name,driver,port" or just
    // the name); empty when there is none.
    virtual QByteArray defaultPrinterText() = 0;
    // Null when the printer cannot be opened.
    virtual std::unique_ptr<RawPrinterConnection> openPrinter(const QString& name) = 0;
};

// The system's spooler (CUPS).
std::shared_ptr<RawSpooler> systemRawSpooler();

} // namespace zv::sys
