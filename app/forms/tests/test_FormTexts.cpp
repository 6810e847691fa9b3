/*
 * Checks that every translation row from FormTextRows lands on a real control that takes text. The
 * test starts the program and builds an empty report so that the preview window exists. It then
 * walks the rows. A form the localizer has not registered is a fault only if a built live widget
 * of that name exists, and then only once per form. For a registered form, the component must be
 * found and must accept the row's greek text through ApplyProperty. Faults are gathered into one
 * list, so a single run shows all of them.
 */
#include "FormsTestSupport.h"

#include "app/forms/ZepraProgram.h"
#include "app/i18n/TranslationData.h"
#include "app/reports/qrQBTprev.h"
#include "platform/i18n/Localizer.h"
#include "platform/i18n/PropertyAppliers.h"
#include "platform/reports/PageHolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>

namespace {

using zv::app::test::ProgramFolder;

// The live widget of a form name: a top-level window or a frame inside one.
QWidget* liveForm(const QString& name)
{
    // Each top-level window is checked by its own name and then for the first descendant of that
    // name, before the next window is tried.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
        for (QWidget* inner : top->findChildren<QWidget*>(name))
            return inner;
    }
    // nullptr means no window or frame of that name exists at all, which the caller treats as not
    // built.
    return nullptr;
}

TEST(FormTexts, EveryRowOfALiveFormReachesItsComponent)
{
    ProgramFolder folder;
    zv::app::ZepraProgram program(zv::app::ProgramWindows({}));
    ASSERT_TRUE(program.Start());
    // The report preview exists only while a report is previewed.
    zv::reports::Report report;
    // The build is polled with processEvents for at most 10000 ms, and the assertion stops the
    // test if the pages are still unfinished, since the preview needs finished pages.
    const std::shared_ptr<zv::reports::PageHolder> pages = zv::reports::PageHolder::startBuild(report);
    QElapsedTimer waited;
    waited.start();
    while (!pages->finished() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(pages->finished());
    // Made only after the pages are finished, so its frame is live while the rows are walked.
    TQRQbtPreview preview(nullptr, pages);

    const zv::i18n::Localizer& localizer = zv::i18n::TheLocalizer();
    // Taken once before the loop, so a form that registers during the walk is not seen here.
    const auto registered = localizer.RegisteredForms();
    QStringList faults;
    // Remembers each unregistered form already judged, so a form with many rows adds at most one
    // fault.
    QSet<QString> checked;
    for (const zv::app::FormTextRow& row : zv::app::FormTextRows()) {
        const QString form = QString::fromUtf8(row.form);
        const QString component = QString::fromUtf8(row.component);
        if (!registered.contains(form)) {
            QWidget* live = liveForm(form);
            // A window that has no controls yet is not built; once it is, it must register.
            const bool built = live && !live->findChildren<QWidget*>().isEmpty();
            // Only the first row of a form can add this fault; later rows of the same form find it
            // in the checked set.
            if (built && !checked.contains(form))
                faults.append(form + QStringLiteral(": live but not registered"));
            checked.insert(form);
            continue;
        }
        // A registered form that lacks the component is reported for each such row, and the row is
        // then skipped.
        QObject* target = localizer.FindComponent(form, component);
        if (!target) {
            faults.append(form + QLatin1Char('.') + component + QStringLiteral(": no such component"));
            continue;
        }
        const QString value = QString::fromUtf8(row.greek);
        // ApplyProperty returns false when the property cannot take a string; the row's greek text
        // serves as the sample value.
        if (!zv::i18n::ApplyProperty(*target, QString::fromUtf8(row.property), value))
            faults.append(form + QLatin1Char('.') + component + QLatin1Char('.') + QString::fromUtf8(row.property)
                          + QStringLiteral(": the property takes no text"));
    }
    // All faults are joined into the failure message, one per line.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // These six forms must be registered after the walk, whether or not any row names them.
    for (const char* form : {"Form1", "frmImage", "frameToolBox", "frmWaitMessage", "repViewer", "QRQbtPreview"})
        EXPECT_TRUE(registered.contains(QLatin1String(form))) << form;
}

} // namespace
