/*
 * Fills the report's fixed slot arrays from the work area's state; a slot no layer or surface
 * reaches keeps its default, white with empty texts.
 */
#include "app/workspace/ReportSlots.h"

#include "app/workspace/uSurfaceInfo.h"

namespace zv::app {

NuvoReportSlots CollectNuvoReportSlots(const TqbtColorInfo& layerColors)
{
    NuvoReportSlots found;
    std::size_t filled = 0;
    // Walks from the last layer down to layer 1, skips layers with a negative Color and stops once
    // five slots are filled: eight layers with 6 unpainted fill from 7, 5, 4, 3, 2.
    for (qsizetype g = layerColors.size() - 1; g >= 1 && filled < found.size(); --g)
        if (layerColors[g].Color >= 0)
            found[filled++] = {QString(), layerColors[g].Name, layerColors[g].Color};
    return found;
}

AltusReportSlots CollectAltusReportSlots(const std::vector<const TSurfaceInfo*>& surfaces)
{
    AltusReportSlots found;
    std::size_t filled = 0;
    for (const TSurfaceInfo* s : surfaces)
        if (s && s->Applied && filled < found.size())
            found[filled++] = {s->Name, s->ColorName, TColorValue(s->Color & 0xFFFFFFu)};
    return found;
}

} // namespace zv::app
