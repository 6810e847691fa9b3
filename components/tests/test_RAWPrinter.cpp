/*
 * Tests the raw printer against a fake spooler that logs every call by name and refuses the calls
 * listed in its failing set, then against a private CUPS scheduler when one can be started. The
 * printer climbs through up to three steps (open, start document, start page), and its state
 * counts how many have succeeded, from 0 to 3. BeginDoc climbs, while EndDoc and Abort step back
 * down. Each of them stops at the first refused step and leaves the state there, so a later call
 * resumes from that point. Writes reach the connection only at state 3.
 */
#include "components/RAWPrinter.h"

#include "platform/system/CupsSpooler.h"
#include "platform/system/tests/PrivateCups.h"
#include "platform/system/tests/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using zv::sys::RawPrinterConnection;
using zv::sys::RawSpooler;

namespace {

// What the fake spooler was asked, and which calls it refuses.
struct SpoolLog {
    // Each entry is "name" or "name:argument", in call order, so a test compares the whole
    // sequence at once.
    std::vector<std::string> calls;
    std::set<std::string> failing;
    QByteArray defaultText;
    QByteArray written;
    // Each write takes at most this many bytes; a lower value makes writes short.
    qint32 acceptAtMost = 1 << 30;

    // Logs the call even when it is refused, so a refused step still shows up in the sequence.
    bool call(const std::string& name)
    {
        calls.push_back(name);
        return failing.count(name) == 0;
    }
};

class FakeConnection : public RawPrinterConnection {
public:
    explicit FakeConnection(SpoolLog& log) : log_(log) {}
    // Logs "release" when the printer destroys its connection, which shows when the connection is
    // dropped.
    ~FakeConnection() override { log_.calls.push_back("release"); }
    bool startDocument(const QString& title) override { return log_.call("startDocument:" + title.toStdString()); }
    bool startPage() override { return log_.call("startPage"); }
    qint32 write(const char* data, qint32 count) override
    {
        log_.call("write");
        // Writes are never refused; they only return a short count once acceptAtMost is lowered.
        const qint32 n = std::min(count, log_.acceptAtMost);
        log_.written.append(data, n);
        return n;
    }
    bool endPage() override { return log_.call("endPage"); }
    bool endDocument() override { return log_.call("endDocument"); }
    bool abortDocument() override { return log_.call("abortDocument"); }
    bool close() override { return log_.call("close"); }

private:
    SpoolLog& log_;
};

class FakeSpooler : public RawSpooler {
public:
    explicit FakeSpooler(SpoolLog& log) : log_(log) {}
    QByteArray defaultPrinterText() override { return log_.defaultText; }
    std::unique_ptr<RawPrinterConnection> openPrinter(const QString& name) override
    {
        // A refused open returns no connection, which is how the fake makes step 0 fail.
        if (!log_.call("open:" + name.toStdString()))
            return nullptr;
        return std::make_unique<FakeConnection>(log_);
    }

private:
    SpoolLog& log_;
};

struct Fixture {
    SpoolLog log;
    TRAWPrinter printer{nullptr, std::make_shared<FakeSpooler>(log)};
    Fixture()
    {
        printer.setPrinterName("Raw1");
        printer.setDocumentTitle("Doc");
    }
    // Brings the printer to a state with the fake refusing nothing.
    void reach(int state)
    {
        const std::vector<std::string> steps{"open:Raw1", "startDocument:Doc", "startPage"};
        log.failing.clear();
        if (state < 3)
            log.failing.insert(steps[size_t(state)]);
        printer.BeginDoc();
        log.failing.clear();
        log.calls.clear();
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(TRAWPrinter, BeginDocStopsAtAFailingStepAndResumesThere)
{
    struct Case {
        const char* failing;
        int state;
        Calls resumed;
    };
    const Case cases[] = {
        {"open:Raw1", 0, {"open:Raw1", "startDocument:Doc", "startPage"}},
        {"startDocument:Doc", 1, {"startDocument:Doc", "startPage"}},
        {"startPage", 2, {"startPage"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.log.failing.insert(c.failing);
        EXPECT_FALSE(f.printer.BeginDoc()) << c.failing;
        EXPECT_EQ(f.printer.state(), c.state) << c.failing;
        f.log.failing.clear();
        f.log.calls.clear();
        // The resumed sequence has no "open:Other", which shows the name is read only when
        // opening.
        if (c.state > 0)
            f.printer.setPrinterName("Other"); // read only when the printer is opened
        EXPECT_TRUE(f.printer.BeginDoc()) << c.failing;
        EXPECT_EQ(f.printer.state(), 3);
        EXPECT_EQ(f.log.calls, c.resumed) << c.failing;
    }
}

TEST(TRAWPrinter, EndDocAndAbortStepDownUntilAFailingStep)
{
    struct Case {
        int from;
        bool abort;
        const char* failing;
        int state;
        Calls calls;
    };
    // Only a result of state 0 counts as success. From 3 with endDocument refused: endPage
    // succeeds (3 to 2), endDocument fails and the state stays 2. Abort replaces endPage and
    // endDocument with a single abortDocument, even from state 2. A close that succeeds destroys
    // the connection, which logs "release".
    const Case cases[] = {
        {3, false, "", 0, {"endPage", "endDocument", "close", "release"}},
        {3, false, "endPage", 3, {"endPage"}},
        {3, false, "endDocument", 2, {"endPage", "endDocument"}},
        {3, false, "close", 1, {"endPage", "endDocument", "close"}},
        {2, false, "", 0, {"endDocument", "close", "release"}},
        {1, false, "", 0, {"close", "release"}},
        {0, false, "", 0, {}},
        {3, true, "", 0, {"abortDocument", "close", "release"}},
        {3, true, "abortDocument", 3, {"abortDocument"}},
        {2, true, "close", 1, {"abortDocument", "close"}},
        {1, true, "", 0, {"close", "release"}},
        {0, true, "", 0, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.reach(c.from);
        ASSERT_EQ(f.printer.state(), c.from);
        f.log.failing.insert(c.failing);
        const bool result = c.abort ? f.printer.Abort() : f.printer.EndDoc();
        EXPECT_EQ(result, c.state == 0) << c.from << c.abort << c.failing;
        EXPECT_EQ(f.printer.state(), c.state) << c.from << c.abort << c.failing;
        EXPECT_EQ(f.log.calls, c.calls) << c.from << c.abort << c.failing;
    }
}

TEST(TRAWPrinter, WritesOnlyWithAPageOpen)
{
    // States 0 to 2 send nothing: Write returns 0 and a non-empty WriteStr fails, while an empty
    // WriteStr succeeds.
    for (int state = 0; state <= 2; ++state) {
        Fixture f;
        f.reach(state);
        EXPECT_EQ(f.printer.Write("abc", 3), 0);
        EXPECT_FALSE(f.printer.WriteStr("abc"));
        EXPECT_TRUE(f.printer.WriteStr(""));
        EXPECT_TRUE(f.log.calls.empty()) << state;
    }
    Fixture f;
    f.reach(3);
    EXPECT_TRUE(f.printer.WriteLn("abc"));
    EXPECT_TRUE(f.printer.NextPage());
    EXPECT_TRUE(f.printer.CR());
    EXPECT_TRUE(f.printer.LF());
    EXPECT_TRUE(f.printer.WriteStr(""));
    EXPECT_EQ(f.printer.Write("x", -1), 0);
    // Traced through the calls: WriteLn sends "abc" then 0x0A 0x0D, NextPage sends 0x0C, CR sends
    // 0x0D and LF sends 0x0A. The empty WriteStr and the negative count add nothing.
    EXPECT_EQ(f.log.written, QByteArray("abc\x0A\x0D\x0C\x0D\x0A"));
    EXPECT_TRUE(f.printer.BeginDoc()); // a page is open already: nothing is sent
    f.log.acceptAtMost = 2;
    // A short write returns its partial count. WriteStr reports false for a short write and makes
    // only one write call, since the log holds six writes in total.
    EXPECT_EQ(f.printer.Write("xyz", 3), 2);
    EXPECT_FALSE(f.printer.WriteStr("xyz"));
    EXPECT_EQ(f.log.calls, Calls({"write", "write", "write", "write", "write", "write"}));
}

TEST(TRAWPrinter, DefaultPrinterFromTheSystemsText)
{
    struct Case {
        QByteArray text;
        QString name;
    };
    // The name is the text before the first comma or NUL, with leading blanks and control bytes
    // stripped but trailing spaces kept. It is capped at 78 characters, as the 100 'p' case shows.
    // Text that is only blanks, or empty, gives no name and a false result.
    const Case cases[] = {
        {"HP LaserJet,winspool,Ne00:", "HP LaserJet"},
        {"  \t\x01Office raw ,drv,port", "Office raw "},
        {"zvraw", "zvraw"},
        {QByteArray("Lab\0junk,x", 10), "Lab"},
        {QByteArray(100, 'p'), QString(78, 'p')},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.log.defaultText = c.text;
        EXPECT_EQ(f.printer.SetToDefaultPrinter(), !c.name.isEmpty()) << c.text.constData();
        EXPECT_EQ(f.printer.PrinterName(), c.name) << c.text.constData();
    }

    Fixture f;
    f.printer.setPrinterName("");
    // With an empty name, BeginDoc falls back to the default printer text; with none it fails
    // before opening anything.
    EXPECT_FALSE(f.printer.BeginDoc()); // no printer named and no default
    EXPECT_EQ(f.printer.state(), 0);
    EXPECT_TRUE(f.log.calls.empty());
    f.log.defaultText = "Raw2,drv,port";
    EXPECT_TRUE(f.printer.BeginDoc());
    EXPECT_EQ(f.log.calls.front(), "open:Raw2");
}

TEST(TRAWPrinter, DestructionDiscardsAJobInProgress)
{
    SpoolLog log;
    {
        TRAWPrinter printer(nullptr, std::make_shared<FakeSpooler>(log));
        printer.setPrinterName("Raw1");
        ASSERT_TRUE(printer.BeginDoc());
        log.calls.clear();
    }
    // Destroying the printer with a page open aborts the job, closes it and releases the
    // connection.
    EXPECT_EQ(log.calls, Calls({"abortDocument", "close", "release"}));
}

// A raw queue of a private scheduler, with no personal default printer in the way.
struct RawQueue {
    zv::sys::test::PrivateDefaultPrinter defaultPrinter;
    zv::sys::test::PrivateCups cups{"zvraw", "application/vnd.cups-raw", "printed.bin"};
};

TEST(TRAWPrinter, RawBytesReachTheDeviceOfARealCupsQueue)
{
    RawQueue queue;
    // Skips rather than fails when no private scheduler could be started.
    if (!queue.cups.problem().empty())
        GTEST_SKIP() << "No private CUPS scheduler for this test: " << queue.cups.problem();
    zv::sys::test::PrivateCups& cups = queue.cups;
    const auto spooler = std::make_shared<zv::sys::CupsSpooler>(cups.socket());

    TRAWPrinter unknown(nullptr, spooler);
    unknown.setPrinterName("zvmissing");
    EXPECT_FALSE(unknown.BeginDoc());
    EXPECT_EQ(unknown.state(), 0);

    TRAWPrinter printer(nullptr, spooler);
    ASSERT_TRUE(printer.SetToDefaultPrinter());
    EXPECT_EQ(printer.PrinterName(), "zvraw");
    printer.setDocumentTitle("ZEPRA Viewer");

    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.WriteStr("discarded"));
    EXPECT_TRUE(printer.Abort()); // a discarded job prints nothing

    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.WriteLn("abc"));
    EXPECT_TRUE(printer.NextPage());
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_EQ(cups.printed(6), QByteArray("abc\x0A\x0D\x0C"));
    std::vector<ipp_jstate_t> states;
    for (const auto& job : cups.finishedJobs())
        states.push_back(job.state);
    std::sort(states.begin(), states.end());
    // Sorted so that the check does not depend on job order: the aborted job is cancelled and the
    // ended one completed.
    EXPECT_EQ(states, std::vector<ipp_jstate_t>({IPP_JSTATE_CANCELED, IPP_JSTATE_COMPLETED}));
}

// A job cancelled at the server (by an operator, or by the scheduler itself) while the
// printer writes it: the printer must not wedge. An abort of a job that is already gone
// succeeds, nothing is written without a job, and the next job prints.
TEST(TRAWPrinter, AJobCancelledAtTheServerDoesNotWedgeThePrinter)
{
    RawQueue queue;
    if (!queue.cups.problem().empty())
        GTEST_SKIP() << "No private CUPS scheduler for this test: " << queue.cups.problem();
    zv::sys::test::PrivateCups& cups = queue.cups;
    const auto spooler = std::make_shared<zv::sys::CupsSpooler>(cups.socket());

    // The connection itself: after the abort of a cancelled job it takes no more bytes.
    {
        // Uses the connection directly, without the printer. After the server cancels the job,
        // abortDocument still succeeds, a write takes 0 bytes, endDocument fails and close
        // succeeds.
        std::unique_ptr<RawPrinterConnection> connection = spooler->openPrinter("zvraw");
        ASSERT_TRUE(connection && connection->startDocument("cut") && connection->startPage());
        EXPECT_EQ(connection->write("abc", 3), 3);
        ASSERT_EQ(cups.cancelActiveJobs(), 1);
        EXPECT_TRUE(connection->abortDocument());
        EXPECT_EQ(connection->write("def", 3), 0);
        EXPECT_FALSE(connection->endDocument());
        EXPECT_TRUE(connection->close());
    }

    TRAWPrinter printer(nullptr, spooler);
    printer.setPrinterName("zvraw");
    printer.setDocumentTitle("ZEPRA Viewer");
    // Cancelled, then aborted by the program.
    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.WriteStr("lost"));
    ASSERT_EQ(cups.cancelActiveJobs(), 1);
    EXPECT_TRUE(printer.Abort());
    EXPECT_EQ(printer.state(), TRAWPrinter::Closed);

    // Cancelled, then ended by the program: the scheduler may take the end of the
    // document or refuse it; when it refuses, the abort that follows succeeds.
    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.WriteStr("lost too"));
    ASSERT_EQ(cups.cancelActiveJobs(), 1);
    // Either result may come from the scheduler; both paths must end Closed.
    if (!printer.EndDoc()) {
        EXPECT_TRUE(printer.Abort());
    }
    EXPECT_EQ(printer.state(), TRAWPrinter::Closed);

    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.WriteLn("next"));
    EXPECT_TRUE(printer.EndDoc());
    // The job after the cancelled ones prints normally, so the printer did not wedge.
    EXPECT_EQ(cups.printed(6), QByteArray("next\x0A\x0D"));
}
