// ZEPRA Viewer: the program's entry.

#include "app/forms/ZepraProgram.h"
#include "platform/system/TempFiles.h"
#include "platform/system/Termination.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>

#if defined(__SANITIZE_ADDRESS__)
// The component library carries the same classes as this program and uses this program's
// copies: their globals are registered twice at one address. Only a second definition of
// another size is a fault of ours.
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}
#endif

int main(int argc, char** argv)
{
    zv::ui::Application application(argc, argv);
    // SIGTERM and SIGINT end the program through its ordinary shut-down.
    zv::sys::TerminationSignals termination([](int) { QCoreApplication::exit(); });
    zv::sys::removeStaleTempFolders();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    int code = 1;
    {
        zv::app::ZepraProgram program(zv::app::ProgramWindows(arguments));
        if (program.Start())
            code = termination.received() ? 0 : program.Run();
    }
    if (termination.received())
        zv::sys::endBySignal(termination.received());
    return code;
}
