/*
 * Tests the kiosk report path in four parts. First, definition text is parsed into named reports
 * and placeholders are filled. Second, foreign or broken input is refused with the exact user
 * message, and special files are refused. Third, the engine selects a report, takes its parameters
 * and prints it to a PDF, which is read back with pdftotext and pdfinfo.
 */
#include "platform/reports/KioskReportEngine.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/tests/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

namespace zv::reports {
namespace {

using testing::hasTool;
using testing::runTool;

// The file holds two reports. In Report1 only the text, box and date lines become elements, three
// in all. Its band height of 117 is the date's top 100 plus its height 17, the lowest bottom of
// the three.
const QByteArray kDefinition = "ZVRAV 1\n"
                               "# a sample\n"
                               "report Report1\n"
                               "title Colours\n"
                               "param Color1 Color2\n"
                               "font 20 bold Arial\n"
                               "color #000000\n"
                               "text 0 0 700 30 : Αποχρώσεις {Color1} και {{{Color2}}}\n"
                               "box 0 40 100 50 #FF0000 round 0.3\n"
                               "date 0 100 150 17 right\n"
                               "end\n"
                               "report Other\n"
                               "end\n";

TEST(ReportsKioskReportFile, ReadsReportsAndFillsPlaceholders)
{
    const auto reports = parseKioskReportFile(kDefinition, QStringLiteral("zepra.rav"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, QStringLiteral("Report1"));
    EXPECT_EQ(reports[0].title, QStringLiteral("Colours"));
    EXPECT_EQ(reports[0].parameters, (QStringList{"Color1", "Color2"}));
    EXPECT_EQ(reports[0].band.elements().size(), 3u);
    EXPECT_EQ(reports[0].band.height, 117);
    const QHash<QString, QString> values{{"Color1", "RAL 1000"}, {"Color2", "Λευκό"}};
    struct Case {
        const char* caption;
        const char* filled;
    };
    // Doubled braces give a literal brace, so three braces give the value inside one pair of
    // braces. An unknown name is filled with nothing.
    for (const Case& c :
         {Case{"{Color1}", "RAL 1000"}, Case{"a {Color2} b", "a Λευκό b"}, Case{"{{Color1}}", "{Color1}"},
          Case{"{{{Color1}}}", "{RAL 1000}"}, Case{"{Missing}", ""}, Case{"no placeholder", "no placeholder"}}) {
        EXPECT_EQ(fillPlaceholders(QString::fromUtf8(c.caption), values), QString::fromUtf8(c.filled)) << c.caption;
    }
}

TEST(ReportsKioskReportFile, RefusesWhatIsNotOurs)
{
    struct Case {
        QByteArray data;
        const char* message;
    };
    // The length comes from sizeof minus the terminator, so the embedded zero bytes stay in the
    // data.
    static constexpr char kForeign[] = "RAV\x00\x01\x02\xff\xfe binary";
    const Case cases[] = {
        {QByteArray(kForeign, sizeof(kForeign) - 1), "\"zepra.rav\" is not a report definition file of this program."},
        {"", "\"zepra.rav\" is not a report definition file of this program."},
        {"ZVRAV 2\n", "\"zepra.rav\" is not a report definition file of this program."},
        {"ZVRAV 1\nreport R\ntext 0 0 10 10 : {Color9}\nend\n",
         "\"zepra.rav\", line 3: \"{Color9}\" names no declared parameter."},
        {"ZVRAV 1\nreport R\n", "\"zepra.rav\", line 2: the report \"R\" has no \"end\"."},
        {"ZVRAV 1\ntext 0 0 1 1 : x\n", "\"zepra.rav\", line 2: \"text\" outside a report."},
        {"ZVRAV 1\nreport R\nbox 0 0 99999 1 #000000\nend\n",
         "\"zepra.rav\", line 3: positions and sizes lie from 0 to 4000."},
        {"ZVRAV 1\nreport R\ncolor red\nend\n", "\"zepra.rav\", line 3: \"red\" is not a colour of the form #RRGGBB."},
        {"ZVRAV 1\nreport R\nlogo x\nend\n", "\"zepra.rav\", line 3: unknown keyword \"logo\"."},
    };
    for (const Case& c : cases) {
        try {
            parseKioskReportFile(c.data, QStringLiteral("zepra.rav"));
            ADD_FAILURE() << "accepted: " << c.data.constData();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(ReportsKioskReportFile, RefusesSpecialFilesWithoutBlocking)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("zepra.rav"));
    const QString zero = dir.filePath(QStringLiteral("zero.rav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Neither file may be read. Opening a FIFO for reading waits for a writer, and /dev/zero never
    // ends, so the loader must refuse both without reading them.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, zero}) {
        try {
            loadKioskReportFile(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ReportError& e) {
            // The message must say both that the file could not be opened and why.
            EXPECT_TRUE(e.message().contains(QLatin1String("could not be opened"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("not a regular file"))) << e.message().toStdString();
        }
    }
}

class ReportsKioskEngine : public ::testing::Test {
protected:
    // Each test starts from a fresh copy of kDefinition in its own temporary directory. It prints
    // to a PDF file there rather than to a printer.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(kDefinition);
        engine.setProjectFile(dir.filePath(QStringLiteral("zepra.rav")));
        engine.printerSettings().outputFileName = pdf();
    }
    // Overwrites the definition file; used to swap in foreign bytes in the middle of a test.
    void write(const QByteArray& data)
    {
        QFile file(dir.filePath(QStringLiteral("zepra.rav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir dir;
    KioskReportEngine engine;
};

TEST_F(ReportsKioskEngine, PrintsTheSelectedReportWithItsParameters)
{
    EXPECT_TRUE(engine.selectReport(QStringLiteral("Report1")));
    engine.setParam(QStringLiteral("Color1"), QStringLiteral("RAL 1000"));
    engine.setParam(QStringLiteral("Color2"), QStringLiteral("Λευκό"));
    engine.execute();
    ASSERT_TRUE(QFile::exists(pdf()));
    if (!hasTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf(), dir.filePath(QStringLiteral("out.txt"))}));
    QFile text(dir.filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    // {{{Color2}}} must print as the value inside one pair of braces.
    EXPECT_TRUE(printed.contains(QStringLiteral("Αποχρώσεις RAL 1000 και {Λευκό}"))) << printed.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf()});
    ASSERT_TRUE(info.waitForFinished());
    const QByteArray fields = info.readAllStandardOutput();
    // The PDF's title must be this fixed string, not the report's own title line.
    const QRegularExpression title(QStringLiteral("^Title:\\s+Zepra Color Report$"),
                                   QRegularExpression::MultilineOption);
    EXPECT_TRUE(title.match(QString::fromUtf8(fields)).hasMatch()) << fields.constData();
}

TEST_F(ReportsKioskEngine, RefusesAMissingReportAndAForeignFileAndPrintsNothing)
{
    // An unknown name is refused with false. execute then throws, and its message names both the
    // report and the file.
    EXPECT_FALSE(engine.selectReport(QStringLiteral("Report2")));
    try {
        engine.execute();
        ADD_FAILURE() << "a missing report was executed";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The report \"Report2\" was not found in \"zepra.rav\"."));
    }
    // The length 7 is passed explicitly so the leading zero byte is kept.
    write(QByteArray("\x00RAV2\x01\x02", 7));
    // The file is set again after the rewrite; from then on selectReport throws rather than
    // returning false.
    engine.setProjectFile(dir.filePath(QStringLiteral("zepra.rav")));
    EXPECT_THROW(engine.selectReport(QStringLiteral("Report1")), ReportError);
    EXPECT_THROW(engine.execute(), ReportError);
    engine.setProjectFile(dir.filePath(QStringLiteral("absent.rav")));
    EXPECT_THROW(engine.selectReport(QStringLiteral("Report1")), ReportError);
    // None of the failures above may leave a PDF behind.
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST(ReportsKioskReportFile, TheShippedSampleHasReport1WithSixColours)
{
    // Reads the sample definition that ships in the source tree.
    const auto reports = loadKioskReportFile(zv::test::SourcePath(QStringLiteral("resources/zepra.rav")));
    const auto found = std::find_if(reports.begin(), reports.end(), [](const auto& r) { return r.name == "Report1"; });
    ASSERT_NE(found, reports.end());
    EXPECT_EQ(found->parameters, (QStringList{"Color1", "Color2", "Color3", "Color4", "Color5", "Color6"}));
}

} // namespace
} // namespace zv::reports
