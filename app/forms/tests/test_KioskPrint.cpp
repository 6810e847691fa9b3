/*
 * Tests PrintKioskShades, which selects a report, points it at the default printer, sets Color1 to
 * Color6 from a shade callback and executes. A recording fake checks the call order. It also
 * checks the single retry with an empty value when setting a parameter or reading a shade fails,
 * and that a failed retry is passed on. Real report containers check the localized errors for a
 * missing report, a missing file or a foreign file. A private CUPS scheduler with pdftotext checks
 * that the sample report prints the shades and both languages' texts.
 */
#include "FormsTestSupport.h"

#include "app/forms/fReportContainer.h"
#include "platform/reports/ReportError.h"
#include "platform/system/tests/PrivateCups.h"
#include "platform/system/tests/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

#include <cups/cups.h>

#include <stdexcept>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;

// Writes down every call; SetParam throws for one parameter while its value is not empty.
class FakeKioskReports : public TKioskReports {
public:
    // Every call in the order made, as text such as "select Report1" or "Color3=c"; the tests
    // compare the whole list.
    QStringList calls;
    // Empty means no parameter is refused; a refusal needs a nonempty value, so the empty retry of
    // the same parameter succeeds.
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
        // Shade number whose callback throws; 0 never matches, since shades run from 1 to 6.
        int unreadableShade;
        QStringList params;
    };
    // Case two: "Color3=c" is refused, so Color3 is set again with an empty value before Color4.
    // Case three: reading shade 5 fails, so Color5 is set empty once, with no failed attempt
    // before it.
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
            // Shade k maps to a letter: 1 gives 'a', 3 gives 'c', 6 gives 'f'.
            return QString(QChar('a' + k - 1));
        });
        // The whole call list is compared, so both the order and the single retry are checked.
        EXPECT_EQ(rv.calls, (QStringList{"select Report1", "printer"} + c.params + QStringList{"execute"}))
            << c.failingParam << c.unreadableShade;
    }

    // A retry that fails as well reaches the caller, and nothing is executed.
    const auto shade = [](int k) { return QString::number(k); };
    // Every SetParam throws, the empty retry included.
    struct RefusingAll : FakeKioskReports {
        void SetParam(const QString& name, const QString&) override
        {
            calls << name;
            throw std::runtime_error("engine broken");
        }
    } broken;
    EXPECT_THROW(PrintKioskShades(broken, shade), std::runtime_error);
    // Color1 appears twice, as the first attempt and its empty retry; the second failure leaves
    // PrintKioskShades, so Color2 and execute never come.
    EXPECT_EQ(broken.calls, (QStringList{"select Report1", "printer", "Color1", "Color1"}));
}

TEST(KioskPrint, AMissingReportOrFileIsAnErrorAndNothingIsPrinted)
{
    // The messages speak the interface language.
    struct Case {
        // Interface language applied through ScopedLanguage for the case.
        int lcid;
        QByteArray file;     // empty: no file at all
        const char* message; // how the message starts
    };
    // English cases: a valid file naming only Report2, no file, and a file with an unknown header;
    // Greek repeats the first two. Messages are matched by prefix because the missing-file message
    // goes on with the path.
    const Case cases[] = {
        {zv::app::LcidEnglish, "ZVRAV 1\nreport Report2\nparam Color1\nend\n",
         "The report \"Report1\" was not found in \"zepra.rav\"."},
        {zv::app::LcidEnglish, "", "The report file \""},
        {zv::app::LcidEnglish, "RAV\x01\x02", "\"zepra.rav\" is not a report definition file of this program."},
        {zv::app::LcidGreek, "ZVRAV 1\nreport Report2\nparam Color1\nend\n",
         "Η εκτύπωση \"Report1\" δεν βρέθηκε στο \"zepra.rav\"."},
        {zv::app::LcidGreek, "", "Δεν ήταν δυνατό το άνοιγμα του αρχείου εκτύπωσης \""},
    };
    for (const Case& c : cases) {
        // Language and folder are scoped to one iteration, so each case starts fresh.
        const zv::app::test::ScopedLanguage language(c.lcid);
        ProgramFolder folder(false, {});
        // An empty file field writes nothing, so zepra.rav is absent.
        if (!c.file.isEmpty()) {
            QFile rav(folder.path("zepra.rav"));
            ASSERT_TRUE(rav.open(QIODevice::WriteOnly));
            rav.write(c.file);
        }
        TfrmReportContainer container;
        container.FormCreate();
        // FormCreate must still create the project when the file is missing or bad; the error
        // comes only when printing.
        ASSERT_NE(container.RvProject(), nullptr);
        EXPECT_EQ(container.RvProject()->ProjectFile(), folder.path("zepra.rav"));
        // Were anything printed, it would land here.
        container.RvProject()->RvSystem1().printerSettings().printerName = "zv-no-such-printer";
        try {
            PrintKioskShades(container.rv(), [](int k) { return QString::number(k); });
            // Reaching this line means no ReportError was thrown, which fails the case; other
            // exception types are not caught here.
            ADD_FAILURE() << "printed: " << c.file.constData();
        } catch (const zv::reports::ReportError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

// The sample report is given the shade names alone, the last one empty for a picture of five
// shades, and no interface language: it prints the names as given in order, with no numbered
// line left empty, under headings and notes in both languages.
TEST(KioskPrint, TheSampleReportReachesTheDefaultPrinterWithItsShadesInBothLanguages)
{
    zv::sys::test::PrivateDefaultPrinter defaultPrinter;
    zv::sys::test::PrivateCups cups("zvkiosk", "application/pdf", "printed.pdf");
    // A nonempty problem() means the private scheduler could not start, and the test is skipped
    // rather than failed.
    if (!cups.problem().empty())
        GTEST_SKIP() << "No private CUPS scheduler for this test: " << cups.problem();
    if (zv::sys::test::findTool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Served only after both skip checks pass.
    defaultPrinter.serve(cups);

    ProgramFolder folder(false, {});
    ASSERT_TRUE(QFile::copy(zv::test::SourcePath(QStringLiteral("resources/zepra.rav")), folder.path("zepra.rav")));
    TfrmReportContainer container;
    container.FormCreate();
    // FormCreate must make this container the global frmReportContainer.
    ASSERT_EQ(frmReportContainer.data(), &container);
    // A destination chosen before is replaced by the printer.
    container.RvProject()->RvSystem1().printerSettings().outputFileName = folder.path("not-here.pdf");
    // Six shades with the last one empty, as for a picture of five shades; the Greek names check
    // that non-Latin text reaches the PDF.
    const QStringList shades{"RAL 1000", "Λευκό Πάγου", "NCS S 0502-Y", "Ώχρα", "Μπλε 12", ""};
    // k starts at 1, so shades[k - 1] gives shade 1 the first entry.
    PrintKioskShades(container.rv(), [&](int k) { return shades[k - 1]; });
    QStringList titles;
    for (const auto& job : cups.finishedJobs())
        titles << job.title;

    // Exactly one finished job, with the report's title.
    EXPECT_EQ(titles, QStringList{"Zepra Color Report"});
    // The earlier output file setting must not produce a file.
    EXPECT_FALSE(QFile::exists(folder.path("not-here.pdf")));
    QProcess text;
    text.start(zv::sys::test::findTool("pdftotext"), {cups.output(), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    // simplified collapses line breaks and runs of spaces, so the shade names can be matched as
    // one space-separated run.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("RAL 1000 Λευκό Πάγου NCS S 0502-Y Ώχρα Μπλε 12")))
        << printed.toStdString();
    // No "1. " to "6. " at the start or after a space: no numbered line is printed, not even for
    // the empty sixth shade.
    EXPECT_FALSE(printed.contains(QRegularExpression(QStringLiteral("(^| )[1-6]\\. ")))) << printed.toStdString();
    // Headings and notes in both languages must all be present.
    for (const char* words : {"Αποχρώσεις ZEPRA", "ZEPRA color shades", "διαφέρουν από την πραγματικότητα",
                              "may vary from actual paint colors"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(words))) << words << "\n" << printed.toStdString();
}

} // namespace
