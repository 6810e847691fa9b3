/*
 * Tests how colour tables become catalogue nodes, combination rows and colour info. Recorder
 * implements CatalogReceiver and also supplies the message notifier, appending every call to one
 * log so a test checks both content and order. tableOf builds colours with only a name and a
 * category.
 */
#include "app/data/CatalogFiling.h"

#include "app/data/uImageDBUtilities.h"
#include "app/data/tests/TestFiles.h"
#include "platform/ui/Text.h"

using namespace zv::app;
using namespace zv::app::test;

namespace {

// Records what the toolbox and the message box would receive, in one log.
class Recorder : public CatalogReceiver {
public:
    void SetColorInfo(const TqbtColorInfo& info) override
    {
        QStringList pairs;
        for (const TqbtColorEntry& e : info)
            pairs.append(QStringLiteral("%1=%2").arg(e.Name).arg(e.Color));
        log.append("colours " + pairs.join(','));
    }
    void AddColorCatalog(const QString& group, const QString& caption, const QStringList& rows) override
    {
        log.append(QStringLiteral("catalog %1/%2: %3").arg(group, caption, rows.join(',')));
    }
    void AddColorCombinations(const QString& caption, const QStringList& rows) override
    {
        log.append(QStringLiteral("combos %1: %2").arg(caption, rows.join(',')));
    }
    MessageNotifier notifier()
    {
        return [this](const QString& m) { log.append("message " + m); };
    }
    QStringList log;
};

AcoColorList tableOf(const std::vector<std::pair<const char*, quint8>>& colours)
{
    AcoColorList table;
    for (const auto& [name, category] : colours) {
        // Only Name and Category are set; Color keeps its default, which ColorInfoOf reports as 0.
        AcoColor c;
        c.Name = QString::fromUtf8(name);
        c.Category = category;
        table.append(c);
    }
    return table;
}

} // namespace

TEST(CombinationRows, Table)
{
    const AcoColorList table = tableOf({{"CL 01", ccClassic}, {"905-A", ccModern}, {"S 1", ccSCode}});
    // The cases expect names trimmed of spaces and matched regardless of Latin case, CR LF and LF
    // lines alike, and empty lines and leading empty pieces dropped. A name without a colour gives
    // -1 and a message that keeps the name as written, spaces included.
    struct Case {
        const char* text;
        QStringList rows;
        QStringList messages;
    } const cases[] = {
        {" CL 01 ; 905-a ", {"0;1"}, {}},
        {"s 1;CL 01\r\n905-A\n", {"2;0", "1"}, {}},
        {"CL 01\n\n905-A", {"0", "1"}, {}},
        {"", {}, {}},
        {" Nope ;CL 01", {"-1;0"}, {"Internal error. Process aborted  Nope "}},
        {"CL 01;;", {"0;-1"}, {"Internal error. Process aborted "}},
        {";CL 01", {"0"}, {}},
    };
    for (const Case& c : cases) {
        QStringList messages;
        const QStringList rows = CombinationRows(c.text, table, [&](const QString& m) { messages.append(m); });
        EXPECT_EQ(rows, c.rows) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

class Filing : public TempDirTest {};

TEST_F(Filing, NodesInTheirOrderAndOnlyWithRows)
{
    // No colour of category 7 (Art Deco) and no "excombo" entry.
    const AcoColorList table = tableOf({
        {"Λευκό", ccWhite},
        {"1001", ccTraditional},
        {"CL 01", ccClassic},
        {"S 1", ccSCode},
        {"900-A", ccModern},
        {"NC 01", ccNeoClassic},
        {"CL 02", ccClassic},
        {"lm", ccLm156},
        {"jr", ccJuniorTint},
        {"rgb2", ccNone},
        {"RAL 1", ccRal},
    });
    QStringList colours;
    for (const AcoColor& c : table)
        colours.append(c.Name + "=0");
    const QString archive = path("ct.qdb");
    // Entry ecocombo holds four known names; incombo is Windows-1253 text whose lowercase Greek
    // name and "lost" both match nothing.
    WriteArchive(archive, {{file("eco", "CL 01;900-A\nrgb2; RAL 1\n"), "ecocombo"},
                           {file("in", zv::ui::encodeWindows1253(QString::fromUtf8("λευκό;lost"))), "incombo"}});

    Recorder r;
    FileCatalog(table, archive, r, r.notifier());
    // Expected order: the colour info, one message per unmatched combination name, catalogue nodes
    // in a fixed order with the table indices of their category, then the combinations. No node
    // appears for Art Deco, which has no colour, nor for the categories of S 1, rgb2 and RAL 1.
    // Those colours appear only in combination rows, where " RAL 1" matches index 10.
    EXPECT_EQ(r.log, QStringList({
                         "colours " + colours.join(','),
                         "message Internal error. Process aborted λευκό",
                         "message Internal error. Process aborted lost",
                         "catalog Lumira Collection/Classic: 2,6",
                         "catalog Lumira Collection/Modern: 4",
                         "catalog Lumira Collection/Neo Classic: 5",
                         "catalog Lumira Collection/Traditional: 1",
                         "catalog /LM 156: 7",
                         "catalog /Junior Tint: 8",
                         "catalog /White: 0",
                         "combos Eco Combo: 2;4,9;10",
                         "combos Interior Combo: -1;-1",
                     }));
}

TEST(ColorInfoOf, OneNameAndColourPerEntryInCatalogueOrder)
{
    AcoColorList table = tableOf({{"CL 01", ccClassic}, {"S 1", ccSCode}, {"Λευκό", ccWhite}});
    table[0].Color = 0x0080FF;
    table[2].Color = 0xFFFFFF;
    // 0x0080FF and 0xFFFFFF must come back unchanged; 0xFFFFFF is the 16777215 checked below.
    const TqbtColorInfo info = ColorInfoOf(table);
    ASSERT_EQ(info.size(), 3);
    EXPECT_EQ(info[0].Name, "CL 01");
    EXPECT_EQ(info[0].Color, 0x0080FF);
    EXPECT_EQ(info[1].Color, 0);
    EXPECT_EQ(info[2].Name, QString::fromUtf8("Λευκό"));
    EXPECT_EQ(info[2].Color, 16777215);
    EXPECT_TRUE(ColorInfoOf({}).isEmpty());
}

TEST_F(Filing, GreekNamesMatchOnlyExactly)
{
    const AcoColorList table = tableOf({{"Λευκό", ccWhite}});
    QStringList messages;
    const auto notify = [&](const QString& m) { messages.append(m); };
    EXPECT_EQ(CombinationRows(zv::ui::encodeWindows1253(QString::fromUtf8("Λευκό")), table, notify), QStringList{"0"});
    // Upper-case "ΛΕΥΚΌ" does not match "Λευκό", unlike Latin names in another case, and costs the
    // one message counted below.
    EXPECT_EQ(CombinationRows(zv::ui::encodeWindows1253(QString::fromUtf8("ΛΕΥΚΌ")), table, notify), QStringList{"-1"});
    EXPECT_EQ(messages.size(), 1);
}
