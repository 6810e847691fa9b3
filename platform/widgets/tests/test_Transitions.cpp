/*
 * Tests a pixel-compositing transition kernel and its table of style names. Each test builds
 * Pictures whose rows may be wider than the image and fills them with numbered opaque pixels, so
 * every output pixel can be traced back to one position in one source. compose() fills the output
 * with a sentinel, calls composeTransition() and returns the result for checking. The kernel tests
 * cover the ends of a transition, frames that use only source pixels, exact masks, moved and
 * scaled pixels, blend arithmetic, dissolve coverage, the shred's shape and the rejection of
 * mismatched buffers. The name tests check that lookup matches whole names, ignores case for ASCII
 * only and returns the first match.
 */
#include "platform/widgets/Transitions.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace zv::widgets;

namespace {

using Pixel = std::uint32_t;

// Assumes the styles are numbered 0 to kTransitionStyleCount-1 with no gaps;
// TableHoldsDistinctNamesInOrder checks that the name at each index maps back to the style with
// that number.
std::vector<TransitionStyle> allStyles()
{
    std::vector<TransitionStyle> styles;
    for (int i = 0; i < kTransitionStyleCount; ++i)
        styles.push_back(static_cast<TransitionStyle>(i));
    return styles;
}

std::string nameOf(TransitionStyle style)
{
    return transitionStyleName(style).toStdString();
}

// Pixels in a row-major store that may be wider than the picture, to catch strides.
struct Picture {
    // Width of the image in pixels; columns from width to stride-1 are padding.
    int width;
    int height;
    // Row pitch in pixels, not bytes; every helper assumes it is at least width.
    int stride;
    // stride*height pixels, padding included.
    std::vector<Pixel> store;

    // Every pixel, padding included, starts as fill; the row offset is computed in size_t.
    Picture(int w, int h, int s, Pixel fill) : width(w), height(h), stride(s), store(std::size_t(s) * h, fill) {}
    Pixel& at(int x, int y) { return store[std::size_t(y) * stride + x]; }
    Pixel at(int x, int y) const { return store[std::size_t(y) * stride + x]; }
    // The view points into store, so it is valid only while this Picture lives and store keeps its
    // size.
    PixelBuffer view() { return {store.data(), width, height, stride}; }
    ConstPixelBuffer view() const { return {store.data(), width, height, stride}; }
};

// Every pixel a distinct opaque value; `from` and `to` never share one.
Picture numbered(int w, int h, int stride, Pixel base)
{
    // Padding stays 0 here, while compose() fills the output's padding with kSentinel.
    Picture p(w, h, stride, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = 0xFF000000u | (base + Pixel(y * w + x));
    return p;
}

// Fills the output before composing. Its top byte is not 0xFF, so any pixel the kernel leaves
// unwritten fails the opacity check and the padding checks.
constexpr Pixel kSentinel = 0x12345678u;
// from values take low 24 bits below kToBase, and to values take bits at or above it.
constexpr Pixel kFromBase = 0x000000u;
constexpr Pixel kToBase = 0x800000u;

Picture compose(TransitionStyle style, double progress, const Picture& from, const Picture& to)
{
    // The output copies from's size and stride, so paddingUntouched() can detect writes past
    // width.
    Picture out(from.width, from.height, from.stride, kSentinel);
    composeTransition(style, progress, from.view(), to.view(), out.view());
    return out;
}

bool isFromPixel(Pixel p)
{
    // Ignores alpha: 0xFF000009 counts as from and 0xFF800009 counts as to.
    return (p & 0xFFFFFFu) < kToBase;
}

struct Size {
    int width;
    int height;
};
// Includes a single pixel and odd, non-square sizes, so rounding at the edges is exercised.
constexpr std::array<Size, 5> kSizes = {{{1, 1}, {2, 3}, {7, 5}, {16, 9}, {33, 20}}};

// Styles that reveal the new picture in place, pixel by pixel, without moving or
// scaling either picture.
bool revealsInPlace(TransitionStyle style)
{
    using S = TransitionStyle;
    // The styles listed here either blend pixels or move and scale whole pictures, so the pixel at
    // (x,y) may be a mix or may come from another position. Every other style, including any added
    // later, falls to default and is held to the stricter in-place checks.
    switch (style) {
    case S::Fade:
    case S::FadeThroughBlack:
    case S::SlideInFromLeft:
    case S::SlideInFromRight:
    case S::SlideInFromTop:
    case S::SlideInFromBottom:
    case S::PushFromLeft:
    case S::PushFromRight:
    case S::PushFromTop:
    case S::PushFromBottom:
    case S::ExpandFromLeft:
    case S::ExpandFromRight:
    case S::ExpandFromTop:
    case S::ExpandFromBottom:
    case S::ExpandFromCentre: return false;
    default: return true;
    }
}

} // namespace

// Lookup must match the whole name. Case is folded only for ASCII, so surrounding spaces, prefixes
// and Unicode case folding all fail to match.
TEST(TransitionNames, MatchIgnoringAsciiCaseOnly)
{
    struct Case {
        const char16_t* text;
        const char* expected; // nullptr: no style
    };
    const Case cases[] = {
        {u"Fade", "Fade"},
        {u"fade", "Fade"},
        {u"uNEVEN SHRED FROM BOTTOM AND VERT MIDDLE", "Uneven shred from bottom and vert middle"},
        {u"circle IN", "Circle in"},
        {u"", nullptr},
        {u"Fad", nullptr},
        {u" Fade", nullptr},
        {u"Fade ", nullptr},
        {u"Channel Mix", nullptr},
        // The long s folds to s under Unicode rules, but names compare by ASCII only.
        {u"Di\u017F\u017Folve", nullptr},
    };
    for (const Case& c : cases) {
        const auto style = findTransitionStyle(QStringView(c.text));
        if (c.expected == nullptr)
            EXPECT_FALSE(style.has_value()) << QString::fromUtf16(c.text).toStdString();
        else
            EXPECT_EQ(style ? nameOf(*style) : "none", c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

// indexOfName() returns the index of the first name that matches ignoring case, or -1 when none
// does. For example, "BETA" matches "beta" at 1 before it reaches "Beta" at 3.
TEST(TransitionNames, FirstMatchWins)
{
    const std::array<std::string_view, 4> names = {"Alpha", "beta", "ALPHA", "Beta"};
    EXPECT_EQ(indexOfName(names, u"alpha"), 0);
    EXPECT_EQ(indexOfName(names, u"ALPHA"), 0);
    EXPECT_EQ(indexOfName(names, u"BETA"), 1);
    EXPECT_EQ(indexOfName(names, u"gamma"), -1);
}

TEST(TransitionNames, TableHoldsDistinctNamesInOrder)
{
    const QStringList names = transitionStyleNameList();
    ASSERT_EQ(names.size(), kTransitionStyleCount);
    EXPECT_EQ(names.front(), "Fade");
    EXPECT_TRUE(names.contains("Uneven shred from bottom and vert middle"));
    // Upper-cased copies go into a set; a failed insert means two names would be indistinguishable
    // to a case-insensitive lookup.
    std::set<QString> folded;
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(folded.insert(names[i].toUpper()).second) << "clash: " << names[i].toStdString();
        const auto style = findTransitionStyle(names[i]);
        ASSERT_TRUE(style.has_value());
        // A name's position in the list must equal its style's enum value.
        EXPECT_EQ(static_cast<int>(*style), i);
    }
}

// Compares only the first width columns, so padding is ignored.
bool sameInside(const Picture& a, const Picture& b)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

// Checks that columns width to stride-1 of every row still hold kSentinel.
bool paddingUntouched(const Picture& p)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = p.width; x < p.stride; ++x)
            if (p.at(x, y) != kSentinel)
                return false;
    return true;
}

TEST(TransitionKernel, EndsShowOneSourceExactlyForEveryStyle)
{
    for (const TransitionStyle style : allStyles()) {
        for (const Size size : kSizes) {
            // Stride width+2 gives two padding columns per row.
            const Picture from = numbered(size.width, size.height, size.width + 2, kFromBase);
            const Picture to = numbered(size.width, size.height, size.width + 2, kToBase);
            // Progress at or below 0 must show from and progress at or above 1 must show to. NaN
            // also shows from, because NaN >= 1 is false in the check below.
            for (const double progress : {-0.5, 0.0, std::nan(""), 1.0, 1.5}) {
                const Picture out = compose(style, progress, from, to);
                EXPECT_TRUE(sameInside(out, progress >= 1 ? to : from))
                    << nameOf(style) << " " << size.width << "x" << size.height << " at " << progress;
                EXPECT_TRUE(paddingUntouched(out)) << nameOf(style);
            }
        }
    }
}

// Between the ends every frame is made of source pixels only, written inside the
// picture's rows; styles that reveal in place never take a pixel back.
TEST(TransitionKernel, FramesBetweenTheEndsAreMadeOfSourcePixels)
{
    // The values are strictly between 0 and 1 and in ascending order, because the revealed check
    // compares each frame with the frames before it.
    const std::array<double, 8> progresses = {0.01, 0.1, 0.25, 0.37, 0.5, 0.66, 0.9, 0.999};
    for (const TransitionStyle style : allStyles()) {
        // Fades blend pixels, so their output is not made of source values; FadesBlendEveryChannel
        // covers them instead.
        if (style == TransitionStyle::Fade || style == TransitionStyle::FadeThroughBlack)
            continue;
        for (const Size size : kSizes) {
            const Picture from = numbered(size.width, size.height, size.width + 3, kFromBase);
            const Picture to = numbered(size.width, size.height, size.width + 3, kToBase);
            const Pixel count = Pixel(size.width * size.height);
            // For each position, records whether the previous frame showed to there; this carries
            // across all progresses for one size.
            std::vector<bool> revealed(count, false);
            for (const double progress : progresses) {
                const Picture out = compose(style, progress, from, to);
                const std::string where = nameOf(style) + " " + std::to_string(size.width) + "x"
                                          + std::to_string(size.height) + " at " + std::to_string(progress);
                ASSERT_TRUE(paddingUntouched(out)) << where;
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        const Pixel p = out.at(x, y);
                        // Recovers the row-major index from the value: 0xFF800009 gives 0x800009 -
                        // 0x800000 = 9. A pixel from neither source gives an index at or above
                        // count, or fails the alpha check.
                        const Pixel index = (p & 0xFFFFFFu) - (isFromPixel(p) ? kFromBase : kToBase);
                        ASSERT_EQ(p >> 24, 0xFFu) << where;
                        // Proves the value came from some position of one source; moving styles
                        // may take it from anywhere.
                        ASSERT_LT(index, count) << where;
                        if (!revealsInPlace(style))
                            continue;
                        const std::size_t at = std::size_t(y) * size.width + x;
                        // An in-place style must show, at each position, that same position's
                        // pixel from one of the two sources.
                        ASSERT_TRUE(p == from.at(x, y) || p == to.at(x, y)) << where << " (" << x << "," << y << ")";
                        // Once a position has shown to, a later frame must not show from there
                        // again.
                        ASSERT_FALSE(revealed[at] && p == from.at(x, y)) << where << " (" << x << "," << y << ")";
                        revealed[at] = p == to.at(x, y);
                    }
                }
            }
        }
    }
}

// Rows of a picture as text, one letter per pixel: f from, t to, ? anything else.
std::vector<std::string> letters(const Picture& out, const Picture& from, const Picture& to)
{
    std::vector<std::string> rows;
    for (int y = 0; y < out.height; ++y) {
        std::string row;
        for (int x = 0; x < out.width; ++x)
            row += out.at(x, y) == from.at(x, y) ? 'f' : out.at(x, y) == to.at(x, y) ? 't' : '?';
        rows.push_back(row);
    }
    return rows;
}

TEST(TransitionKernel, MasksAtMidProgress)
{
    struct Case {
        TransitionStyle style;
        double progress;
        int width;
        std::vector<std::string> rows;
    };
    using S = TransitionStyle;
    // Each string is one expected row, and the height comes from the number of rows. At 0.5 with
    // width 8: the left wipe covers columns 0-3, the split from the middle covers columns 2-5, the
    // split to the middle covers 0-1 and 6-7, and the diagonal boundary moves one column per row.
    const Case cases[] = {
        {S::WipeFromLeft, 0.5, 8, {"ttttffff", "ttttffff"}},
        {S::WipeFromBottom, 0.5, 8, {"ffffffff", "tttttttt"}},
        {S::SplitFromVertMiddle, 0.5, 8, {"ffttttff", "ffttttff"}},
        {S::SplitToVertMiddle, 0.5, 8, {"ttfffftt", "ttfffftt"}},
        {S::DiagonalFromTopLeft, 0.5, 8, {"tttttfff", "ttttffff"}},
        // Ten bands of two rows, each half open.
        {S::HorizontalBlinds, 0.5, 1, {"t", "f", "t", "f", "t", "f", "t", "f", "t", "f",
                                       "t", "f", "t", "f", "t", "f", "t", "f", "t", "f"}},
        // Cells two wide and one high; the first colour is half way in, the second not yet.
        {S::Checkerboard, 0.25, 16, {"tffftffftffftfff", "fftffftffftffftf", "tffftffftffftfff", "fftffftffftffftf"}},
        {S::CircleOut,
         0.5,
         9,
         {"fffffffff", "ffftttfff", "fftttttff", "ftttttttf", "ftttttttf", "ftttttttf", "fftttttff", "ffftttfff",
          "fffffffff"}},
    };
    for (const Case& c : cases) {
        const int height = static_cast<int>(c.rows.size());
        // Stride equals width here, so there is no padding.
        const Picture from = numbered(c.width, height, c.width, kFromBase);
        const Picture to = numbered(c.width, height, c.width, kToBase);
        EXPECT_EQ(letters(compose(c.style, c.progress, from, to), from, to), c.rows) << nameOf(c.style);
    }
}

TEST(TransitionKernel, MovingAndScalingStylesTakeTheRightPixels)
{
    const Picture from = numbered(8, 8, 8, kFromBase);
    const Picture to = numbered(8, 8, 8, kToBase);
    {
        // At 0.5, to's right half (columns 4-7) appears in columns 0-3, and from's left half is
        // pushed across to columns 4-7.
        const Picture out = compose(TransitionStyle::PushFromLeft, 0.5, from, to);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(out.at(x, 3), to.at(x + 4, 3));
            EXPECT_EQ(out.at(x + 4, 3), from.at(x, 3));
        }
    }
    {
        // A quarter of 8 columns is 2, so to's first two columns land in columns 6-7 while from
        // stays in place in column 5.
        const Picture out = compose(TransitionStyle::SlideInFromRight, 0.25, from, to);
        EXPECT_EQ(out.at(5, 1), from.at(5, 1));
        EXPECT_EQ(out.at(6, 1), to.at(0, 1));
        EXPECT_EQ(out.at(7, 1), to.at(1, 1));
    }
    {
        // to's bottom half (rows 4-7) fills rows 0-3, and from is not moved: row 4 still shows
        // from's row 4.
        const Picture out = compose(TransitionStyle::SlideInFromTop, 0.5, from, to);
        EXPECT_EQ(out.at(2, 0), to.at(2, 4));
        EXPECT_EQ(out.at(2, 3), to.at(2, 7));
        EXPECT_EQ(out.at(2, 4), from.at(2, 4));
    }
    {
        // The new picture at half size in the middle, over the old one.
        const Picture out = compose(TransitionStyle::ExpandFromCentre, 0.5, from, to);
        EXPECT_EQ(out.at(1, 1), from.at(1, 1));
        EXPECT_EQ(out.at(6, 6), from.at(6, 6));
        // The 4x4 block at columns and rows 2-5 samples every other pixel of to; for example,
        // out(3,2) is to(2,0).
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(out.at(2 + i, 2 + j), to.at(2 * i, 2 * j)) << i << "," << j;
    }
}

TEST(TransitionKernel, FadesBlendEveryChannel)
{
    struct Case {
        TransitionStyle style;
        double progress;
        Pixel from;
        Pixel expected;
    };
    using S = TransitionStyle;
    // Channels are truncated, not rounded. A fade at 0.25 from 0x00 to 0xFF gives 63.75, which
    // becomes 0x3F, and 0x40 gives 64+47.75, which becomes 0x6F. Alpha blends too: 0x00 at 0.75
    // gives 0xBF. Fading through black scales from by 1-2p in the first half and to by 2p-1 in the
    // second: 0x80 at 0.25 gives 0x40, and 0xFF at 0.75 gives 0x7F.
    const Case cases[] = {
        {S::Fade, 0.25, 0xFF000000u, 0xFF3F3F3Fu},
        {S::Fade, 0.5, 0xFF000000u, 0xFF7F7F7Fu},
        // A quarter of the way from 0x00, 0x40 and 0x80 towards 0xFF.
        {S::Fade, 0.25, 0xFF004080u, 0xFF3F6F9Fu},
        {S::Fade, 0.75, 0x00000000u, 0xBFBFBFBFu},
        {S::FadeThroughBlack, 0.25, 0xFF8040FFu, 0xFF40207Fu},
        {S::FadeThroughBlack, 0.5, 0xFF8040FFu, 0xFF000000u},
        {S::FadeThroughBlack, 0.75, 0xFF8040FFu, 0xFF7F7F7Fu},
    };
    // Eleven pixels: whole groups of four and a remainder take the same arithmetic.
    for (const Case& c : cases) {
        const Picture from(11, 2, 11, c.from);
        // to is all 0xFF, so each expected channel is the fraction of the way from the from value
        // up to 0xFF.
        const Picture to(11, 2, 11, 0xFFFFFFFFu);
        const Picture out = compose(c.style, c.progress, from, to);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(out.at(x, y), c.expected) << nameOf(c.style) << " at " << c.progress << " (" << x << ")";
    }
}

TEST(TransitionKernel, DissolveSpreadsEvenly)
{
    const Picture from = numbered(64, 64, 64, kFromBase);
    const Picture to = numbered(64, 64, 64, kToBase);
    for (const double progress : {0.25, 0.5, 0.75}) {
        const Picture out = compose(TransitionStyle::Dissolve, progress, from, to);
        int shown = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                shown += out.at(x, y) == to.at(x, y);
        // 4096 is the 64*64 pixel count. At 0.5, between about 1926 and 2170 pixels must show to.
        EXPECT_NEAR(shown / 4096.0, progress, 0.03);
    }
}

// Each column of the shred shows the new picture in one run of rows, which either
// rises from the bottom or spreads from the vertical middle; both kinds occur.
TEST(TransitionKernel, ShredFromBottomAndVertMiddle)
{
    constexpr int w = 200;
    // An odd height gives a single middle row, row 50.
    constexpr int h = 101;
    const Picture from = numbered(w, h, w, kFromBase);
    const Picture to = numbered(w, h, w, kToBase);
    for (const double progress : {0.3, 0.6}) {
        const Picture out = compose(TransitionStyle::UnevenShredFromBottomAndVertMiddle, progress, from, to);
        int fromBottom = 0;
        int fromMiddle = 0;
        for (int x = 0; x < w; ++x) {
            int first = -1;
            int last = -1;
            for (int y = 0; y < h; ++y) {
                if (out.at(x, y) == to.at(x, y)) {
                    if (first < 0)
                        first = y;
                    // Each new to row must directly follow the previous one, so each column has a
                    // single unbroken run.
                    ASSERT_TRUE(last < 0 || last == y - 1) << "column " << x << " at " << progress;
                    last = y;
                }
            }
            // Columns that show no to pixel yet count toward neither kind.
            if (first < 0)
                continue;
            // A run that reaches the last row counts as rising from the bottom, even if it covers
            // the whole column.
            if (last == h - 1)
                ++fromBottom;
            else {
                // first+last+1-h is the difference between the gaps below and above the run. With
                // h=101, a run from 40 to 60 gives 0, and a run from 40 to 59 gives -1; both pass.
                EXPECT_LE(std::abs(first + last + 1 - h), 1) << "column " << x << " at " << progress;
                ++fromMiddle;
            }
        }
        // Each kind must appear in more than 50 of the 200 columns.
        EXPECT_GT(fromBottom, w / 4);
        EXPECT_GT(fromMiddle, w / 4);
    }
}

TEST(TransitionKernel, RefusesMismatchedBuffers)
{
    const Picture small = numbered(4, 4, 4, kFromBase);
    const Picture wide = numbered(5, 4, 5, kToBase);
    Picture out(4, 4, 4, 0);
    // from is 4x4 and to is 5x4; composeTransition() throws instead of composing buffers of
    // different sizes.
    EXPECT_THROW(composeTransition(TransitionStyle::Fade, 0.5, small.view(), wide.view(), out.view()),
                 std::invalid_argument);
    const QImage indexed(4, 4, QImage::Format_Indexed8);
    // pixelsOf() rejects 8-bit indexed images. For 32-bit images it reports the stride in pixels,
    // so a 4-pixel row of 16 bytes gives 4.
    EXPECT_THROW(pixelsOf(indexed), std::invalid_argument);
    const QImage rgb(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(pixelsOf(rgb).stride, 4);
}
