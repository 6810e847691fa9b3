#include "platform/system/CupsSpooler.h"

#include <cups/cups.h>

#include <utility>

namespace zv::sys {

namespace {

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpCloser>;

HttpPtr connectTo(const QString& server)
{
    QByteArray host;
    int port = ippPort();
    if (server.isEmpty()) {
        host = cupsServer();
    } else if (server.startsWith(QLatin1Char('/'))) {
        host = server.toLocal8Bit();
    } else {
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int given = colon > 0 ? server.mid(colon + 1).toInt(&ok) : 0;
        host = (ok ? server.left(colon) : server).toUtf8();
        if (ok)
            port = given;
    }
    return HttpPtr(httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                30000, nullptr));
}

class CupsConnection : public RawPrinterConnection {
public:
    CupsConnection(QString server, HttpPtr http, QByteArray printer)
        : server_(std::move(server)), http_(std::move(http)), printer_(std::move(printer))
    {
    }

    ~CupsConnection() override
    {
        if (job_ > 0)
            abortDocument();
    }

    bool startDocument(const QString& title) override
    {
        if (!http_)
            return false;
        const QByteArray name = title.toUtf8();
        const int job = cupsCreateJob(http_.get(), printer_.constData(), name.constData(), 0, nullptr);
        if (job <= 0)
            return false;
        if (cupsStartDocument(http_.get(), printer_.constData(), job, name.constData(),
                              CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE) {
            job_ = job;
            abortDocument();
            return false;
        }
        job_ = job;
        return true;
    }

    // A raw stream has no pages of its own: the data decides where pages end.
    bool startPage() override { return job_ > 0; }
    bool endPage() override { return job_ > 0; }

    qint32 write(const char* data, qint32 count) override
    {
        if (job_ <= 0 || count <= 0)
            return 0;
        return cupsWriteRequestData(http_.get(), data, size_t(count)) == HTTP_STATUS_CONTINUE ? count : 0;
    }

    bool endDocument() override
    {
        if (job_ <= 0 || cupsFinishDocument(http_.get(), printer_.constData()) != IPP_STATUS_OK)
            return false;
        job_ = 0;
        return true;
    }

    bool abortDocument() override
    {
        if (job_ <= 0)
            return false;
        // The connection is in the middle of a request: cut it and cancel the job on a
        // fresh one, which then serves the open printer.
        http_.reset();
        http_ = connectTo(server_);
        if (!http_ || cupsCancelJob2(http_.get(), printer_.constData(), job_, 0) != IPP_STATUS_OK)
            return false;
        job_ = 0;
        return true;
    }

    bool close() override
    {
        http_.reset();
        return true;
    }

private:
    QString server_;
    HttpPtr http_;
    QByteArray printer_;
    int job_ = 0;
};

} // namespace

QByteArray CupsSpooler::defaultPrinterText()
{
    const HttpPtr http = connectTo(server_);
    if (!http)
        return {};
    cups_dest_t* dest = cupsGetNamedDest(http.get(), nullptr, nullptr);
    if (!dest)
        return {};
    QByteArray text(dest->name);
    cupsFreeDests(1, dest);
    return text;
}

std::unique_ptr<RawPrinterConnection> CupsSpooler::openPrinter(const QString& name)
{
    HttpPtr http = connectTo(server_);
    const QByteArray printer = name.toUtf8();
    if (!http || printer.isEmpty())
        return nullptr;
    cups_dest_t* dest = cupsGetNamedDest(http.get(), printer.constData(), nullptr);
    if (!dest)
        return nullptr;
    cupsFreeDests(1, dest);
    return std::make_unique<CupsConnection>(server_, std::move(http), printer);
}

std::shared_ptr<RawSpooler> systemRawSpooler()
{
    return std::make_shared<CupsSpooler>();
}

} // namespace zv::sys
