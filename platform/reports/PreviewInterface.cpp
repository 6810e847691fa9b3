/*
 * Keeps a single factory for preview windows and makes a window object from it on demand. It fails
 * when no factory is installed or when the factory returns null.
 */
#include "platform/reports/PreviewInterface.h"

#include "platform/reports/ReportError.h"

namespace zv::reports {

namespace {

PreviewInterfaceFactory& installedFactory()
{
    static PreviewInterfaceFactory factory;
    return factory;
}

} // namespace

void setPreviewInterfaceFactory(PreviewInterfaceFactory factory)
{
    installedFactory() = std::move(factory);
}

std::unique_ptr<PreviewInterface> makePreviewInterface()
{
    const PreviewInterfaceFactory& factory = installedFactory();
    // An empty std::function and a factory that returns null both end in the throw below.
    std::unique_ptr<PreviewInterface> made = factory ? factory() : nullptr;
    if (!made)
        throw ReportError(QStringLiteral("No report preview window has been installed."));
    return made;
}

} // namespace zv::reports
