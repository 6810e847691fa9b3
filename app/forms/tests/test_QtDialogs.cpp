#include "FormsTestSupport.h"

#include "app/i18n/QtTranslation.h"
#include "platform/reports/Printing.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QAbstractButton>
#include <QTimer>

namespace {

// Qt's dialogs the program shows speak the interface language, and follow its switch.
TEST(FormsQtDialogs, FileDialogAndInputBoxFollowTheLanguage)
{
    struct Case {
        int lcid;
        const char* fileName;
        const char* cancel;
    } cases[] = {{zv::app::LcidGreek, "Ό&νομα αρχείου:", "Άκυρο"},
                 {zv::app::LcidEnglish, "File &name:", "Cancel"},
                 {zv::app::LcidGreek, "Ό&νομα αρχείου:", "Άκυρο"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        const zv::app::test::ScopedLanguage language(c.lcid);
        {
            QFileDialog dialog(nullptr, QStringLiteral("JPG"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            QStringList shown;
            QTimer::singleShot(0, [&] {
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    shown << label->text();
                for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                    shown << button->text();
                dialog.reject();
            });
            dialog.exec();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.fileName))) << shown.join('|').toStdString();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cancel))) << shown.join('|').toStdString();
        }
        QStringList texts;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                texts << button->text();
            static_cast<QDialog*>(box)->reject();
        });
        QInputDialog::getText(nullptr, QStringLiteral("?"), QStringLiteral("?"));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.cancel))) << texts.join('|').toStdString();
    }
}

// The messages of our own layers, here the report engine's, speak it too.
TEST(FormsQtDialogs, ReportEngineMessagesInTheInterfaceLanguage)
{
    struct Case {
        int lcid;
        const char* message;
    } cases[] = {{zv::app::LcidGreek, "Δεν ήταν δυνατό το άνοιγμα του εκτυπωτή \"/nonexistent/out.pdf\"."},
                 {zv::app::LcidEnglish, "The printer \"/nonexistent/out.pdf\" could not be opened."}};
    for (const Case& c : cases) {
        const zv::app::test::ScopedLanguage language(c.lcid);
        zv::reports::Report report;
        report.addDetailBand(100);
        report.printerSettings.outputFileName = QStringLiteral("/nonexistent/out.pdf");
        try {
            report.print();
            ADD_FAILURE() << "printed into a missing folder";
        } catch (const zv::reports::ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(FormsQtDialogs, TranslationFileOfEachLanguage)
{
    EXPECT_EQ(zv::app::QtTranslationPath(QStringLiteral("/opt/zepra"), zv::app::LcidGreek),
              QStringLiteral("/opt/zepra/translations/qt_el.qm"));
    EXPECT_EQ(zv::app::QtTranslationPath(QStringLiteral("/opt/zepra/"), zv::app::LcidEnglish), QString());
    EXPECT_FALSE(zv::app::UseQtTranslation(QStringLiteral("/nonexistent"), zv::app::LcidGreek));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_TRUE(zv::app::UseQtTranslation(QStringLiteral(ZV_PROGRAM_DIR), zv::app::LcidGreek));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Άκυρο"));
}

} // namespace
