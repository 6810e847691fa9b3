/*
 * Builds the program's windows from a named list of factories and runs start-up and shut-down
 * around them. ProgramWindows pairs each window name with a lambda that constructs the form and
 * runs its FormCreate through zv::ui::guarded. ZepraProgram::Start runs the module initializers,
 * shows the splash, calls each factory in list order, keeps the results in windows_ and then
 * switches the language. Run shows the window named "Form1" and enters the Qt event loop. The
 * destructor calls Shutdown, which runs the finalizers that Start's two flags allow and then
 * destroys the windows in reverse creation order.
 */
#include "app/forms/ZepraProgram.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "app/forms/fGrayScale.h"
#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/fReportContainer.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/fSplashScreen.h"
#include "app/forms/fVideoHelp.h"
#include "app/forms/fWaitMessage.h"
#include "app/forms/rViewer.h"
#include "app/forms/rViewerAltus.h"
#include "app/forms/rViewerNuvo.h"
#include "app/reports/qrQBTprev.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

namespace zv::app {

namespace {

// The window, with its creation handler run when it has one.
template <typename Form, typename... Args> std::unique_ptr<QWidget> createForm(Args&&... args)
{
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    // The requires-expression is true only for form types with a FormCreate callable with no
    // arguments, so the other forms compile without a handler call.
    if constexpr (requires { form->FormCreate(); })
        zv::ui::guarded([&] { form->FormCreate(); });
    return form;
}

// Puts what the window has painted on the screen before the caller goes on without the
// event loop.
void ShowNow(QWidget& window)
{
    // A window system maps and exposes a window only through its events; the windows that
    // follow are created without the event loop, so let those events (and no input) run
    // until the window is on the screen, but never for long.
    QElapsedTimer clock;
    clock.start();
    const auto exposed = [&] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    // The wait is capped at 1000 ms. A window that is never exposed is still repainted and the
    // caller goes on.
    while (!exposed() && clock.elapsed() < 1000) {
        // Excluding user input keeps clicks and keys queued, so no handler acts on a program whose
        // windows are still being created.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!exposed())
            QThread::msleep(5);
    }
    // repaint() paints at once rather than scheduling an update, which matters because no event
    // loop runs afterwards.
    window.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QList<WindowCreation> ProgramWindows(const QStringList& arguments)
{
    return {
        {QStringLiteral("Form1"), [arguments] { return createForm<TForm1>(arguments); }},
        {QStringLiteral("frmWaitMessage"), [] { return createForm<TfrmWaitMessage>(); }},
        {QStringLiteral("frmImage"),
         [] {
             auto form = createForm<TfrmImage>();
             // SetWorkArea is called only when the global Form1 is non-null. Form1's factory comes
             // first in this list, so it is there unless its creation threw.
             if (Form1)
                 Form1->SetWorkArea(static_cast<TfrmImage*>(form.get()));
             return form;
         }},
        {QStringLiteral("frmGrayScale"), [] { return createForm<TfrmGrayScale>(); }},
        {QStringLiteral("frmSaveSurface"), [] { return createForm<TfrmSaveSurface>(); }},
        {QStringLiteral("frmReportContainer"), [] { return createForm<TfrmReportContainer>(); }},
        {QStringLiteral("frmVideoHelp"), [] { return createForm<TfrmVideoHelp>(); }},
        {QStringLiteral("repViewer"), [] { return createForm<TrepViewer>(); }},
        {QStringLiteral("repViewerNuvo"), [] { return createForm<TrepViewerNuvo>(); }},
        {QStringLiteral("repViewerAltus"), [] { return createForm<TrepViewerAltus>(); }},
    };
}

ZepraProgram::ZepraProgram(QList<WindowCreation> windows, StartupTrace trace)
    : creations_(std::move(windows)), trace_(std::move(trace))
{
}

ZepraProgram::~ZepraProgram()
{
    Shutdown();
}

void ZepraProgram::trace(const QString& step) const
{
    if (trace_)
        trace_(step);
}

bool ZepraProgram::Start()
{
    // The Flash control's class is created by type: it needs no registration.
    try {
        trace(QStringLiteral("uAppInitialize"));
        InitializeAppModule(Environment().programFolder);
        // The flag is set only after InitializeAppModule returns. If it throws, Start returns
        // false with both flags false and windows_ empty, so Shutdown then does nothing.
        catalogueLoaded_ = true;
    } catch (...) {
        zv::ui::HandleException(std::current_exception());
        return false;
    }
    trace(QStringLiteral("uFrmLocNotifier"));
    // The LCID is handed over as a callable that opens the settings, not as a value read here.
    uFrmLocNotifierInitialization([] { return Environment().openSettings()->value(QStringLiteral("LCID")); },
                                  LoadImageLibrary, Environment().programFolder);
    languageStarted_ = true;

    // Every window of the program shows the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    auto splash = std::make_unique<TfrmSplashScreen>();
    splash->show();
    trace(QStringLiteral("splash shown"));
    zv::ui::SetApplicationTitle(uResStrings::StrApplicationTitle.text());
    zv::i18n::TheLocalizer().SetApplicationTitleResource(uResStrings::StrApplicationTitle.id);
    trace(QStringLiteral("title"));
    // The splash is forced onto the screen before the factories run, since they run without the
    // event loop and nothing else would paint it.
    ShowNow(*splash);
    for (const WindowCreation& creation : creations_) {
        trace(QStringLiteral("create ") + creation.name);
        try {
            // A factory that throws is reported and skipped: its name gets no entry, Window
            // returns nullptr for it, and start-up continues with the next one.
            windows_.emplace_back(creation.name, creation.create());
        } catch (...) {
            zv::ui::HandleException(std::current_exception());
        }
    }
    splash->hide();
    splash.reset();
    trace(QStringLiteral("splash destroyed"));
    // The switch comes after every factory has run, so windows that registered with the localizer
    // during creation are switched as well.
    zv::i18n::TheLocalizer().SwitchTo(CurLCID());
    trace(QStringLiteral("language switched"));
    return true;
}

int ZepraProgram::Run()
{
    TForm1* main = MainWindow();
    // With no created Form1 (its factory threw, or the list lacked it), Run returns 1 without
    // entering the loop.
    if (!main)
        return 1;
    main->show();
    return QApplication::exec();
}

TForm1* ZepraProgram::MainWindow() const
{
    // qobject_cast also yields nullptr when the window named "Form1" is not a TForm1.
    return qobject_cast<TForm1*>(Window(QStringLiteral("Form1")));
}

QWidget* ZepraProgram::Window(const QString& name) const
{
    // A linear search; with duplicate names the first created window wins.
    for (const auto& [windowName, window] : windows_)
        if (windowName == name)
            return window.get();
    return nullptr;
}

void ZepraProgram::Shutdown()
{
    // The finalizers run in reverse order of initialization: the report module, then the notifier,
    // then the application module. catalogueLoaded_ is cleared only after the last of them.
    if (catalogueLoaded_) {
        trace(QStringLiteral("finalize qrQBTprev"));
        finalizeQrQBTprev();
    }
    if (languageStarted_) {
        trace(QStringLiteral("finalize uFrmLocNotifier"));
        uFrmLocNotifierFinalization();
        languageStarted_ = false;
    }
    if (catalogueLoaded_) {
        trace(QStringLiteral("finalize uAppInitialize"));
        FinalizeAppModule();
        catalogueLoaded_ = false;
    }
    // Popping from the back destroys the last created window first.
    while (!windows_.empty()) {
        trace(QStringLiteral("destroy ") + windows_.back().first);
        windows_.pop_back();
    }
}

} // namespace zv::app
