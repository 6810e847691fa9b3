/*
 * Checks the colour and start-up code. ClassifyColorCode sorts names into categories, and
 * ParseColorCollection appends the colours of a swatch file to a table, with categories chosen by
 * mode. The catalogue helpers look names up and add white. InitializeAppModule reads the
 * collections from the CT.qdb archive into ColorTable, appends white and registers the tool
 * cursors through a registrar. FinalizeAppModule deletes the temporary file and empties the shared
 * table, path and folder name.
 */
#include "app/data/uAppInitialize.h"

#include "app/data/ColorCatalog.h"

#include "app/data/AcoWriter.h"
#include "app/data/uImageDBUtilities.h"
#include "app/data/tests/TestFiles.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Text.h"

#include <QGuiApplication>
#include <QPixmap>

#include <memory>
#include <optional>

using namespace zv::app;
using namespace zv::app::test;

namespace {

// A swatch file with one colour whose name length and UTF-16 units are given as stored.
QByteArray oneColour(quint16 space, std::array<quint16, 4> words, quint16 nameLength, const QList<quint16>& units)
{
    QByteArray b;
    // Each word is written high byte first.
    const auto put = [&](quint16 w) {
        b.append(char(w >> 8));
        b.append(char(w & 0xFF));
    };
    // A version 1 section holds one all-zero colour. A version 2 section then holds one colour
    // with its colour space, four words and a 32-bit name length, split here into a zero word and
    // nameLength.
    put(1);
    put(1);
    for (int i = 0; i < 5; ++i)
        put(0);
    put(2);
    put(1);
    put(space);
    for (quint16 w : words)
        put(w);
    put(0);
    put(nameLength);
    for (quint16 u : units)
        put(u);
    return b;
}

AcoColor parsedOne(const QByteArray& bytes, quint8 mode = 0)
{
    // value(0) gives a default colour when nothing was parsed, so the caller's checks still run
    // after the size check fails.
    AcoColorList table;
    ParseColorCollection(bytes, mode, table);
    EXPECT_EQ(table.size(), 1);
    return table.value(0);
}

} // namespace

TEST(ClassifyColorCode, Table)
{
    // Matching ignores ASCII case only. A start of S, RAL, CL, PALEXOR or NC gives 2, 3, 5, 4 or
    // 8, but "RA" and "PALEX" give 0. A number from 1000 to 9999, alone or followed by a space,
    // gives 9, and leading white space is allowed. Three digits and a dash give 6 for 900, 905 and
    // 965, and 7 for 906, 970, 100 and 095.
    struct Case {
        const char* name;
        int category;
    } const cases[] = {
        {"S 1050-Y90R", 2}, {"s 0502", 2}, {"S", 2},          {"RAL 9010", 3},
        {"ral", 3},         {"RA", 0},     {"NC12", 8},       {"nc", 8},
        {"CL 45", 5},       {"cl", 5},     {"PALEXOR 12", 4}, {"pAlExOr", 4},
        {"PALEX", 0},       {"1234", 9},   {" 1234", 9},      {"1234 abc", 9},
        {"\t1000", 9},      {"9999-", 0},  {"12345", 0},      {"0999", 0},
        {"999", 0},         {"905-B", 6},  {"900-", 6},       {"965-A", 6},
        {"906-B", 7},       {"970-A", 7},  {"100-20", 7},     {"095-X", 7},
        {"ABC-1", 0},       {"12-4", 0},   {"", 0},           {"rgb2", 0},
        {"\xce\xa3 12", 0}, // Greek capital sigma is not S
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyColorCode(QString::fromUtf8(c.name)), c.category) << c.name;
}

TEST(ColorCollection, RgbWordsOtherSpacesAndNames)
{
    // In RGB space the first three words keep only their high byte, so 0xFF00 gives 255, while the
    // fourth word stays whole. Color packs red into the low byte. A name length of 3 counts the
    // ending zero, which leaves "Ab".
    const AcoColor rgb = parsedOne(oneColour(0, {0xFF00, 0x8000, 0x0000, 0x1234}, 3, {'A', 'b', 0}));
    EXPECT_EQ(rgb.ColorSpace, 0);
    EXPECT_EQ((std::array{rgb.Component1, rgb.Component2, rgb.Component3, rgb.Component4}),
              (std::array{255, 128, 0, 0x1234}));
    EXPECT_EQ(rgb.Color, 0x0080FF);
    EXPECT_EQ(rgb.Name, "Ab");

    // A non-RGB space keeps the name and, in mode 1, its S category, but its components and Color
    // are zero.
    const AcoColor lab = parsedOne(oneColour(2, {0xFF00, 0x8000, 0x4000, 1}, 2, {'S', 0}), 1);
    EXPECT_EQ((std::array{lab.ColorSpace, lab.Component1, lab.Component4, lab.Color}), (std::array{2, 0, 0, 0}));
    EXPECT_EQ(lab.Name, "S");
    EXPECT_EQ(lab.Category, ccSCode);

    EXPECT_EQ(parsedOne(oneColour(0, {}, 0, {})).Name, "");
    EXPECT_EQ(parsedOne(oneColour(0, {}, 1, {0})).Name, "");
    // Only the low 8 bits of a unit are kept: U+039B becomes byte 0x9B of the code page.
    EXPECT_EQ(parsedOne(oneColour(0, {}, 2, {0x039B, 0})).Name, zv::ui::decodeWindows1253("\x9B"));
}

TEST(ColorCollection, ModesGiveTheCategory)
{
    const QByteArray bytes =
        EncodeAcoSwatches({RgbSwatch("S 1", 1, 2, 3), RgbSwatch("CL 1", 1, 2, 3), RgbSwatch("x", 1, 2, 3)});
    // Mode 1 sorts colours by name, and mode 2 marks S codes only. Modes 0, 10 and 11 give every
    // colour the mode itself as its category.
    struct Case {
        quint8 mode;
        std::array<quint8, 3> categories;
    } const cases[] = {
        {1, {ccSCode, ccClassic, ccNone}},
        {2, {ccSCode, ccNone, ccNone}},
        {0, {0, 0, 0}},
        {10, {10, 10, 10}},
        {11, {11, 11, 11}},
    };
    for (const Case& c : cases) {
        AcoColorList table{AcoColor{}};
        ParseColorCollection(bytes, c.mode, table);
        ASSERT_EQ(table.size(), 4); // appended after what was there
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table[i + 1].Category, c.categories[i]) << int(c.mode) << " colour " << i;
    }
}

TEST(ColorCollection, ATruncatedFileAddsOnlyWholeColours)
{
    const QStringList names{"", "a", "abc", "long name"};
    QList<AcoSwatch> swatches;
    for (const QString& n : names)
        swatches.append(RgbSwatch(n, 10, 20, 30));
    const QByteArray bytes = EncodeAcoSwatches(swatches);
    // Where each colour of the version-2 section ends.
    QList<qsizetype> ends;
    // The header takes 4 bytes of version and count, 10 bytes per version 1 colour, then 4 more.
    // Each version 2 colour adds 10 bytes for space and words, 4 for the name length and 2 per
    // unit including the ending zero, so "abc" takes 22.
    qsizetype at = 4 + 10 * names.size() + 4;
    for (const QString& n : names)
        ends.append(at += 10 + 4 + 2 * (n.size() + 1));
    ASSERT_EQ(ends.last(), bytes.size());

    // The loop tries every cut length from empty to whole. Only colours that end at or before the
    // cut are added, and they are added in order.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        AcoColorList table;
        ParseColorCollection(bytes.left(cut), 1, table);
        const auto whole = std::count_if(ends.begin(), ends.end(), [&](qsizetype e) { return e <= cut; });
        ASSERT_EQ(table.size(), whole) << "cut at " << cut;
        for (qsizetype i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].Name, names[i]);
            EXPECT_EQ(table[i].Color, 10 + 20 * 256 + 30 * 65536);
        }
    }
}

TEST(Catalogue, LookupsAndHelpers)
{
    AcoColorList table;
    ParseColorCollection(EncodeAcoSwatches({RgbSwatch("CL 01", 0, 0, 0), RgbSwatch("cl 01", 1, 1, 1)}), 1, table);
    AddWhiteColor(table);
    // Lookup folds ASCII case only, never trims and returns the first match, so "Cl 01" finds
    // entry 0 and not entry 1.
    EXPECT_EQ(FindCatalogIndex(table, "Cl 01"), 0);
    EXPECT_EQ(FindCatalogIndex(table, QString::fromUtf8("Λευκό")), 2);
    EXPECT_EQ(FindCatalogIndex(table, QString::fromUtf8("ΛΕΥΚΌ")), -1);
    EXPECT_EQ(FindCatalogIndex(table, "CL 01 "), -1);
    const AcoColor& white = table.last();
    EXPECT_EQ((std::array{white.ColorSpace, white.Component1, white.Color, int(white.Category)}),
              (std::array{0, 0, 0xFFFFFF, int(ccWhite)}));

    struct Case {
        const char* path;
        bool image;
    } const cases[] = {
        {"/p/a.JPG", true}, {"b.jpeg", true},     {"c.Bmp", true},   {"d.png", false},
        {"noext", false},   {"dir.jpg/x", false}, {"/p/.jpg", true}, {"e.jpg.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImageFile(c.path), c.image) << c.path;
}

class PngResources : public TempDirTest {};

TEST_F(PngResources, FoundIgnoringAsciiCase)
{
    QImage advert(71, 22, QImage::Format_ARGB32);
    advert.fill(Qt::red);
    ASSERT_TRUE(advert.save(path("BathroomAd.png")));
    file("Broken.png", "not a png");

    // The name is matched against PNG files ignoring ASCII case. An unreadable file gives a null
    // image, and a missing one raises.
    const QImage loaded = LoadPngResource(path(""), "bathroomad");
    EXPECT_EQ(loaded.size(), QSize(71, 22));
    EXPECT_EQ(loaded.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_TRUE(LoadPngResource(path(""), "BROKEN").isNull());
    EXPECT_THROW(LoadPngResource(path(""), "KitchenAd"), ResourceNotFoundError);
}

TEST(ToolCursorPictures, DrawnUnderTheirHotSpots)
{
    for (const ToolCursor& c : ToolCursors) {
        const QImage picture = ToolCursorPicture(c.number);
        ASSERT_EQ(picture.size(), QSize(32, 32)) << c.resource;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(picture.pixel(x, y)) == 255;
        // Each picture is 32 by 32, with more than 40 opaque pixels and more than 200 that are not
        // opaque. A hot spot other than (0, 0) must fall on a pixel that is not fully transparent.
        EXPECT_GT(opaque, 40) << c.resource;
        EXPECT_LT(opaque, 32 * 32 - 200) << c.resource; // mostly transparent around it
        if (c.hotSpot != QPoint(0, 0)) {
            EXPECT_GT(qAlpha(picture.pixel(c.hotSpot)), 0) << c.resource << " hot spot is blank";
        }
    }
    EXPECT_TRUE(ToolCursorPicture(8).isNull());
}

class StartUp : public TempDirTest {
protected:
    static void SetUpTestSuite()
    {
        // QGuiApplication keeps using argc and argv, so they are static to outlive it. One
        // application serves the whole suite because cursors and pixmaps need one.
        static int argc = 1;
        static char name[] = "zv_appdata_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    struct Registered {
        int number;
        QPoint hotSpot;
        QSize size;
    };
    CursorRegistrar recorder()
    {
        // Records each registration's number, hot spot and pixmap size instead of touching the
        // program's cursor table.
        return [this](int number, const QCursor& cursor) {
            registered.push_back({number, cursor.hotSpot(), cursor.pixmap().size()});
        };
    }
    std::vector<Registered> registered;

private:
    static inline std::unique_ptr<QGuiApplication> app_;
};

TEST_F(StartUp, LoadsTheCollectionsInOrderThenWhite)
{
    const QString names[] = {"lm-collection", "lm-156", "junior", "rgb", "rgb2"};
    const QList<AcoSwatch> contents[] = {
        {RgbSwatch("CL 01", 200, 10, 10), RgbSwatch("S 10", 1, 1, 1), RgbSwatch("Twin", 5, 5, 5)},
        {RgbSwatch("twin", 6, 6, 6)},
        {RgbSwatch("CL junior", 7, 7, 7)},
        {RgbSwatch("s 20", 8, 8, 8), RgbSwatch("CL 02", 9, 9, 9)},
        {RgbSwatch("S 30", 10, 10, 10)},
    };
    QList<ArchiveItem> items;
    for (int i = 0; i < 5; ++i)
        items.append({file(names[i] + ".aco", EncodeAcoSwatches(contents[i])), names[i]});
    // The entries are stored with their extensions stripped, so they are named after the
    // collections.
    WriteArchive(CatalogArchivePath(path("")), items, true);

    ProjectsFolderName() = "Projects";
    InitializeAppModule(path(""), recorder());

    // The expected categories show each collection's rule. lm-collection sorts by name, lm-156 and
    // junior give their own categories, rgb marks S codes only and rgb2 marks none. White comes
    // last.
    const std::pair<const char*, int> expected[] = {
        {"CL 01", ccClassic}, {"S 10", ccSCode}, {"Twin", ccNone}, {"twin", ccLm156},  {"CL junior", ccJuniorTint},
        {"s 20", ccSCode},    {"CL 02", ccNone}, {"S 30", ccNone}, {"Λευκό", ccWhite},
    };
    ASSERT_EQ(ColorTable().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ColorTable()[i].Name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(ColorTable()[i].Category, expected[i].second) << expected[i].first;
    }
    // 200, 10, 10 with red in the low byte is 0x0A0AC8.
    EXPECT_EQ(ColorTable()[0].Color, 0x0A0AC8);
    // "TWIN" matches "Twin" at index 2 before it reaches "twin" at index 3.
    EXPECT_EQ(FindCatalogIndex(ColorTable(), "TWIN"), 2);

    // Cursors are registered in the order 1, 2, 4, 3, then 5 to 7 with hot spot (0, 0).
    const std::pair<int, QPoint> cursors[] = {{1, {5, 26}}, {2, {8, 29}}, {4, {6, 30}}, {3, {30, 1}},
                                              {5, {0, 0}},  {6, {0, 0}},  {7, {0, 0}}};
    ASSERT_EQ(registered.size(), std::size(cursors));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        EXPECT_EQ(registered[i].number, cursors[i].first);
        EXPECT_EQ(registered[i].hotSpot, cursors[i].second) << registered[i].number;
        EXPECT_EQ(registered[i].size, QSize(32, 32));
    }

    TempFilePath() = ExtractEntryToTempFile(CatalogArchivePath(path("")), "rgb");
    const QString extracted = TempFilePath();
    // Finalizing deletes the file named by TempFilePath and empties that path, the colour table
    // and the folder name.
    FinalizeAppModule();
    EXPECT_FALSE(QFile::exists(extracted));
    EXPECT_TRUE(TempFilePath().isEmpty());
    EXPECT_TRUE(ColorTable().isEmpty());
    EXPECT_TRUE(ProjectsFolderName().isEmpty());
}

TEST_F(StartUp, FailsWithoutAReadableCatalogue)
{
    // A missing archive raises an open error and a wrong signature raises a format error; both
    // leave the table empty.
    EXPECT_THROW(InitializeAppModule(path(""), recorder()), ArchiveOpenError);
    file("CT.qdb", "QBT2010");
    EXPECT_THROW(InitializeAppModule(path(""), recorder()), ArchiveFormatError);
    EXPECT_TRUE(ColorTable().isEmpty());
    // An archive without any collection still gives the white entry.
    file("CT.qdb", "QBT2009");
    InitializeAppModule(path(""), recorder());
    ASSERT_EQ(ColorTable().size(), 1);
    EXPECT_EQ(ColorTable()[0].Category, ccWhite);
    FinalizeAppModule();
}

TEST_F(StartUp, RegistersInTheApplicationsCursorTable)
{
    file("CT.qdb", "QBT2009");
    // With no registrar, the cursors go into the table behind zv::ui::CursorShape.
    InitializeAppModule(path(""));
    for (const ToolCursor& c : ToolCursors) {
        EXPECT_EQ(zv::ui::CursorShape(c.number).hotSpot(), c.hotSpot) << c.resource;
        EXPECT_EQ(zv::ui::CursorShape(c.number).pixmap().size(), QSize(32, 32)) << c.resource;
    }
    FinalizeAppModule();
}
