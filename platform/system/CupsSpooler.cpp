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
    return HttpPtr(httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
}

// Every status of the "successful" class counts, not only successful-ok itself.
bool successful(ipp_status_t status)
{
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// A job streamed on one request connection. The job lives only as long as that request:
// whenever the connection is dropped (an abort, a failed write, the end of the document)
// the job is over for us, and nothing more can be written to it.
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
        if (job_ > 0 || !connection())
            return false;
        const QByteArray name = title.toUtf8();
        const int job = cupsCreateJob(http_.get(), printer_.constData(), name.constData(), 0, nullptr);
        if (job <= 0)
            return false;
        job_ = job;
        if (cupsStartDocument(http_.get(), printer_.constData(), job, name.constData(), CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE) {
            abortDocument();
            return false;
        }
        return true;
    }

    // A raw stream has no pages of its own: the data decides where pages end.
    bool startPage() override { return job_ > 0; }
    bool endPage() override { return job_ > 0; }

    qint32 write(const char* data, qint32 count) override
    {
        if (job_ <= 0 || count <= 0)
            return 0;
        if (cupsWriteRequestData(http_.get(), data, size_t(count)) != HTTP_STATUS_CONTINUE) {
            // The request is broken (the job was cancelled, the server went away).
            dropJob();
            return 0;
        }
        return count;
    }

    bool endDocument() override
    {
        if (job_ <= 0)
            return false;
        const ipp_status_t status = cupsFinishDocument(http_.get(), printer_.constData());
        if (successful(status)) {
            job_ = 0;
            return true;
        }
        // The server refused the document (a job cancelled meanwhile): nothing can follow
        // on that request; an abort now only has to see that the job is gone.
        cancelled_ = job_;
        dropJob();
        return false;
    }

    bool abortDocument() override
    {
        const int job = job_ > 0 ? job_ : std::exchange(cancelled_, 0);
        if (job <= 0)
            return true; // the job has already ended
        // The connection is in the middle of a request: cut it, and cancel the job on a
        // fresh one. A job the server has already cancelled or finished is aborted too.
        dropJob();
        cancelled_ = 0;
        if (!connection())
            return false;
        const ipp_status_t status = cupsCancelJob2(http_.get(), printer_.constData(), job, 0);
        return successful(status) || status == IPP_STATUS_ERROR_NOT_POSSIBLE || status == IPP_STATUS_ERROR_NOT_FOUND;
    }

    bool close() override
    {
        if (job_ > 0)
            abortDocument();
        http_.reset();
        return true;
    }

private:
    // The request connection, made again after it was dropped.
    http_t* connection()
    {
        if (!http_)
            http_ = connectTo(server_);
        return http_.get();
    }

    void dropJob()
    {
        http_.reset();
        job_ = 0;
    }

    QString server_;
    HttpPtr http_;
    QByteArray printer_;
    int job_ = 0;       // the job being streamed
    int cancelled_ = 0; // a job whose document the server refused, for the abort to look at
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
