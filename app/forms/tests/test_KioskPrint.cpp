#include "FormsTestSupport.h"

#include "app/forms/fReportContainer.h"
#include "platform/reports/ReportError.h"
#include "platform/system/tests/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <stdexcept>

namespace {

using zv::app::test::ProgramFolder;

// Writes down every call; SetParam throws for one parameter while its value is not empty.
class FakeKioskReports : public TKioskReports {
public:
    QStringList calls;
    QString failingParam;

    bool SelectReport(const QString& shortName) override
    {
        calls << "select " + shortName;
        return true;
    }
    void SetDefaultDestinationPrinter() override { calls << "printer"; }
    void SetParam(const QString& name, const QString& value) override
    {
        calls << name + "=" + value;
        if (name == failingParam && !value.isEmpty())
            throw std::runtime_error("parameter refused");
    }
    void Execute() override { calls << "execute"; }
};

TEST(KioskPrint, SelectsPrinterSetsSixShadesRetryingFailuresEmptyThenExecutes)
{
    struct Case {
        const char* failingParam;
        int unreadableShade;
        QStringList params;
    };
    const Case cases[] = {
        {"", 0, {"Color1=a", "Color2=b", "Color3=c", "Color4=d", "Color5=e", "Color6=f"}},
        {"Color3", 0, {"Color1=a", "Color2=b", "Color3=c", "Color3=", "Color4=d", "Color5=e", "Color6=f"}},
        {"", 5, {"Color1=a", "Color2=b", "Color3=c", "Color4=d", "Color5=", "Color6=f"}},
    };
    for (const Case& c : cases) {
        FakeKioskReports rv;
        rv.failingParam = c.failingParam;
        PrintKioskShades(rv, [&](int k) {
            if (k == c.unreadableShade)
                throw std::runtime_error("no caption");
            return QString(QChar('a' + k - 1));
        });
        EXPECT_EQ(rv.calls, (QStringList{"select Report1", "printer"} + c.params + QStringList{"execute"}))
            << c.failingParam << c.unreadableShade;
    }

    // A retry that fails as well reaches the caller, and nothing is executed.
    const auto shade = [](int k) { return QString::number(k); };
    struct RefusingAll : FakeKioskReports {
        void SetParam(const QString& name, const QString&) override
        {
            calls << name;
            throw std::runtime_error("engine broken");
        }
    } broken;
    EXPECT_THROW(PrintKioskShades(broken, shade), std::runtime_error);
    EXPECT_EQ(broken.calls, (QStringList{"select Report1", "printer", "Color1", "Color1"}));
}

TEST(KioskPrint, AMissingReportOrFileIsAnErrorAndNothingIsPrinted)
{
    struct Case {
        QByteArray file; // empty: no file at all
        const char* message; // how the message starts
    };
    const Case cases[] = {
        {"ZVRAV 1\nreport Report2\nparam Color1\nend\n", "The report \"Report1\" was not found in \"zepra.rav\"."},
        {"", "The report file \""},
        {"RAV\x01\x02", "\"zepra.rav\" is not a report definition file of this program."},
    };
    for (const Case& c : cases) {
        ProgramFolder folder(false, {});
        if (!c.file.isEmpty()) {
            QFile rav(folder.path("zepra.rav"));
            ASSERT_TRUE(rav.open(QIODevice::WriteOnly));
            rav.write(c.file);
        }
        TfrmReportContainer container;
        container.FormCreate();
        ASSERT_NE(container.RvProject(), nullptr);
        EXPECT_EQ(container.RvProject()->ProjectFile(), folder.path("zepra.rav"));
        // Were anything printed, it would land here.
        container.RvProject()->RvSystem1().printerSettings().printerName = "zv-no-such-printer";
        try {
            PrintKioskShades(container.rv(), [](int k) { return QString::number(k); });
            ADD_FAILURE() << "printed: " << c.file.constData();
        } catch (const zv::reports::ReportError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

QString Tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A CUPS scheduler of the test's own on a local socket, with one default queue "zvkiosk"
// that writes the PDF it receives unchanged into a file.
class PrivateCups {
public:
    PrivateCups() : dir_(QDir::tempPath() + "/zvkiosk-XXXXXX")
    {
        if (!dir_.isValid() || Tool("cupsd").isEmpty() || Tool("lpadmin").isEmpty()) {
            problem_ = "cupsd or lpadmin is not installed";
            return;
        }
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther);
        for (const char* sub : {"spool", "tmp", "cache", "state", "out"})
            QDir(dir_.path()).mkpath(sub);
        const QByteArray root = dir_.path().toLocal8Bit();
        WriteFile(path("cups-files.conf"), "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root
                                               + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root
                                               + "/state\nErrorLog " + root + "/error_log\nAccessLog " + root
                                               + "/access_log\nPageLog " + root + "/page_log\nFileDevice Yes\n");
        WriteFile(path("cupsd.conf"), "Listen " + socket().toLocal8Bit()
                                          + "\nLogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n");
        WriteFile(path("pdf.ppd"),
                  "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
                  "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PDFPASS.PPD\"\n*Manufacturer: \"Test\"\n"
                  "*Product: \"(PDF)\"\n*ModelName: \"PDF pass-through\"\n*ShortNickName: \"PDF pass-through\"\n"
                  "*NickName: \"PDF pass-through\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                  "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
                  "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                  "*cupsFilter: \"application/pdf 0 gziptoany\"\n"
                  "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n"
                  "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
                  "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n");
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(Tool("cupsd"), {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
        if (!daemon_.waitForStarted()) {
            problem_ = "cupsd could not be started";
            return;
        }
        for (int i = 0; i < 200 && !QFile::exists(socket()) && daemon_.state() == QProcess::Running; ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket())) {
            problem_ = "cupsd did not start: " + daemon_.readAll().toStdString();
            return;
        }
        if (!lpadmin({"-p", "zvkiosk", "-E", "-v", "file://" + output(), "-P", path("pdf.ppd")})
            || !lpadmin({"-d", "zvkiosk"}))
            problem_ = "the queue could not be set up";
    }
    ~PrivateCups()
    {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(10000)) {
                daemon_.kill();
                daemon_.waitForFinished();
            }
        }
    }
    const std::string& problem() const { return problem_; }
    QString socket() const { return path("cups.sock"); }
    QString output() const { return path("out/printed.pdf"); }

    // The titles of the queue's jobs once none is pending or printing.
    QStringList finishedJobTitles() const
    {
        QStringList titles;
        for (int i = 0; i < 200; ++i) {
            titles.clear();
            bool done = true;
            http_t* http = httpConnect2(socket().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
            cups_job_t* jobs = nullptr;
            const int n = http ? cupsGetJobs2(http, &jobs, "zvkiosk", 0, CUPS_WHICHJOBS_ALL) : 0;
            for (int j = 0; j < n; ++j) {
                titles << QString::fromUtf8(jobs[j].title);
                done = done && jobs[j].state == IPP_JSTATE_COMPLETED;
            }
            cupsFreeJobs(n, jobs);
            httpClose(http);
            if (n > 0 && done)
                break;
            QThread::msleep(50);
        }
        return titles;
    }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool lpadmin(QStringList args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Tool("lpadmin"), QStringList{"-h", socket()} + args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess daemon_;
    std::string problem_;
};

TEST(KioskPrint, TheSampleReportReachesTheDefaultPrinterWithTheSixShades)
{
    zv::sys::test::ScopedEnv env;
    QTemporaryDir home;
    env.set("HOME", home.path()); // no personal default printer
    env.unset("LPDEST");
    env.unset("PRINTER");
    PrivateCups cups;
    if (!cups.problem().empty())
        GTEST_SKIP() << "No private CUPS scheduler for this test: " << cups.problem();
    if (Tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    env.set("CUPS_SERVER", cups.socket());
    cupsSetServer(cups.socket().toLocal8Bit().constData());

    ProgramFolder folder(false, {});
    ASSERT_TRUE(QFile::copy(ZV_SOURCE_DIR "/resources/zepra.rav", folder.path("zepra.rav")));
    TfrmReportContainer container;
    container.FormCreate();
    ASSERT_EQ(frmReportContainer.data(), &container);
    // A destination chosen before is replaced by the printer.
    container.RvProject()->RvSystem1().printerSettings().outputFileName = folder.path("not-here.pdf");
    const QStringList shades{"RAL 1000", "Λευκό Πάγου", "NCS S 0502-Y", "Ώχρα", "Μπλε 12", "Κόκκινο 7"};
    PrintKioskShades(container.rv(), [&](int k) { return shades[k - 1]; });
    const QStringList titles = cups.finishedJobTitles();
    cupsSetServer(nullptr);

    EXPECT_EQ(titles, QStringList{"Zepra Color Report"});
    EXPECT_FALSE(QFile::exists(folder.path("not-here.pdf")));
    QProcess text;
    text.start(Tool("pdftotext"), {cups.output(), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(printed.contains(QStringLiteral("%1. %2").arg(k + 1).arg(shades[k])))
            << shades[k].toStdString() << "\n" << printed.toStdString();
}

} // namespace
