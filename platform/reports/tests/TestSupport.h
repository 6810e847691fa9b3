#pragma once

#include "platform/reports/PageHolder.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <functional>
#include <ostream>
#include <thread>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zv::reports::testing {

// Runs the event loop until done() holds or ten seconds have gone.
inline bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

inline bool waitFinished(const PageHolder& holder)
{
    return waitFor([&] { return holder.finished(); });
}

inline bool hasTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs a tool and says whether it exited with 0.
inline bool runTool(const QString& name, const QStringList& arguments)
{
    QProcess process;
    process.start(name, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A latch the GUI thread opens for a worker; a holder being destroyed stops the wait.
class Gate {
public:
    void release() { open_ = true; }
    void wait(const PageSink& sink) const
    {
        while (!open_ && !sink.stopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::atomic<bool> open_{false};
};

// A report of `pages` pages whose build is held at the gate before page holdAt. Page n shows the
// text "page n"; with fail the build throws once the gate opens.
class HeldReport : public Report {
public:
    class Snapshot : public ReportSnapshot {
    public:
        Snapshot(const Gate& gate, int pages, int holdAt, bool fail)
            : gate_(gate), pages_(pages), holdAt_(holdAt), fail_(fail)
        {
        }
        void build(PageSink& sink) const override
        {
            for (int n = 1; n <= pages_; ++n) {
                if (n == holdAt_) {
                    gate_.wait(sink);
                    if (fail_)
                        throw ReportError(QStringLiteral("broken picture"));
                }
                Page page(QSize(794, 1123));
                page.drawText({100, 100, 200, 20}, QFont(), Qt::black, 0, QStringLiteral("page %1").arg(n));
                sink.addPage(page);
                sink.progress(n * 100 / pages_);
            }
        }

    private:
        const Gate& gate_;
        int pages_;
        int holdAt_;
        bool fail_;
    };
    std::unique_ptr<ReportSnapshot> snapshot() const override
    {
        return std::make_unique<Snapshot>(gate, pages, holdAt, fail);
    }

    Gate gate;
    int pages = 2;
    int holdAt = 2;
    bool fail = false;
};

} // namespace zv::reports::testing
