// ZEPRA Viewer: the program's entry.

#include "app/forms/ZepraProgram.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    zv::ui::Application application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    zv::app::ZepraProgram program(zv::app::ProgramWindows(arguments));
    if (!program.Start())
        return 1;
    return program.Run();
}
