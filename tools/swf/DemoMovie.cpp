/*
 * Builds the looping demo SWF movie. It first defines the character library: a circle, a square, a
 * star, a gradient band, the caption bitmap with a rectangle shape filled by it, and a sprite that
 * spins the star. Then it writes kDemoFrames frames in which every object keeps a fixed depth and
 * is moved, scaled and colour-transformed. Positions and sizes come from sines of t, which runs
 * through one full turn over the frames. Sizes are given in pixels and converted to twips (1/20
 * pixel) by px.
 */
#include "tools/swf/DemoMovie.h"

#include "tools/swf/SwfWriter.h"

#include <QString>

#include <cmath>
#include <map>
#include <numbers>

namespace zv::swf {

namespace {

// Stage size in pixels. MovieWriter multiplies these by 20 for the stage rectangle and the shape
// bounds.
constexpr int kWidth = 800, kHeight = 600; // pixels
// One full turn in radians.
constexpr double kTau = 2 * std::numbers::pi;

// Character ids. A placed object refers to these, so each must be defined before its first
// placement.
enum Id : quint16 { Circle = 1, Square, Star, Band, Caption = 10, CaptionShape, Spinner = 20 };

// A 5x7 pixel font with the letters of the two captions, row by row; Greek capitals that
// look like Latin ones share their glyph.
const std::map<char16_t, const char*>& glyphs()
{
    // Each glyph is 35 characters, read as 7 rows of 5 cells; '#' marks a lit cell.
    static const std::map<char16_t, const char*> g = {
        {u'A', " ### #   ##   #######   ##   ##   #"},      {u'C', " #####    #    #    #    #     ####"},
        {u'E', "######    #    #### #    #    #####"},      {u'H', "#   ##   ##   #######   ##   ##   #"},
        {u'I', "#####  #    #    #    #    #  #####"},      {u'N', "#   ###  ## # ##  ###   ##   ##   #"},
        {u'O', " ### #   ##   ##   ##   ##   # ### "},      {u'P', "#### #   ##   ##### #    #    #    "},
        {u'R', "#### #   ##   ##### # #  #  # #   #"},      {u'S', " #####    #     ###     #    ##### "},
        {u'T', "#####  #    #    #    #    #    #  "},      {u'U', "#   ##   ##   ##   ##   ##   # ### "},
        {u'V', "#   ##   ##   ##   # # #  # #   #  "},      {u'W', "#   ##   ##   ## # ## # ### ###   #"},
        {u'Z', "#####    #   #   #   #   #    #####"},      {u'\u0393', "######    #    #    #    #    #    "},
        {u'\u039E', "#####           ###           #####"}, {u'\u0398', " ### #   ##   #######   ##   # ### "},
    };
    return g;
}

// Greek capitals are mapped to the Latin key whose glyph they use; any other character is returned
// as it is.
char16_t latinShape(char16_t c)
{
    switch (c) {
    case u'\u0391': return u'A';
    case u'\u0395': return u'E';
    case u'\u0397': return u'H';
    case u'\u0399': return u'I';
    case u'\u039D': return u'N';
    case u'\u039F': return u'O';
    case u'\u03A1': return u'P';
    case u'\u03A4': return u'T';
    default: return c;
    }
}

// White letters with a soft dark shadow on a transparent ground.
QImage caption(const QString& line1, const QString& line2)
{
    // Each cell is 4 pixels. A character takes 24 px (5 cells plus a gap) and a line takes 40 px
    // (7 cells plus a gap). For a longest line of 16 characters the image is 16*24+24 = 408 wide
    // and 2*40+24 = 104 high.
    constexpr int cell = 4, advance = 6 * cell, lineHeight = 10 * cell, margin = 12;
    const int chars = static_cast<int>(std::max(line1.size(), line2.size()));
    QImage img(chars * advance + 2 * margin, 2 * lineHeight + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    img.fill(qRgba(0, 0, 0, 0));
    // Writes one pixel, dropping anything outside the image so the shadow offset cannot run past
    // an edge.
    auto put = [&](int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
    };
    auto draw = [&](const QString& text, int top, int shadow, QRgb color) {
        // Centres a shorter line against the longest one. A 12-character line among 16 starts at
        // 12 + 4*24/2 = 60.
        const int left = margin + (chars - static_cast<int>(text.size())) * advance / 2;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto it = glyphs().find(latinShape(text[i].unicode()));
            // Characters with no glyph, such as the space, draw nothing but still take their
            // place, because the x position comes from the index i.
            if (it == glyphs().end())
                continue;
            const QByteArray rows(it->second);
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy * 5 + gx] == '#')
                        for (int py = 0; py < cell; ++py)
                            for (int px = 0; px < cell; ++px)
                                put(left + static_cast<int>(i) * advance + gx * cell + px + shadow,
                                    top + gy * cell + py + shadow, color);
        }
    };
    // The shadow pass runs first, shifted 3 px and dark translucent, so the white pass paints over
    // it.
    for (int pass = 0; pass < 2; ++pass) {
        const int shadow = pass == 0 ? 3 : 0;
        const QRgb color = pass == 0 ? qRgba(0, 0, 30, 160) : qRgba(255, 255, 255, 255);
        draw(line1, margin, shadow, color);
        draw(line2, margin + lineHeight, shadow, color);
    }
    return img;
}

// Eight quadratic segments of 45° each. The control point sits on the mid-angle at radius
// r/cos(π/8), where the tangents at the two ends meet. For r = 1200 twips it lies at about 1299.
ShapeBuilder circle(int r)
{
    ShapeBuilder s;
    const int fill = s.addSolidFill(Qt::white);
    const int line = s.addLine(60, QColor(255, 255, 255, 140));
    // Fill on side 1 and none on side 0, with the translucent 3 px outline.
    s.setStyle(0, fill, line);
    s.moveTo(r, 0);
    for (int i = 1; i <= 8; ++i) {
        const double a0 = (i - 1) * kTau / 8, a1 = i * kTau / 8, am = (a0 + a1) / 2;
        const double cr = r / std::cos(std::numbers::pi / 8);
        s.curveTo(static_cast<int>(std::lround(cr * std::cos(am))), static_cast<int>(std::lround(cr * std::sin(am))),
                  static_cast<int>(std::lround(r * std::cos(a1))), static_cast<int>(std::lround(r * std::sin(a1))));
    }
    return s;
}

// Ten vertices alternate between outer (even i) and inner radius, starting straight up at -π/2; i
// = 10 comes back to the start and closes the outline.
ShapeBuilder star(int outer, int inner)
{
    ShapeBuilder s;
    s.setStyle(0, s.addSolidFill(Qt::white), 0);
    for (int i = 0; i <= 10; ++i) {
        const double a = i * kTau / 10 - std::numbers::pi / 2;
        const int r = i % 2 ? inner : outer;
        const int x = static_cast<int>(std::lround(r * std::cos(a))),
                  y = static_cast<int>(std::lround(r * std::sin(a)));
        if (i == 0)
            s.moveTo(x, y);
        else
            s.lineTo(x, y);
    }
    return s;
}

// Colour of a hue (degrees) as factors that turn white into it, with the given alpha.
CxForm tint(double hue, int alpha)
{
    // fmod brings the hue back into range, so 400 becomes 40. Saturation 0.75 and value 1 keep the
    // tints light.
    const QColor c = QColor::fromHsvF(std::fmod(hue, 360.0) / 360.0, 0.75, 1.0);
    CxForm cx;
    cx.mr = c.red();
    cx.mg = c.green();
    cx.mb = c.blue();
    cx.ma = alpha;
    return cx;
}

// Pixels to twips, rounded: 60 px becomes 1200.
int px(double v)
{
    return static_cast<int>(std::lround(v * 20));
}

} // namespace

QByteArray demoMovie(DemoLanguage language, bool compressed)
{
    // SWF version 8, an 800x600 stage, 24 frames a second.
    MovieWriter m(8, QSize(kWidth, kHeight), 24);
    m.setBackgroundColor(QColor(11, 29, 58));

    m.defineShape(Circle, circle(px(60)));
    m.defineShape(Square, ShapeBuilder::rectangle(QRect(px(-50), px(-50), px(100), px(100)), Qt::white,
                                                  std::pair{px(4), QColor(255, 255, 255, 200)}));
    m.defineShape(Star, star(px(40), px(17)));
    {
        ShapeBuilder band;
        // A linear gradient covers a 32768-twip square centred on its origin. Scaling by stage
        // width / 32768 stretches that square across the stage, and the translation centres it at
        // x = 400 px.
        Matrix g = Matrix::make(px(kWidth) / 32768.0, 0, px(kWidth / 2.0), 0);
        g.sy = px(kHeight) / 32768.0;
        band.setStyle(
            0,
            band.addLinearGradient(
                g, {{0, QColor(40, 90, 160, 0)}, {128, QColor(80, 160, 220, 120)}, {255, QColor(40, 90, 160, 0)}}),
            0);
        // A stage-wide strip from -80 to +80 px around the placement point, transparent at both
        // ends and brightest in the middle.
        band.moveTo(0, px(-80));
        band.lineTo(px(kWidth), px(-80));
        band.lineTo(px(kWidth), px(80));
        band.lineTo(0, px(80));
        band.lineTo(0, px(-80));
        m.defineShape(Band, band);
    }
    // Both variants share the first line; only the second line depends on the language.
    const QImage text = language == DemoLanguage::English
                            ? caption(QStringLiteral("ZEPRA VIEWER"), QStringLiteral("TOUCH THE SCREEN"))
                            : caption(QStringLiteral("ZEPRA VIEWER"),
                                      QStringLiteral(u"\u0391\u0393\u0393\u0399\u039E\u03A4\u0395 "
                                                     u"\u03A4\u0397\u039D \u039F\u0398\u039F\u039D\u0397"));
    // Stored with alpha, so the transparent ground and the translucent shadow survive.
    m.defineBitsLossless(Caption, text, true);
    {
        ShapeBuilder s;
        Matrix fill;
        // A bitmap-fill matrix is in twips per bitmap pixel, so 20 shows one bitmap pixel per
        // stage pixel.
        fill.sx = fill.sy = 20;
        s.setStyle(0, s.addBitmapFill(Caption, fill), 0);
        // The rectangle is exactly the bitmap's size in twips.
        const int w = text.width() * 20, h = text.height() * 20;
        s.moveTo(0, 0);
        s.lineTo(w, 0);
        s.lineTo(w, h);
        s.lineTo(0, h);
        s.lineTo(0, 0);
        m.defineShape(CaptionShape, s);
    }
    {
        TagStream spin;
        // 48 frames of 7.5° make one full turn, so the sprite's own loop repeats without a jump.
        // Frame 0 places the star at depth 1, and later frames only move it.
        for (int f = 0; f < 48; ++f) {
            const Matrix r = Matrix::make(1, f * 7.5, 0, 0);
            if (f == 0)
                spin.placeObject2(1, Star, r);
            else
                spin.placeObject2(1, std::nullopt, r, std::nullopt, true);
            spin.showFrame();
        }
        m.defineSprite(Spinner, spin);
    }

    // These counts, together with the depth bases below (bands 1, circles 10, squares 20, spinners
    // 30, caption 50), keep every object on its own depth. Higher depths draw over lower ones, so
    // the caption is always on top.
    constexpr int circles = 6, squares = 3, spinners = 3;
    for (int f = 0; f < kDemoFrames; ++f) {
        const double t = f * kTau / kDemoFrames;
        const bool first = f == 0;
        // On the first frame the character is placed; later frames send only the move flag with a
        // new matrix and colour transform for the same depth.
        auto place = [&](quint16 depth, quint16 id, const Matrix& mx, std::optional<CxForm> cx) {
            if (first)
                m.placeObject2(depth, id, mx, cx);
            else
                m.placeObject2(depth, std::nullopt, mx, cx, true);
        };
        for (int b = 0; b < 2; ++b)
            place(static_cast<quint16>(1 + b), Band,
                  Matrix::make(1, 0, px(60 * std::sin(t * 2 + b)),
                               px(kHeight * (0.3 + 0.4 * b) + 40 * std::sin(t * 3 + b))),
                  std::nullopt);
        for (int i = 0; i < circles; ++i) {
            const double x = kWidth / 2.0 + 300 * std::sin(t * (1 + i % 3) + i);
            const double y = kHeight / 2.0 + 200 * std::cos(t * (2 + i % 2) + i * 1.7);
            const double scale = 0.6 + 0.4 * std::sin(t * 4 + i);
            place(static_cast<quint16>(10 + i), Circle, Matrix::make(scale, 0, px(x), px(y)),
                  tint(f * 2.0 + i * 60, 190));
        }
        for (int i = 0; i < squares; ++i) {
            const double x = kWidth * (0.25 + 0.25 * i);
            const double y = kHeight / 2.0 + 150 * std::sin(t * 2 + i * 2);
            // Rotation is f*(2+i) degrees, so over 360 frames the squares make 2, 3 and 4 whole
            // turns.
            place(static_cast<quint16>(20 + i), Square, Matrix::make(0.8, f * (2 + i), px(x), px(y)),
                  tint(200 + f * 1.0 + i * 40, 150));
        }
        for (int i = 0; i < spinners; ++i) {
            // The spinners drift right 3 px a frame and wrap after 900 px, from -50 to 850, so
            // they leave the stage fully before reappearing.
            const double x = std::fmod(f * 3.0 + i * kWidth / 3.0, kWidth + 100) - 50;
            place(static_cast<quint16>(30 + i), Spinner, Matrix::make(1, 0, px(x), px(80 + i * 200)),
                  tint(40 + i * 100, 230));
        }
        const double bob = 12 * std::sin(t * 6);
        CxForm fade;
        // The alpha multiplier swings between 104 and 256; 256 means fully opaque.
        fade.ma = static_cast<int>(180 + 76 * std::sin(t * 4));
        place(50, CaptionShape,
              Matrix::make(1, 0, px((kWidth - text.width()) / 2.0), px(kHeight - text.height() - 70 + bob)), fade);
        m.showFrame();
    }
    return m.finish(compressed);
}

} // namespace zv::swf
