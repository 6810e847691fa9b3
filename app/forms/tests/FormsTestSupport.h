/*
 * Gives each test its own temporary program folder and installs a FormEnvironment whose desktop
 * services append to a Recorder instead of acting. An error handler collects reported errors into
 * the same recorder. Tests preset the recorder's answers, outcomes and flags before the code under
 * test runs and read its lists afterwards. ScopedLanguage switches the interface language with the
 * locale notification attached and restores Greek on exit.
 */
#pragma once
// A program folder of its own for each test: the catalogue, the language libraries and
// a settings file, with the desktop's services replaced by recorders.

#include "app/data/uImageDBUtilities.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "platform/i18n/Localizer.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include "tests/support/TestPaths.h"

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zv::app::test {

// Every list grows in call order, and the flags and outcomes are read at each call, so changing
// them mid-test affects only later calls.
struct Recorder {
    QStringList questions;
    // Replies for messageDlg, taken front first. Once the queue is empty, every question is
    // answered No.
    std::deque<QMessageBox::StandardButton> answers;
    QStringList messages;
    QStringList addresses;
    QStringList documents;
    // What the desktop's opener reports for a document that exists.
    zv::sys::OpenResult openerOutcome = zv::sys::OpenResult::Opened;
    QStringList probes;
    bool probeSucceeds = true;
    bool typeRegistered = true;
    int registrations = 0;
    bool registrationSucceeds = true;
    QStringList errors;
    // Mails handed over; each is answered from the event loop with mailOutcome.
    std::vector<zv::sys::MailMessage> mails;
    zv::sys::MailOutcome mailOutcome = zv::sys::MailOutcome::Sent;
};

class ProgramFolder {
public:
    // withCatalogue: an empty "CT.qdb"; languages: the image libraries copied beside it.
    explicit ProgramFolder(bool withCatalogue = true, QStringList libraries = {"zv1032.bpl", "zv0009.bpl"})
    {
        if (withCatalogue)
            WriteArchive(path(QStringLiteral("CT.qdb")), {});
        // The package library is added only when some language library is listed, so an empty list
        // copies nothing.
        if (!libraries.isEmpty())
            libraries.append(QStringLiteral("libqbtPackage.so"));
        for (const QString& library : libraries)
            QFile::copy(zv::test::ProgramPath(library), path(library));
        FormEnvironment e = Environment();
        e.programFolder = dir_.path();
        // Members are destroyed in reverse order, so errors_ and environment_ go before recorder,
        // which this captured pointer refers to.
        Recorder* r = &recorder;
        e.probeLibrary = [r](const QString& p) {
            r->probes.append(p);
            return r->probeSucceeds;
        };
        e.openWebAddress = [r](const QString& a) {
            r->addresses.append(a);
            return true;
        };
        e.openDocument = [r](const QString& p, zv::sys::OpenDone done) {
            r->documents.append(p);
            // A path missing on disk reports FileMissing whatever openerOutcome says. done runs
            // before openDocument returns.
            done(QFile::exists(p) ? r->openerOutcome : zv::sys::OpenResult::FileMissing);
        };
        e.isProjectTypeRegistered = [r] { return r->typeRegistered; };
        e.registerProjectType = [r] {
            ++r->registrations;
            return r->registrationSucceeds;
        };
        e.messageDlg = [r](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons,
                           QMessageBox::StandardButton) {
            r->questions.append(text);
            if (r->answers.empty())
                return QMessageBox::No;
            const auto answer = r->answers.front();
            r->answers.pop_front();
            return answer;
        };
        e.showMessage = [r](const QString& text) { r->messages.append(text); };
        e.sendMail = [r](const zv::sys::MailMessage& message, zv::sys::MailDone done) {
            r->mails.push_back(message);
            // The outcome is taken at hand-over, but the result arrives on a later event-loop
            // turn, so callers see it only after processing events. failureText is passed only
            // when the outcome is Failed.
            const zv::sys::MailOutcome outcome = r->mailOutcome;
            QTimer::singleShot(0, [message, done, outcome] {
                zv::sys::deliverMailResult(
                    done, {outcome, outcome == zv::sys::MailOutcome::Failed ? message.failureText : QString()});
            });
        };
        const QString settings = path(QStringLiteral("settings.conf"));
        e.openSettings = [settings]() -> std::unique_ptr<zv::sys::SettingsStore> {
            return std::make_unique<zv::sys::IniSettingsStore>(settings);
        };
        environment_ = std::make_unique<ScopedEnvironment>(std::move(e));
        errors_ = std::make_unique<zv::ui::ScopedErrorHandler>([r](const QString& m) { r->errors.append(m); });
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes "name=value" lines into the settings file.
    void setSettings(const QStringList& lines) const
    {
        QFile f(path(QStringLiteral("settings.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Replaces the whole file. For example, {"a=1","b=2"} gives "[General]\na=1\nb=2\n". A
        // failed open ends only this method.
        f.write("[General]\n" + lines.join('\n').toUtf8() + '\n');
    }

    Recorder recorder;

private:
    // Removed with its contents when the folder is destroyed.
    QTemporaryDir dir_;
    std::unique_ptr<ScopedEnvironment> environment_;
    std::unique_ptr<zv::ui::ScopedErrorHandler> errors_;
};

// The interface language (CurLCID and the localizer) for a scope; Greek again after it.
class ScopedLanguage {
public:
    explicit ScopedLanguage(int lcid) { switchTo(lcid); }
    ~ScopedLanguage() { switchTo(LcidGreek); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    static void switchTo(int lcid)
    {
        zv::i18n::Localizer& localizer = zv::i18n::TheLocalizer();
        // The callback is set only around this one switch and cleared afterwards, so
        // NotifyLocaleChange fires for this switch alone. ProcessMessages then runs the pending
        // messages.
        localizer.SetLanguageSwitched([] { NotifyLocaleChange(); });
        localizer.SwitchTo(lcid);
        localizer.SetLanguageSwitched({});
        zv::ui::Application::ProcessMessages();
    }
};

} // namespace zv::app::test
