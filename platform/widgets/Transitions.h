#pragma once
// Transition styles and the pixel kernel that composes one frame of a transition from
// the picture shown before and the picture shown after. Buffers hold 32-bit pixels
// (0xAARRGGBB); the kernel treats the four bytes alike and never reads outside the
// rows it is given.

#include <QImage>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zv::widgets {

// In the order of the table of names; that order is what callers list and store.
enum class TransitionStyle : int {
    Fade,
    FadeThroughBlack,
    WipeFromLeft,
    WipeFromRight,
    WipeFromTop,
    WipeFromBottom,
    SlideInFromLeft,
    SlideInFromRight,
    SlideInFromTop,
    SlideInFromBottom,
    PushFromLeft,
    PushFromRight,
    PushFromTop,
    PushFromBottom,
    ExpandFromLeft,
    ExpandFromRight,
    ExpandFromTop,
    ExpandFromBottom,
    ExpandFromCentre,
    SplitFromVertMiddle,
    SplitToVertMiddle,
    SplitFromHorzMiddle,
    SplitToHorzMiddle,
    BoxOut,
    BoxIn,
    HorizontalBlinds,
    VerticalBlinds,
    Checkerboard,
    CircleOut,
    CircleIn,
    DiamondOut,
    DiamondIn,
    DiagonalFromTopLeft,
    DiagonalFromBottomRight,
    Dissolve,
    RandomHorizontalBars,
    RandomVerticalBars,
    UnevenShredFromBottomAndVertMiddle,
    UnevenShredFromTop,
    UnevenShredFromLeft,
};

inline constexpr int kTransitionStyleCount = static_cast<int>(TransitionStyle::UnevenShredFromLeft) + 1;

// The style's name as callers show and store it.
QString transitionStyleName(TransitionStyle style);
// The names as a list, in table order.
QStringList transitionStyleNameList();

// The index of the first name equal to `name` when the ASCII letters are compared
// without regard to case (other characters compare exactly), or -1.
int indexOfName(std::span<const std::string_view> names, QStringView name);
std::optional<TransitionStyle> findTransitionStyle(QStringView name);

// A view of 32-bit pixels; stride counts pixels from one row to the next.
template <typename Pixel> struct PixelView {
    Pixel* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    Pixel* row(int y) const { return bits + y * stride; }
};
using PixelBuffer = PixelView<std::uint32_t>;
using ConstPixelBuffer = PixelView<const std::uint32_t>;

// Views of a 32-bit image (RGB32, ARGB32 or ARGB32_Premultiplied); raises
// std::invalid_argument for any other format.
PixelBuffer pixelsOf(QImage& image);
ConstPixelBuffer pixelsOf(const QImage& image);

// Writes the frame at `progress` (0 shows `from`, 1 shows `to`, clamped to that range)
// of the style into `out`. The three buffers have one size and `out` overlaps neither
// source; raises std::invalid_argument when the sizes differ.
void composeTransition(TransitionStyle style, double progress, ConstPixelBuffer from, ConstPixelBuffer to,
                       PixelBuffer out);

} // namespace zv::widgets
