#pragma once
// The colours a work-area report lists: numbered slots, each empty (white, no texts) until
// a painted layer or a coloured surface fills it.

#include "app/data/ColorInfo.h"

#include <QString>

#include <array>
#include <vector>

namespace zv::app {

class TSurfaceInfo;

struct ReportSlot {
    QString surfaceName; // Altus only
    QString colourName;
    TColorValue colour = 0xFFFFFF;
};

inline constexpr int NuvoReportSlotCount = 5;
inline constexpr int AltusReportSlotCount = 10;
using NuvoReportSlots = std::array<ReportSlot, NuvoReportSlotCount>;
using AltusReportSlots = std::array<ReportSlot, AltusReportSlotCount>;

// The five painted layers with the highest numbers, the highest first; entry 0, the room,
// is never reported.
NuvoReportSlots CollectNuvoReportSlots(const TqbtColorInfo& layerColors);
// The first ten surfaces that carry a colour, in the list's order.
AltusReportSlots CollectAltusReportSlots(const std::vector<const TSurfaceInfo*>& surfaces);

} // namespace zv::app
