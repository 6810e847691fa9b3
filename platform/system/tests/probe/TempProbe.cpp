// Makes a scratch file, prints its path and waits in the event loop until a termination
// signal ends it, as the program does; so tests can see what a killed process leaves.
#include "platform/system/TempFiles.h"
#include "platform/system/Termination.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zv::sys::TerminationSignals termination([](int) { QCoreApplication::exit(); });
    std::printf("%s\n", qPrintable(zv::sys::createTempFile(QStringLiteral(".jpg"))));
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    if (termination.received())
        zv::sys::endBySignal(termination.received());
    return code;
}
