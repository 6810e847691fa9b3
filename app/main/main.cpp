// ZEPRA Viewer: the program's entry.

#include "app/forms/ZepraProgram.h"
#include "platform/system/TempFiles.h"
#include "platform/system/Termination.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>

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
