#pragma once

#include <cstdint>

namespace zv::imaging {

// A colour value as the program stores it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;

constexpr TColor MakeTColor(int r, int g, int b)
{
    return TColor(r & 0xff) | (TColor(g & 0xff) << 8) | (TColor(b & 0xff) << 16);
}
constexpr int TColorRed(TColor c)
{
    return int(c & 0xff);
}
constexpr int TColorGreen(TColor c)
{
    return int((c >> 8) & 0xff);
}
constexpr int TColorBlue(TColor c)
{
    return int((c >> 16) & 0xff);
}

// How a new region combines with the existing one.
enum RgnCombineMode : int {
    L_RGN_AND = 0,          // existing and given
    L_RGN_SET = 1,          // given
    L_RGN_ANDNOTBITMAP = 2, // given minus existing
    L_RGN_ANDNOTRGN = 3,    // existing minus given
    L_RGN_OR = 4,           // existing or given
    L_RGN_XOR = 5,          // existing xor given
    L_RGN_SETNOT = 6,       // the picture minus given
};

// Shape drawn by a mouse drag on a view.
enum RgnMarkingMode : int {
    RGNMARK_NONE = 0,
    RGNMARK_RECT = 1,
    RGNMARK_ROUNDRECT = 2,
    RGNMARK_ELLIPSE = 3,
    RGNMARK_FREEHAND = 4,
};

enum PolygonFillMode : int {
    L_POLY_WINDING = 0,
    L_POLY_ALTERNATE = 1,
};

// Combine flags: an operation plus where the destination operand comes from.
enum CombineFlags : int {
    CB_DST_0 = 0x20,
    CB_OP_ADD = 0x300,
    CB_OP_MUL = 0x600,
};
constexpr int CombineCopy = CB_OP_ADD | CB_DST_0; // 800: the source replaces the destination
constexpr int CombineMultiply = CB_OP_MUL;        // 1536: channel by channel a*b/255

enum ResizeFlags : int { RESIZE_BICUBIC = 4 };

enum ColorResPalette : int { CRP_FIXEDPALETTE = 1 };
enum ColorResDither : int { CRD_NODITHERING = 0 };

enum DrawPenStyle : int { DRAWPENSTYLE_SOLID = 0, DRAWPENSTYLE_NULL = 5 };
enum DrawFillStyle : int { DRAWFILLSTYLE_SOLID = 0, DRAWFILLSTYLE_TRANSPARENT = 1 };
enum DrawMode : int { DRAWMODE_COPY_PEN = 13 };

enum RgnFrameType : int { RGNFRAME_NONE = 0, RGNFRAME_ANIMATED = 2 };

} // namespace zv::imaging
