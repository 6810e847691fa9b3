#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace zv::reports {

class PageHolder;

// The window a report preview opens in. One object is made for each preview and freed after it.
class PreviewInterface {
public:
    virtual ~PreviewInterface() = default;
    // Shows a window modelessly; the window keeps the pages and frees itself when closed.
    virtual QWidget* showPreview(std::shared_ptr<PageHolder> pages) = 0;
    // Shows a window modally and returns when it has been closed.
    virtual void showPreviewModal(std::shared_ptr<PageHolder> pages) = 0;
};

using PreviewInterfaceFactory = std::function<std::unique_ptr<PreviewInterface>()>;

// Installed by the main window at its creation, before any report is previewed.
void setPreviewInterfaceFactory(PreviewInterfaceFactory factory);
// Throws ReportError when none has been installed.
std::unique_ptr<PreviewInterface> makePreviewInterface();

} // namespace zv::reports
