/*
 * Writes packs with buildPack and reads them back through PackView, checking lookup by name, zlib
 * round trips and reads from blobs cut short.
 */
#include "imagepacks/PackFormat.h"
#include "tools/imagepack-gen/PackWriter.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace zv::imagepack;

namespace {

std::span<const std::uint8_t> bytes(const QByteArray& blob)
{
    return {reinterpret_cast<const std::uint8_t*>(blob.constData()), std::size_t(blob.size())};
}

// Inflates an entry into a buffer of its recorded raw size and fails the test unless zlib reports
// Z_OK.
QByteArray unpack(const Entry& e)
{
    QByteArray raw(qsizetype(e.rawSize), '\0');
    uLongf length = e.rawSize;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &length, e.packed.data(), uLong(e.packed.size())), Z_OK);
    return raw;
}

// Case folding covers ASCII letters only: the upper-case Greek sigma in a stored name matches
// itself but not the lower-case sigma. Prefixes, longer names and the empty name find nothing, and
// 100000 repeated bytes pack into fewer than 1000.
TEST(ImagePackFormat, FindsNamesInAnyAsciiCaseOnly)
{
    const QByteArray blob =
        buildPack({{"ALPHAPNG", "first"}, {"BETA2PNG", QByteArray(100000, 'b')}, {"GAMMA\xCE\xA3", "third"}});
    const PackView pack(bytes(blob));
    ASSERT_TRUE(pack.valid());
    struct Case {
        const char* query;
        const char* found; // nullptr: not found
    } cases[] = {
        {"alphapng", "first"},
        {"AlphaPng", "first"},
        {"gamma\xCE\xA3", "third"},
        {"GAMMA\xCF\x83", nullptr},
        {"alphapn", nullptr},
        {"alphapngx", nullptr},
        {"", nullptr},
        {"ZZZ", nullptr},
    };
    for (const Case& c : cases) {
        const auto e = pack.find(c.query);
        ASSERT_EQ(e.has_value(), c.found != nullptr) << c.query;
        if (e) {
            EXPECT_EQ(unpack(*e), c.found);
        }
    }
    const auto big = pack.find("beta2png");
    ASSERT_TRUE(big);
    EXPECT_LT(big->packed.size(), 1000u);
    EXPECT_EQ(unpack(*big), QByteArray(100000, 'b'));
}

TEST(ImagePackFormat, DamagedBlobFindsNothingOutsideIt)
{
    const QByteArray blob = buildPack({{"ALPHAPNG", "first"}, {"BETAPNG", "second"}});
    // The cuts are an empty blob, two points inside the pack's opening bytes and a blob missing
    // its last three bytes.
    for (qsizetype cut : {qsizetype(0), qsizetype(6), qsizetype(20), blob.size() - 3}) {
        const QByteArray truncated = blob.left(cut);
        const PackView pack(bytes(truncated));
        // A damaged pack may still find a name, but the bytes it returns must lie within the
        // truncated blob.
        for (const char* name : {"ALPHAPNG", "BETAPNG"})
            if (const auto e = pack.find(name)) {
                EXPECT_GE(e->packed.data(), bytes(truncated).data());
                EXPECT_LE(e->packed.data() + e->packed.size(), bytes(truncated).data() + cut);
            }
    }
    EXPECT_FALSE(PackView(bytes(blob.left(4))).valid());
}

} // namespace
