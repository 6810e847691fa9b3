/*
 * Runs a throwaway CUPS scheduler for tests. The constructor writes cups-files.conf, cupsd.conf
 * and a pass-through PPD into a temporary folder, runs cupsd on a socket there, waits for the
 * socket and adds a default file-device queue with lpadmin. A failing step sets problem() and
 * stops, so a test checks problem() first. printed and finishedJobs poll the device file and the
 * job list.
 */
#pragma once
// A CUPS scheduler of a test's own on a local socket in a temporary folder, with one default
// queue whose device is a file. Its driver's only filter passes what it is given on unchanged,
// so the file holds exactly the bytes of the job.

#include "platform/system/tests/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zv::sys::test {

// A program on the path, or in the administrator's folders.
inline QString findTool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    // cupsd and lpadmin often live in sbin folders that an ordinary user's path lacks.
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"}) : onPath;
}

class PrivateCups {
public:
    struct Job {
        QString title;
        ipp_jstate_t state;
    };

    // queue: the queue's name; mimeType: what its driver takes ("application/vnd.cups-raw",
    // "application/pdf"); outputName: the device file's name.
    PrivateCups(const QString& queue, const QByteArray& mimeType, const QString& outputName)
        : dir_(QDir::tempPath() + "/zvcups-XXXXXX"), queue_(queue), outputName_(outputName)
    {
        // Leaves problem_ set and no daemon started, so the destructor has nothing to stop.
        if (!dir_.isValid() || findTool("cupsd").isEmpty() || findTool("lpadmin").isEmpty()) {
            problem_ = "cupsd or lpadmin is not installed";
            return;
        }
        // QTemporaryDir makes the folder owner-only; this lets group and others read and enter it
        // (0755).
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                               | QFileDevice::ExeOther);
        for (const char* sub : {"spool", "tmp", "cache", "state", "out"})
            QDir(dir_.path()).mkpath(sub);
        const QByteArray root = dir_.path().toLocal8Bit();
        writeFile(path("cups-files.conf"), "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root
                                               + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root
                                               + "/state\nErrorLog " + root + "/error_log\nAccessLog " + root
                                               + "/access_log\nPageLog " + root + "/page_log\nFileDevice Yes\n");
        // Listens only on the socket, with browsing, web interface and authentication off and
        // every location allowed, so lpadmin and the cancel calls need no credentials.
        writeFile(path("cupsd.conf"), "Listen " + socket().toLocal8Bit()
                                          + "\nLogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n");
        // The only cupsFilter maps mimeType at cost 0 to gziptoany, which copies input that is not
        // gzipped unchanged, so the device file receives the job's bytes.
        writeFile(path("passthrough.ppd"),
                  "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
                  "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PASSTHRU.PPD\"\n*Manufacturer: \"Test\"\n"
                  "*Product: \"(Pass-through)\"\n*ModelName: \"Pass-through\"\n*ShortNickName: \"Pass-through\"\n"
                  "*NickName: \"Pass-through\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                  "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
                  "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                  "*cupsFilter: \""
                      + mimeType
                      + " 0 gziptoany\"\n"
                        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n"
                        "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
                        "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n");

        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground as this QProcess, so the destructor can end it; -c and
        // -s name the two configuration files.
        daemon_.start(findTool("cupsd"), {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
        if (!daemon_.waitForStarted()) {
            problem_ = "cupsd could not be started";
            return;
        }
        // Up to 200 checks 50 ms apart, about 10 seconds, stopping early if cupsd exits.
        for (int i = 0; i < 200 && !QFile::exists(socket()) && daemon_.state() == QProcess::Running; ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket())) {
            // cupsd's merged output and the tail of error_log explain the failure.
            problem_ = "cupsd did not start: " + daemon_.readAll().toStdString() + errorLog();
            return;
        }
        // -E enables the queue and lets it accept jobs; -d then makes it the scheduler's default.
        if (!lpadmin({"-p", queue_, "-E", "-v", "file://" + output(), "-P", path("passthrough.ppd")})
            || !lpadmin({"-d", queue_}))
            problem_ = "the queue could not be set up" + errorLog();
    }
    ~PrivateCups()
    {
        // terminate sends SIGTERM, and kill follows after 10 seconds. dir_ is declared first, so
        // the folder is removed only after the daemon has ended.
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(10000)) {
                daemon_.kill();
                daemon_.waitForFinished();
            }
        }
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    const std::string& problem() const { return problem_; }
    QString socket() const { return path("cups.sock"); }
    QString output() const { return path("out/" + outputName_); }

    // The bytes that reached the device, once a job has finished writing them.
    QByteArray printed(qsizetype expected) const
    {
        QByteArray bytes;
        // Up to 400 reads 50 ms apart, about 20 seconds. The last bytes read are returned even
        // when fewer than expected, so the caller must compare them.
        for (int i = 0; i < 400; ++i) {
            QFile f(output());
            if (f.open(QIODevice::ReadOnly) && (bytes = f.readAll()).size() >= expected)
                break;
            QThread::msleep(50);
        }
        return bytes;
    }

    // The queue's jobs in job order, once there is one and none is pending or printing.
    std::vector<Job> finishedJobs() const
    {
        std::vector<Job> found;
        for (int i = 0; i < 200; ++i) {
            found.clear();
            // A new connection each round; a failed connect gives n of 0 and another round.
            http_t* http = httpConnect2(socket().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
            cups_job_t* jobs = nullptr;
            const int n = http ? cupsGetJobs2(http, &jobs, queue_.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL) : 0;
            for (int j = 0; j < n; ++j)
                found.push_back({QString::fromUtf8(jobs[j].title), jobs[j].state});
            cupsFreeJobs(n, jobs);
            httpClose(http);
            // States after IPP_JSTATE_STOPPED are canceled, aborted and completed, so every listed
            // job has ended. With no job yet the loop keeps waiting; after about 10 seconds the
            // last list is returned as it stands.
            if (n > 0 && std::all_of(found.begin(), found.end(), [](const Job& job) {
                    return job.state > IPP_JSTATE_STOPPED;
                }))
                break;
            QThread::msleep(50);
        }
        return found;
    }

    // Cancels the queue's pending and printing jobs as another client of the scheduler
    // would (an operator at the server); returns how many it cancelled.
    int cancelActiveJobs() const
    {
        http_t* http = httpConnect2(socket().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                    5000, nullptr);
        if (!http)
            return 0;
        cups_job_t* jobs = nullptr;
        const QByteArray queue = queue_.toUtf8();
        const int n = cupsGetJobs2(http, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        int cancelled = 0;
        for (int j = 0; j < n; ++j)
            cancelled += cupsCancelJob2(http, queue.constData(), jobs[j].id, 0) == IPP_STATUS_OK;
        cupsFreeJobs(n, jobs);
        httpClose(http);
        return cancelled;
    }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    static bool writeFile(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    // Only the last 2000 bytes, after a line break, so problem() stays short.
    std::string errorLog() const
    {
        QFile f(path("error_log"));
        return f.open(QIODevice::ReadOnly) ? "\n" + f.readAll().right(2000).toStdString() : std::string();
    }
    bool lpadmin(QStringList args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // -h sends the command to the private scheduler's socket, not the system's.
        p.start(findTool("lpadmin"), QStringList{"-h", socket()} + args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QString queue_;
    QString outputName_;
    QProcess daemon_;
    std::string problem_;
};

// For its life, the test's printer is the private queue: no personal default printer and
// none named by the environment; serve() points CUPS and Qt at the private scheduler.
class PrivateDefaultPrinter {
public:
    PrivateDefaultPrinter()
    {
        // A fresh HOME hides the user's ~/.cups files, whose lpoptions may name a personal
        // default; LPDEST and PRINTER would override the scheduler's default.
        env_.set("HOME", home_.path());
        env_.unset("LPDEST");
        env_.unset("PRINTER");
    }
    ~PrivateDefaultPrinter()
    {
        // cupsSetServer(nullptr) returns libcups to its default server; env_'s destructor restores
        // the environment.
        if (served_)
            cupsSetServer(nullptr);
    }
    PrivateDefaultPrinter(const PrivateDefaultPrinter&) = delete;
    PrivateDefaultPrinter& operator=(const PrivateDefaultPrinter&) = delete;

    void serve(const PrivateCups& cups)
    {
        // CUPS_SERVER serves code that reads the environment, and cupsSetServer serves libcups
        // calls in this process.
        env_.set("CUPS_SERVER", cups.socket());
        cupsSetServer(cups.socket().toLocal8Bit().constData());
        served_ = true;
    }

private:
    QTemporaryDir home_;
    ScopedEnv env_;
    bool served_ = false;
};

} // namespace zv::sys::test
