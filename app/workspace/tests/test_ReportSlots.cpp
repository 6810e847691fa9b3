/*
 * Checks how report slots are filled from paint state. The Nuvo collector reads layer colour
 * entries, and the Altus collector reads a list of surface records. Two helpers build the inputs
 * and turn each result into a plain list of colour names, so one comparison covers all slots.
 */
#include "app/workspace/ReportSlots.h"

#include "app/workspace/uSurfaceInfo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zv::app;

namespace {

// Layer colours from a list of colours for layers 1 ... n (entry 0 the room).
TqbtColorInfo Layers(std::initializer_list<TColorValue> colours)
{
    // Entry 0 stands for the room and starts unpainted, so real layers sit at index 1 and up.
    TqbtColorInfo info{{QString(), clUnpainted}};
    int g = 1;
    for (TColorValue c : colours) {
        // A negative colour leaves the name empty. Any other colour gets L followed by its index,
        // so Layers({10, clUnpainted, 30}) names entries L1, L2 and L3.
        info.append({c < 0 ? QString() : QStringLiteral("L%1").arg(g), c});
        ++g;
    }
    return info;
}

// Lists each slot's colour name in slot order. Empty slots appear as empty strings, so a whole
// result compares as one list.
QStringList Names(const auto& found)
{
    QStringList names;
    for (const ReportSlot& s : found)
        names << s.colourName;
    return names;
}

TEST(ReportSlots, NuvoReportsTheFiveHighestPaintedLayersHighestFirst)
{
    const struct {
        const char* what;
        TqbtColorInfo layers;
        QStringList names;
    } cases[] = {
        {"nothing painted", Layers({clUnpainted, clUnpainted}), {"", "", "", "", ""}},
        {"a gap", Layers({10, clUnpainted, 30}), {"L3", "L1", "", "", ""}},
        {"seven painted", Layers({1, 2, 3, 4, 5, 6, 7}), {"L7", "L6", "L5", "L4", "L3"}},
        {"black is a colour", Layers({0}), {"L1", "", "", "", ""}},
        {"the room alone", TqbtColorInfo{{"room", 5}}, {"", "", "", "", ""}},
    };
    // Every case yields five names. With seven painted layers only L7 down to L3 appear. Black
    // (colour 0) counts as painted, and the room's own entry is never reported, even when it
    // carries a colour.
    for (const auto& c : cases) {
        const NuvoReportSlots found = CollectNuvoReportSlots(c.layers);
        EXPECT_EQ(Names(found), c.names) << c.what;
        for (const ReportSlot& s : found)
            EXPECT_TRUE(!s.colourName.isEmpty() || s.colour == 0xFFFFFF) << c.what << ": an empty slot is white";
    }
    // The first slot of the gap case is the highest painted layer, L3, so it carries that layer's
    // colour 30.
    EXPECT_EQ(CollectNuvoReportSlots(Layers({10, clUnpainted, 30}))[0].colour, 30);
}

TEST(ReportSlots, AltusReportsTheFirstTenColouredSurfacesInListOrder)
{
    std::vector<std::unique_ptr<TSurfaceInfo>> owned;
    // Builds count records named S i, with colour i and colour name C i. owned keeps them alive
    // because the returned list holds only raw pointers. Clearing it frees the previous batch
    // before a new one is made.
    auto surfaces = [&](int count, auto coloured) {
        owned.clear();
        std::vector<const TSurfaceInfo*> list;
        for (int i = 1; i <= count; ++i) {
            auto s = std::make_unique<TSurfaceInfo>();
            s->Name = QStringLiteral("S%1").arg(i);
            s->Applied = coloured(i);
            s->Color = zv::imaging::TColor(i);
            s->ColorName = QStringLiteral("C%1").arg(i);
            list.push_back(s.get());
            owned.push_back(std::move(s));
        }
        return list;
    };
    const auto all = [](int) { return true; };
    const auto none = [](int) { return false; };
    const auto odd = [](int i) { return i % 2 == 1; };

    // With no surface coloured, every slot is blank: empty names and white.
    AltusReportSlots found = CollectAltusReportSlots(surfaces(4, none));
    for (const ReportSlot& s : found)
        EXPECT_TRUE(s.surfaceName.isEmpty() && s.colourName.isEmpty() && s.colour == 0xFFFFFF);

    found = CollectAltusReportSlots(surfaces(10, all));
    EXPECT_EQ(found[9].surfaceName, "S10");
    EXPECT_EQ(found[9].colour, 10);

    // Only odd surfaces are coloured, so the slots hold S1, S3 and so on up to S19. The second
    // slot is therefore surface 3, with colour name C3.
    found = CollectAltusReportSlots(surfaces(25, odd));
    EXPECT_EQ(found[0].surfaceName, "S1");
    EXPECT_EQ(found[1].colourName, "C3");
    EXPECT_EQ(found[9].surfaceName, "S19") << "the first ten coloured ones; uncoloured ones take no slot";
}

} // namespace
