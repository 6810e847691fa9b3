/*
 * Draws each picture of the image pack from its name alone, in English or Greek, with QPainter and
 * the DejaVu Sans faces that loadArtworkFonts registers. Fixed tables of rooms, colour families,
 * modes and interior styles supply keys, two-language phrases and colours. drawPicture first
 * matches a few exact names and the five page names, then strips a state suffix and a prefix or
 * suffix to find a table entry, and passes it to one picture function. Those functions share a
 * shadowed button card, fitted text, small 100-unit drawings mapped by Scene, and a paint fan.
 */
#include "tools/imagepack-gen/Artwork.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace zv::imagepack {
namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

// ---------------------------------------------------------------- texts

struct Phrase {
    const char* english;
    const char* greek;
    // Both texts are UTF-8 literals, and every language other than English gets the Greek one.
    QString in(Language language) const { return QString::fromUtf8(language == Language::English ? english : greek); }
};

struct Room {
    std::string_view key; // as in the picture names
    Phrase name;
};

// The room keys of the names: "kids" on the room-type page, "paidiko" on its style page.
constexpr std::array kRooms{
    Room{"SALONI", {"Living room", "Σαλόνι"}},
    Room{"KOUZINA", {"Kitchen", "Κουζίνα"}},
    Room{"YPNODOMATIO", {"Bedroom", "Υπνοδωμάτιο"}},
    Room{"KIDS", {"Children's room", "Παιδικό δωμάτιο"}},
    Room{"PAIDIKO", {"Children's room", "Παιδικό δωμάτιο"}},
    Room{"GRAFEIO", {"Office", "Γραφείο"}},
    Room{"BANIO", {"Bathroom", "Μπάνιο"}},
    Room{"EXWTERIKESEPIFANEIES", {"Exterior surfaces", "Εξωτερικές επιφάνειες"}},
};

// light, base and dark are opaque ARGB tones of one family. Family buttons show all three, the
// fans and strokes use base (paintFan adds light), and WHITENEUTRAL's dark tone serves as its
// button accent.
struct Family {
    std::string_view key;
    Phrase name;
    QRgb light, base, dark;
};

// Eight families, the number that splash indexes directly and that paintFan and paintStrokes wrap
// around by position; their order sets the colour order of every fan.
constexpr std::array kFamilies{
    Family{"BLACKGREY", {"Black & grey", "Μαύρο & γκρι"}, 0xffb4b6bc, 0xff5c5f66, 0xff1e1f24},
    Family{"BLUE", {"Blue", "Μπλε"}, 0xff9cc4ef, 0xff2f74c8, 0xff163f78},
    Family{"GREEN", {"Green", "Πράσινο"}, 0xffa9dcae, 0xff3f9a52, 0xff1d5a2b},
    Family{"ORANGE", {"Orange", "Πορτοκαλί"}, 0xfffcc58e, 0xfff08a2a, 0xffa34e0c},
    Family{"PURPLE", {"Purple", "Μωβ"}, 0xffd2b6e6, 0xff8a4cb4, 0xff4c2270},
    Family{"RED", {"Red", "Κόκκινο"}, 0xfff3a3a3, 0xffd0343e, 0xff7c1420},
    Family{"WHITENEUTRAL", {"White & neutral", "Λευκό & ουδέτερο"}, 0xfffbf8f1, 0xffe9dfcc, 0xffb9a98c},
    Family{"YELLOW", {"Yellow", "Κίτρινο"}, 0xfffbe9a0, 0xfff4c92e, 0xffa8820c},
};

// The title is the same in both languages; only the subtitle comes in two.
struct Mode {
    std::string_view key;
    const char* title;
    Phrase subtitle;
    QRgb colour;
};

constexpr std::array kModes{
    Mode{"VIEWER", "Viewer", {"Browse rooms in colour", "Δείτε χώρους με χρώμα"}, 0xff1f7f8c},
    Mode{"VIEWERNUVO", "Nuvo", {"Paint a sample room", "Βάψτε έναν χώρο-δείγμα"}, 0xffe0782a},
    Mode{"VIEWERALTUS", "Altus", {"Paint your own photo", "Βάψτε τη δική σας φωτογραφία"}, 0xff7a4cb0},
};

// Interior styles: wall, floor, furniture, accent and the wall's pattern.
enum class Pattern { Stripes, Plain, Checks, Dots, Diagonal };
struct Style {
    Phrase name;
    QRgb wall, floor, furniture, accent;
    Pattern pattern;
};

// Picked by style number minus one, so style 1 is the first entry. No style uses Diagonal; it
// appears only on the house front.
constexpr std::array kStyles{
    Style{{"Classic", "Κλασικό"}, 0xffecdcc0, 0xff9a643a, 0xff7c2a2e, 0xffc9a24a, Pattern::Stripes},
    Style{{"Modern", "Μοντέρνο"}, 0xffcdd7e1, 0xff5a5a64, 0xff1e78aa, 0xfff2f2f2, Pattern::Plain},
    Style{{"Country", "Παραδοσιακό"}, 0xffd6e6c8, 0xffaa8250, 0xff5a823c, 0xffe8c070, Pattern::Checks},
    Style{{"Minimal", "Μινιμαλιστικό"}, 0xfffafaf6, 0xff3c3c3c, 0xff2a2a2a, 0xfff0c020, Pattern::Plain},
    Style{{"Vivid", "Ζωντανό"}, 0xfffac85a, 0xff784696, 0xffd23c64, 0xff30b4a0, Pattern::Dots},
};

constexpr QRgb kBrand = 0xff1f7f8c;
constexpr QRgb kBrandDark = 0xff134f58;
constexpr QRgb kInk = 0xff2a3438;
constexpr QRgb kColourKey = 0xff808080;

// ---------------------------------------------------------------- drawing helpers

QFont font(qreal pixels, bool bold)
{
    // The pixel size is rounded to a whole pixel and never falls below 1, so 12.4 becomes 12.
    QFont f(kFamily);
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Draws `text` as large as fits `box`, wrapping at spaces, no larger than `maxPixels`.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, qreal maxPixels, bool bold, QColor colour,
                int align = Qt::AlignCenter)
{
    // Shrinks in half-pixel steps from maxPixels and keeps the first size whose word-wrapped
    // bounding box fits the box both ways. If nothing fits down to 6.5, that last size (7 after
    // rounding) is drawn anyway. A maxPixels of 6 or less skips the loop and is used without a
    // check.
    const int flags = align | Qt::TextWordWrap;
    QFont f = font(maxPixels, bold);
    for (qreal px = maxPixels; px > 6; px -= 0.5) {
        f = font(px, bold);
        const QRectF need = QFontMetricsF(f).boundingRect(box, flags, text);
        if (need.width() <= box.width() && need.height() <= box.height())
            break;
    }
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

QColor mix(QColor a, QColor b, qreal t)
{
    // Blends all four channels linearly in floating point: t 0 gives a, t 1 gives b, and
    // mix(accent, white, 0.8) lies four fifths of the way to white.
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage canvas(const PictureSize& size, bool transparent)
{
    // Transparent pictures start fully clear in premultiplied ARGB; opaque ones start white in
    // RGB32, which has no alpha channel.
    QImage image(size.width, size.height, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

void smooth(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Maps a 100 x 100 design square onto `box` for the small drawings.
class Scene {
public:
    // Saves the painter's state and maps the 0..100 square onto the box; the destructor restores
    // it, so transforms and clips set inside the scope end with it. A 200 by 150 box, for example,
    // scales x by 2 and y by 1.5.
    Scene(QPainter& p, const QRectF& box) : p_(p)
    {
        p_.save();
        p_.translate(box.topLeft());
        p_.scale(box.width() / 100.0, box.height() / 100.0);
    }
    ~Scene() { p_.restore(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    QPainter& p_;
};

// Clears the pen so the shape has no outline, and leaves the brush set to c afterwards. Callers
// that want an outline set their own pen after the call. Radius is in current units, so inside a
// Scene it is in design units.
void fill(QPainter& p, const QRectF& r, QColor c, qreal radius = 0)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// ---------------------------------------------------------------- button cards

enum class State { Normal, Hover, Inactive, Active };

// A soft-edged card: a blurred shadow in the alpha channel, a light face for the normal
// state, the accent colour with a glow for hover and active, grey for inactive.
QRectF drawCard(QPainter& p, const QSizeF& size, State state, QColor accent)
{
    // The margin is 5% of the width but at least 4 pixels: a card 180 wide gets margin 9 and 9
    // shadow rings.
    const qreal margin = qMax<qreal>(4, size.width() * 0.05);
    // On hover the face rises 2 pixels. The rings are offset by lift + 1, so they stay where they
    // were and more shadow shows below the face.
    const qreal lift = state == State::Hover ? 2 : 0;
    QRectF face(margin, margin - lift, size.width() - 2 * margin, size.height() - 2 * margin);
    const qreal radius = qMin(face.width(), face.height()) * 0.12;
    const QColor glow = state == State::Hover ? accent : QColor(0, 0, 0);
    const int rings = int(margin);
    // Rings are drawn from outermost to innermost, each smaller and more opaque. With margin 9,
    // ring 9 has alpha 0.10 * (1 - 9/10) = 0.01 and ring 1 has 0.09. Only hover rings take the
    // accent, at 0.22 instead of 0.10; every other state, active included, uses black.
    for (int i = rings; i >= 1; --i) {
        QColor c = glow;
        c.setAlphaF(float((state == State::Hover ? 0.22 : 0.10) * (1.0 - qreal(i) / (rings + 1))));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(face.adjusted(-i, -i + lift + 1, i, i + lift + 1), radius + i, radius + i);
    }
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    switch (state) {
    case State::Normal:
        g.setColorAt(0, QColor(0xff, 0xff, 0xff));
        g.setColorAt(1, QColor(0xea, 0xee, 0xef));
        break;
    case State::Hover:
        g.setColorAt(0, mix(accent, Qt::white, 0.80));
        g.setColorAt(1, mix(accent, Qt::white, 0.55));
        break;
    case State::Active:
        g.setColorAt(0, mix(accent, Qt::white, 0.15));
        g.setColorAt(1, accent.darker(125));
        break;
    case State::Inactive:
        g.setColorAt(0, QColor(0xe4, 0xe4, 0xe2));
        g.setColorAt(1, QColor(0xc8, 0xc8, 0xc6));
        break;
    }
    p.setBrush(g);
    // The border is 3 pixels of the accent on hover and otherwise 1.5 pixels of the accent mixed
    // 55% towards white. Inactive then replaces its colour with a fixed grey.
    QPen border(state == State::Hover ? accent : mix(accent, Qt::white, 0.55), state == State::Hover ? 3.0 : 1.5);
    if (state == State::Inactive)
        border.setColor(QColor(0xa8, 0xa8, 0xa6));
    p.setPen(border);
    p.drawRoundedRect(face, radius, radius);
    // Callers lay their content inside the returned face, which already includes the hover lift.
    return face;
}

// The label strip at the foot of a card; white text on the accent colour when hovered.
void drawLabel(QPainter& p, const QRectF& strip, const QString& text, State state, QColor accent, qreal maxPixels)
{
    // Only hover gets the filled rounded strip. The text is fitted into the strip inset by 3
    // pixels at the sides and 1 at the top and bottom.
    if (state == State::Hover)
        fill(p, strip, accent, strip.height() * 0.25);
    drawFitted(p, strip.adjusted(3, 1, -3, -1), text, maxPixels, true,
               state == State::Hover ? QColor(Qt::white) : QColor(kInk));
}

// ---------------------------------------------------------------- small drawings

void wallPattern(QPainter& p, Pattern pattern, QColor wall)
{
    // Draws in a 100 by 66 design area in a tone 12% darker than the wall. Checks, dots and
    // diagonal lines reach past that area, so both callers clip to it.
    const QColor ink = wall.darker(112);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (pattern) {
    case Pattern::Stripes:
        for (int x = 4; x < 100; x += 12)
            p.drawRect(QRectF(x, 0, 4, 66));
        break;
    case Pattern::Checks:
        // Rows alternate: row y/11 odd starts at x 11, so y 11 starts at 11 and y 22 at 0, giving
        // a checkerboard of 11-unit squares.
        for (int y = 0; y < 66; y += 11)
            for (int x = (y / 11) % 2 * 11; x < 100; x += 22)
                p.drawRect(QRectF(x, y, 11, 11));
        break;
    case Pattern::Dots:
        // Every other row of dots is shifted by half a step, 6 units.
        for (int y = 6; y < 66; y += 12)
            for (int x = 6 + (y / 12) % 2 * 6; x < 100; x += 12)
                p.drawEllipse(QPointF(x, y), 2.2, 2.2);
        break;
    case Pattern::Diagonal:
        p.setPen(QPen(ink, 3));
        // Lines start 66 units left of the area so that the first one's upper end reaches x 0 at
        // the top.
        for (int x = -66; x < 100; x += 12)
            p.drawLine(QPointF(x, 66), QPointF(x + 66, 0));
        break;
    case Pattern::Plain: break;
    }
}

// The sky, grass, front, roof, door and windows fill the 100-unit square. Any patterned style
// shows diagonal lines on the front, while plain stays plain. The roof takes the furniture colour,
// the door the floor colour and the window frames the accent.
void drawHouse(QPainter& p, const Style& s)
{
    QLinearGradient sky(0, 0, 0, 70);
    sky.setColorAt(0, QColor(0x9c, 0xd0, 0xf0));
    sky.setColorAt(1, QColor(0xe0, 0xf2, 0xfa));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(0, 0, 100, 80));
    fill(p, QRectF(0, 80, 100, 20), QColor(0x6c, 0xa8, 0x50));
    const QRectF front(18, 40, 64, 44);
    fill(p, front, QColor(s.wall));
    p.save();
    p.setClipRect(front);
    p.translate(front.topLeft());
    // The 100 by 66 pattern area is squeezed into the 64 by 44 front, a scale of 0.64 across and
    // about 0.67 down.
    p.scale(front.width() / 100, front.height() / 66);
    wallPattern(p, s.pattern == Pattern::Plain ? Pattern::Plain : Pattern::Diagonal, QColor(s.wall));
    p.restore();
    QPainterPath roof;
    roof.moveTo(12, 42);
    roof.lineTo(50, 14);
    roof.lineTo(88, 42);
    roof.closeSubpath();
    p.setBrush(QColor(s.furniture));
    p.drawPath(roof);
    fill(p, QRectF(44, 58, 13, 26), QColor(s.floor), 1.5);
    for (qreal x : {25.0, 64.0}) {
        fill(p, QRectF(x, 50, 12, 12), QColor(0xf4, 0xfa, 0xff), 1);
        p.setPen(QPen(QColor(s.accent), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x, 50, 12, 12));
        p.drawLine(QPointF(x + 6, 50), QPointF(x + 6, 62));
    }
}

// A room seen from the front: patterned wall, floor and the room's furniture.
void drawRoom(QPainter& p, std::string_view room, const Style& s)
{
    // Every indoor room shares the wall above y 66 and the floor below it. The key chooses the
    // furniture, drawn in the style's furniture colour and shades of it with accent touches.
    if (room == "EXWTERIKESEPIFANEIES") {
        drawHouse(p, s);
        return;
    }
    const QColor wall(s.wall), floor(s.floor), furniture(s.furniture), accent(s.accent);
    fill(p, QRectF(0, 0, 100, 66), wall);
    p.save();
    p.setClipRect(QRectF(0, 0, 100, 66));
    wallPattern(p, s.pattern, wall);
    p.restore();
    QLinearGradient fl(0, 66, 0, 100);
    fl.setColorAt(0, floor.lighter(115));
    fl.setColorAt(1, floor.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(fl);
    p.drawRect(QRectF(0, 66, 100, 34));
    if (room == "SALONI") {
        fill(p, QRectF(38, 14, 26, 18), accent, 1);
        fill(p, QRectF(40, 16, 22, 14), mix(accent, Qt::white, 0.6));
        fill(p, QRectF(16, 46, 68, 16), furniture, 5);
        fill(p, QRectF(12, 52, 12, 22), furniture.darker(115), 4);
        fill(p, QRectF(76, 52, 12, 22), furniture.darker(115), 4);
        fill(p, QRectF(22, 58, 56, 14), furniture.lighter(115), 3);
        fill(p, QRectF(88, 30, 2, 42), QColor(kInk));
        fill(p, QRectF(83, 22, 12, 10), accent, 2);
    } else if (room == "KOUZINA") {
        fill(p, QRectF(8, 8, 84, 18), furniture.lighter(120), 2);
        for (int x = 8; x < 92; x += 21)
            fill(p, QRectF(x + 1, 9, 19, 16), furniture.lighter(135), 1.5);
        fill(p, QRectF(40, 26, 20, 10), QColor(0x9a, 0xa0, 0xa6));
        fill(p, QRectF(6, 50, 88, 4), accent.darker(110));
        fill(p, QRectF(6, 54, 88, 26), furniture, 1.5);
        fill(p, QRectF(40, 56, 20, 18), QColor(0x30, 0x30, 0x34), 1.5);
        p.setBrush(QColor(0xe0, 0x50, 0x30));
        p.drawEllipse(QPointF(45, 52), 3.5, 1.2);
        p.drawEllipse(QPointF(55, 52), 3.5, 1.2);
    } else if (room == "YPNODOMATIO") {
        fill(p, QRectF(20, 30, 60, 30), furniture, 4);
        fill(p, QRectF(16, 58, 68, 18), QColor(0xf6, 0xf4, 0xee), 3);
        fill(p, QRectF(16, 66, 68, 10), accent, 2);
        fill(p, QRectF(24, 50, 20, 10), Qt::white, 4);
        fill(p, QRectF(56, 50, 20, 10), Qt::white, 4);
        fill(p, QRectF(86, 56, 10, 16), furniture.darker(120), 1);
        fill(p, QRectF(88, 44, 6, 10), accent.lighter(120), 2);
    } else if (room == "KIDS" || room == "PAIDIKO") {
        QPainterPath star;
        // Ten points alternate between radius 12 and 5, starting straight up at -90 degrees and
        // turning 36 degrees each step, which makes a five-pointed star centred at (74, 22).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 5 : 12;
            const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF pt(74 + r * std::cos(a), 22 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setBrush(accent);
        p.drawPath(star);
        fill(p, QRectF(10, 40, 50, 6), furniture, 2);
        fill(p, QRectF(10, 62, 50, 12), furniture, 2);
        fill(p, QRectF(10, 30, 5, 46), furniture.darker(120));
        fill(p, QRectF(55, 30, 5, 46), furniture.darker(120));
        fill(p, QRectF(15, 56, 40, 6), Qt::white, 2);
        p.setBrush(QColor(0xe0, 0x40, 0x40));
        p.drawEllipse(QPointF(78, 80), 9, 9);
        p.setBrush(QColor(0xf8, 0xe0, 0x40));
        // Pie angles are in sixteenths of a degree: a 120-degree slice from 30 to 150 degrees.
        p.drawPie(QRectF(69, 71, 18, 18), 30 * 16, 120 * 16);
    } else if (room == "GRAFEIO") {
        fill(p, QRectF(10, 12, 30, 22), QColor(0xe8, 0xf4, 0xfa), 1);
        p.setPen(QPen(furniture, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(10, 12, 30, 22));
        fill(p, QRectF(8, 56, 70, 5), furniture, 1);
        fill(p, QRectF(12, 61, 4, 20), furniture.darker(120));
        fill(p, QRectF(70, 61, 4, 20), furniture.darker(120));
        fill(p, QRectF(32, 34, 30, 20), QColor(0x26, 0x2a, 0x30), 2);
        fill(p, QRectF(34, 36, 26, 16), accent.lighter(110), 1);
        fill(p, QRectF(44, 54, 6, 2), QColor(0x26, 0x2a, 0x30));
        fill(p, QRectF(80, 50, 12, 14), accent.darker(130), 3);
        fill(p, QRectF(84, 64, 4, 14), QColor(kInk));
    } else if (room == "BANIO") {
        for (int y = 4; y < 66; y += 10)
            for (int x = 52; x < 100; x += 10)
                fill(p, QRectF(x, y, 9, 9), mix(accent, Qt::white, 0.5), 1);
        fill(p, QRectF(6, 50, 56, 22), QColor(0xfa, 0xfa, 0xfc), 10);
        p.setPen(QPen(furniture, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(6, 50, 56, 22), 10, 10);
        fill(p, QRectF(12, 72, 4, 6), furniture);
        fill(p, QRectF(52, 72, 4, 6), furniture);
        p.setPen(QPen(QColor(0x90, 0x98, 0xa0), 2.5));
        p.drawLine(QPointF(14, 50), QPointF(14, 20));
        p.drawLine(QPointF(14, 20), QPointF(24, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6c, 0xb8, 0xe8));
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(22 + i * 2, 28 + i * 5), 1.2, 1.8);
        fill(p, QRectF(70, 54, 20, 16), furniture, 3);
        fill(p, QRectF(73, 36, 14, 14), QColor(0xd8, 0xec, 0xf4), 7);
    } else {
        // A key with no drawing throws, so the picture fails with the key in the message.
        throw std::runtime_error("no drawing for room " + std::string(room));
    }
}

// ---------------------------------------------------------------- emblems

void emblemCircle(QPainter& p, QColor colour)
{
    // The radial gradient is centred up and left of the circle's centre (50, 50), and the disc is
    // lightest at that point.
    QRadialGradient g(QPointF(42, 38), 60);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(4, 4, 92, 92));
}

void drawModeEmblem(QPainter& p, std::string_view mode, QColor colour)
{
    emblemCircle(p, colour);
    const QColor white(Qt::white);
    // Any key other than VIEWER and VIEWERNUVO gets the camera emblem, and kModes holds only
    // VIEWERALTUS besides those two.
    if (mode == "VIEWER") {
        // A framed picture with a play mark: the slideshow of ready rooms.
        fill(p, QRectF(22, 28, 56, 42), white, 3);
        fill(p, QRectF(26, 32, 48, 34), colour.lighter(150));
        QPainterPath hill;
        hill.moveTo(26, 66);
        hill.lineTo(42, 46);
        hill.lineTo(54, 58);
        hill.lineTo(62, 50);
        hill.lineTo(74, 66);
        hill.closeSubpath();
        p.setBrush(colour.darker(120));
        p.drawPath(hill);
        QPainterPath play;
        play.moveTo(44, 38);
        play.lineTo(60, 48);
        play.lineTo(44, 58);
        play.closeSubpath();
        p.setBrush(white);
        p.drawPath(play);
    } else if (mode == "VIEWERNUVO") {
        // A paint roller over a fresh stripe of colour.
        fill(p, QRectF(18, 56, 64, 14), colour.lighter(160), 3);
        fill(p, QRectF(24, 22, 48, 16), white, 6);
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath handle;
        handle.moveTo(72, 30);
        handle.lineTo(80, 30);
        handle.lineTo(80, 46);
        handle.lineTo(50, 46);
        handle.lineTo(50, 56);
        p.drawPath(handle);
        fill(p, QRectF(46, 56, 8, 22), white, 3);
    } else {
        // A camera and a brush: one's own photo, painted.
        fill(p, QRectF(18, 34, 56, 38), white, 6);
        fill(p, QRectF(28, 28, 18, 8), white, 2);
        p.setBrush(colour);
        p.drawEllipse(QPointF(46, 53), 13, 13);
        p.setBrush(colour.lighter(150));
        p.drawEllipse(QPointF(46, 53), 7, 7);
        p.save();
        p.translate(76, 56);
        p.rotate(35);
        fill(p, QRectF(-3, -26, 6, 24), QColor(0xf0, 0xc8, 0x60), 2);
        fill(p, QRectF(-4, -2, 8, 6), QColor(0xc0, 0xc4, 0xc8));
        fill(p, QRectF(-4, 4, 8, 10), colour.lighter(120), 3);
        p.restore();
    }
}

// ---------------------------------------------------------------- pictures

QImage modeButton(const PictureSpec& spec, Language lang, const Mode& mode, State state)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    const QColor colour(mode.colour);
    const QRectF face = drawCard(p, image.size(), state, colour);
    // The emblem square is 62% of the face width and starts 8% down the face. On hover it grows by
    // 8% while staying centred.
    const qreal side = face.width() * 0.62;
    const qreal grow = state == State::Hover ? 1.08 : 1.0;
    const QRectF emblem(face.center().x() - side * grow / 2, face.top() + face.height() * 0.08, side * grow,
                        side * grow);
    {
        Scene scene(p, emblem);
        // The braces end the Scene before the text, so the title and subtitle are laid out in
        // pixels again.
        drawModeEmblem(p, mode.key, state == State::Hover ? colour.lighter(110) : colour);
    }
    // The title band starts at 66% of the face height and is 15% tall; the subtitle takes the rest
    // down to 6 pixels above the face's bottom.
    const qreal top = face.top() + face.height() * 0.66;
    const QRectF title(face.left() + 8, top, face.width() - 16, face.height() * 0.15);
    drawFitted(p, title, QString::fromLatin1(mode.title), title.height() * 0.85, true,
               state == State::Hover ? colour.darker(130) : QColor(kInk));
    const QRectF sub(face.left() + 10, title.bottom(), face.width() - 20, face.bottom() - title.bottom() - 6);
    drawLabel(p, sub, mode.subtitle.in(lang), state, colour, sub.height() * 0.36);
    return image;
}

QImage roomButton(const PictureSpec& spec, Language lang, const Room& room, State state)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    // A picture shorter than the other language's lies in a button of that other height, which
    // tiles its normal picture: the rows it repeats at its bottom are left empty.
    const int repeated =
        std::max(0, std::max(spec.size(Language::English).height, spec.size(Language::Greek).height) - image.height());
    // For example, with an English picture 200 high and a Greek one 220 high, the English picture
    // gets repeated 20: its top 20 rows stay clear and the card, 180 high, fills the rows from 20
    // to 199. The Greek one gets repeated 0.
    p.translate(0, repeated);
    const QColor accent(kBrand);
    const QRectF face = drawCard(p, QSizeF(image.width(), image.height() - repeated), state, accent);
    const QRectF picture(face.left() + 7, face.top() + 7, face.width() - 14, face.height() * 0.56);
    {
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(picture, 6, 6);
        p.setClipPath(clip);
        Scene scene(p, picture);
        // Room buttons always use the first style without its pattern, so only the room's drawing
        // differs between them; hover lightens the wall by 6%.
        Style look = kStyles[0];
        look.pattern = Pattern::Plain;
        if (state == State::Hover)
            look.wall = QColor(look.wall).lighter(106).rgb();
        drawRoom(p, room.key, look);
        p.restore();
    }
    if (state == State::Hover) {
        p.setPen(QPen(accent, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(picture, 6, 6);
    }
    const QRectF strip(face.left() + 5, picture.bottom() + 5, face.width() - 10, face.bottom() - picture.bottom() - 10);
    drawLabel(p, strip, room.name.in(lang), state, accent, 15);
    return image;
}

QImage styleButton(const PictureSpec& spec, Language lang, const Room& room, int number, State state)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    // number comes from drawPicture's single-digit check, 1 to 5, which matches the five entries
    // of kStyles.
    const Style& style = kStyles[number - 1];
    // The style's furniture colour serves as the card's accent.
    const QColor accent = QColor(style.furniture);
    const QRectF face = drawCard(p, image.size(), state, accent);
    const QRectF picture(face.left() + 7, face.top() + 7, face.width() - 14, face.height() * 0.55);
    {
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(picture, 6, 6);
        p.setClipPath(clip);
        Scene scene(p, picture);
        drawRoom(p, room.key, style);
        p.restore();
    }
    // The style's number in a badge over the picture's corner.
    const qreal r = face.width() * (state == State::Hover ? 0.13 : 0.115);
    const QPointF centre(picture.left() + r * 0.9, picture.top() + r * 0.9);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(state == State::Hover ? accent : QColor(kInk));
    p.drawEllipse(centre, r, r);
    drawFitted(p, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), QString::number(number), r * 1.3, true,
               Qt::white);
    const QString caption =
        (lang == Language::English ? QStringLiteral("Style %1") : QStringLiteral("Στυλ %1")).arg(number);
    // The first line takes the top 42% of the space below the picture, with the caption, a middle
    // dot and the style's name fitted up to 14 pixels; the room's name fills the rest.
    const QRectF line1(face.left() + 6, picture.bottom() + 4, face.width() - 12,
                       (face.bottom() - picture.bottom()) * 0.42);
    drawFitted(p, line1, caption + QStringLiteral(" · ") + style.name.in(lang), 14, true,
               state == State::Hover ? accent.darker(120) : QColor(kInk));
    const QRectF line2(face.left() + 5, line1.bottom(), face.width() - 10, face.bottom() - line1.bottom() - 5);
    drawLabel(p, line2, room.name.in(lang), state, accent, 11);
    return image;
}

QImage familyButton(const PictureSpec& spec, Language lang, const Family& family, State state)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    const QColor base(family.base);
    // WHITENEUTRAL alone takes its dark tone as accent for border, label and hover ring; every
    // other family takes its base.
    const QColor accent = family.key == "WHITENEUTRAL" ? QColor(family.dark) : base;
    const QRectF face = drawCard(p, image.size(), state, accent);
    // The disc's radius is 34% of the face width, or 40% on hover, and its centre sits 36% down
    // the face.
    const qreal r = face.width() * (state == State::Hover ? 0.40 : 0.34);
    const QPointF centre(face.center().x(), face.top() + face.height() * 0.36);
    // Three tones of the family as a fan of segments.
    const QRgb tones[] = {family.light, family.base, family.dark};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(tones[i]));
        // Each segment spans 120 degrees, counter-clockwise from straight up: light from 90 to
        // 210, base from 210 to 330, dark from 330 to 450.
        p.drawPie(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), (90 + i * 120) * 16, 120 * 16);
    }
    p.setPen(QPen(state == State::Hover ? QColor(Qt::white) : QColor(0xff, 0xff, 0xff, 200),
                  state == State::Hover ? 3 : 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    if (state == State::Hover) {
        p.setPen(QPen(accent, 2));
        p.drawEllipse(centre, r + 3, r + 3);
    }
    const QRectF strip(face.left() + 3, face.top() + face.height() * 0.70, face.width() - 6, face.height() * 0.28);
    drawLabel(p, strip, family.name.in(lang), state, accent, 12);
    return image;
}

QImage projectButton(const PictureSpec& spec, Language lang, bool open, State state)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    // Open uses the same colour value that kModes gives VIEWERALTUS; new uses kBrand.
    const QColor accent(open ? 0xff7a4cb0 : kBrand);
    // The inactive picture is the card at rest (the mouse elsewhere), not a disabled one: a
    // light card in its accent colour, which the hover picture lights up.
    const bool active = state == State::Active;
    const QRectF face = drawCard(p, image.size(), active ? State::Active : State::Normal, accent);
    const QColor ink = active ? QColor(Qt::white) : accent.darker(115);
    // The emblem is a fixed 120 by 120 pixels, and the two texts sit at fixed offsets of 150 and
    // 192 below the face's top, so none of these scale with the picture's size.
    const QRectF emblem(face.center().x() - 60, face.top() + 24, 120, 120);
    {
        Scene scene(p, emblem);
        // Open draws a folder's tab, body and lighter inside; new draws a sheet with two lines and
        // a round badge carrying a cross.
        if (open) {
            fill(p, QRectF(8, 24, 34, 12), ink, 3);
            fill(p, QRectF(8, 30, 84, 56), ink, 5);
            fill(p, QRectF(14, 42, 72, 38), active ? accent.lighter(115) : mix(accent, Qt::white, 0.85), 3);
        } else {
            fill(p, QRectF(20, 6, 54, 78), ink, 4);
            fill(p, QRectF(28, 20, 38, 4), active ? accent.lighter(130) : mix(accent, Qt::white, 0.85));
            fill(p, QRectF(28, 30, 30, 4), active ? accent.lighter(130) : mix(accent, Qt::white, 0.85));
            p.setBrush(QColor(0xf4, 0xb0, 0x30));
            p.setPen(QPen(active ? accent.darker(110) : QColor(Qt::white), 3));
            p.drawEllipse(QPointF(70, 76), 18, 18);
            p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(70, 67), QPointF(70, 85));
            p.drawLine(QPointF(61, 76), QPointF(79, 76));
        }
    }
    const Phrase title = open ? Phrase{"My projects", "Τα έργα μου"} : Phrase{"New project", "Νέο έργο"};
    const Phrase hint = open ? Phrase{"Open a saved project", "Ανοίξτε ένα αποθηκευμένο έργο"}
                             : Phrase{"Start with your own photo", "Ξεκινήστε με τη δική σας φωτογραφία"};
    drawFitted(p, QRectF(face.left() + 10, face.top() + 150, face.width() - 20, 40), title.in(lang), 28, true, ink);
    drawFitted(p, QRectF(face.left() + 16, face.top() + 192, face.width() - 32, 50), hint.in(lang), 16, false,
               active ? QColor(Qt::white) : QColor(0x4a, 0x4e, 0x56));
    return image;
}

// Soft paint strokes along the lower edge of a page or slogan.
void paintStrokes(QPainter& p, const QRectF& area, int count, qreal thickness)
{
    // Strokes are spread evenly from 20% to 80% of the area's height: with count 6, stroke i lies
    // at 0.2 + 0.12 i. qMax keeps a single stroke from dividing by zero and puts it at 20%.
    // Colours cycle through kFamilies by index.
    for (int i = 0; i < count; ++i) {
        const Family& f = kFamilies[std::size_t(i) % kFamilies.size()];
        QColor c(f.base);
        c.setAlpha(200);
        QPainterPath stroke;
        const qreal y = area.top() + area.height() * (0.2 + 0.6 * i / qMax(1, count - 1));
        stroke.moveTo(area.left(), y);
        // Both ends lie at the same height; the control points pull the curve 1.5 thicknesses up,
        // then down.
        stroke.cubicTo(area.left() + area.width() * 0.3, y - thickness * 1.5, area.left() + area.width() * 0.6,
                       y + thickness * 1.5, area.right(), y);
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stroke);
    }
}

// The page picture of the Viewer slideshow ("viewer5png").
constexpr int kSlideShowPage = 5;

// A fan of eight paint cards turning about `pivot`, its colours in a different order on
// every page: each card runs from `inner` to `outer` away from the pivot with a light band
// `tip` long at its outer end; the first card is turned by `firstAngle` degrees (0 points
// up), each next one by `step` more.
struct Fan {
    QPointF pivot;
    qreal inner, outer, width, tip, corner;
    qreal firstAngle, step;
};

void paintFan(QPainter& p, const Fan& fan, int page)
{
    p.save();
    p.translate(fan.pivot);
    for (int i = 0; i < 8; ++i) {
        // Family index i + page wraps at eight, so on page 2 the first card takes the third
        // family.
        const Family& f = kFamilies[std::size_t(i + page) % kFamilies.size()];
        p.save();
        p.rotate(fan.firstAngle + i * fan.step);
        // In the rotated frame, -y points away from the pivot. Inner 60 and outer 260 give a
        // 200-long card from y -260 to -60.
        const QRectF card(-fan.width / 2, -fan.outer, fan.width, fan.outer - fan.inner);
        fill(p, card, QColor(f.base), fan.corner);
        // The light tip band overlays the card's far end.
        fill(p, QRectF(card.topLeft(), QSizeF(fan.width, fan.tip)), QColor(f.light), fan.corner);
        p.restore();
    }
    p.restore();
}

QImage pageBackground(const PictureSpec& spec, Language lang, int page)
{
    QImage image = canvas(spec.size(lang), false);
    QPainter p(&image);
    smooth(p);
    const QRectF all(image.rect());
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, QColor(0xfb, 0xfa, 0xf6));
    g.setColorAt(1, QColor(0xde, 0xee, 0xee));
    p.fillRect(all, g);
    // The fan opens from the lower right corner; on the slideshow page the column beside
    // the picture holds the controls and the shade names down to the footer, so there a
    // small fan sits in the top right corner, between the heading and the exit button and
    // above the first row of buttons (y = 80).
    if (page == kSlideShowPage)
        paintFan(p, {{918, 70}, 14, 68, 10, 14, 3, -84, 10}, page);
    else
        paintFan(p, {{all.width() - 60, all.height() + 40}, 60, 260, 28, 40, 6, -80.0 + page * 2, 9}, page);
    // A 34-pixel bar in the brand colour runs along the bottom, with a 2-pixel line just above it.
    fill(p, QRectF(0, all.height() - 34, all.width(), 34), QColor(kBrand));
    fill(p, QRectF(0, all.height() - 36, all.width(), 2), QColor(0xf0, 0xc0, 0x40));
    // Page 1 gets colour strokes and the wordmark instead of a title and hint, and returns early.
    if (page == 1) {
        paintStrokes(p, QRectF(40, 80, 520, 360), 6, 26);
        drawFitted(p, QRectF(40, 30, 500, 60), QStringLiteral("ZEPRA"), 54, true, QColor(kBrandDark),
                   Qt::AlignLeft | Qt::AlignVCenter);
        return image;
    }
    const Phrase titles[] = {
        {"Choose a room", "Επιλέξτε χώρο"},
        {"Choose a style", "Επιλέξτε στυλ"},
        {"Choose a colour family", "Επιλέξτε χρωματική οικογένεια"},
        {"Colour ideas for your room", "Ιδέες χρώματος για τον χώρο σας"},
    };
    const Phrase hints[] = {
        {"Which room would you like to see in new colours?", "Ποιον χώρο θέλετε να δείτε με νέα χρώματα;"},
        {"Pick the look that is closest to your own room.",
         "Διαλέξτε την εμφάνιση που μοιάζει περισσότερο με τον χώρο σας."},
        {"Pick the colours you would like to try.", "Διαλέξτε τα χρώματα που θέλετε να δοκιμάσετε."},
        {"Sit back and watch, or step through the pictures.", "Απολαύστε την προβολή ή δείτε τις φωτογραφίες μία μία."},
    };
    // The slideshow page lays its picture from y = 76 down: its heading sits higher, so that
    // both lines stay clear of it.
    const qreal top = page == kSlideShowPage ? 8 : 22;
    fill(p, QRectF(36, top + 4, 8, 56), QColor(kBrand), 3);
    // titles and hints are indexed by page - 2, so pages 2 to 5, the only ones drawPicture passes
    // here besides 1, map onto the four entries.
    drawFitted(p, QRectF(56, top, 640, 40), titles[page - 2].in(lang), 34, true, QColor(kBrandDark),
               Qt::AlignLeft | Qt::AlignVCenter);
    drawFitted(p, QRectF(56, top + 40, 640, 24), hints[page - 2].in(lang), 17, false, QColor(kInk),
               Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage playBalloon(const PictureSpec& spec, Language lang)
{
    QImage image = canvas(spec.size(lang), true);
    QPainter p(&image);
    smooth(p);
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(6, 6, 147, 92), 22, 22);
    QPainterPath tail;
    tail.moveTo(40, 94);
    tail.lineTo(30, 124);
    tail.lineTo(70, 96);
    tail.closeSubpath();
    // The tail is united with the rounded box so the outline and the shadow trace one shape.
    balloon = balloon.united(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the same shape at alpha 40, shifted 2 right and 3 down, and drawn first so the
    // balloon covers it.
    p.drawPath(balloon.translated(2, 3));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(kBrand), 3));
    p.drawPath(balloon);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBrand));
    p.drawEllipse(QPointF(40, 44), 20, 20);
    QPainterPath play;
    play.moveTo(34, 33);
    play.lineTo(51, 44);
    play.lineTo(34, 55);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    const Phrase text{"Press play to start", "Πατήστε για προβολή"};
    drawFitted(p, QRectF(66, 16, 80, 58), text.in(lang), 16, true, QColor(kBrandDark));
    const Phrase small{"the slideshow", "των φωτογραφιών"};
    drawFitted(p, QRectF(14, 72, 132, 20), small.in(lang), 12, false, QColor(kInk));
    return image;
}

// The slogans are the same in every language: brush strokes and the maker's name.
QImage slogan(const PictureSpec& spec, bool colourful)
{
    // The English size is used for both languages, and lang is not needed here.
    QImage image = canvas(spec.english, true);
    QPainter p(&image);
    smooth(p);
    const QRectF all(image.rect());
    if (colourful) {
        // Five strokes, each a seventh of the height thick, with the wordmark fitted in white over
        // them at up to 55% of the height.
        paintStrokes(p, all.adjusted(20, 10, -20, -10), 5, all.height() / 7);
        drawFitted(p, all.adjusted(0, 20, 0, -20), QStringLiteral("ZEPRA"), all.height() * 0.55, true, Qt::white);
    } else {
        QPainterPath stroke;
        stroke.moveTo(30, all.height() * 0.70);
        stroke.cubicTo(150, all.height() * 0.35, 330, all.height() * 1.0, all.width() - 30, all.height() * 0.45);
        QLinearGradient g(all.topLeft(), all.topRight());
        g.setColorAt(0, QColor(kBrand));
        g.setColorAt(1, QColor(0xf0, 0x8a, 0x2a));
        // A single 46-pixel stroke in a horizontal brand-to-orange gradient, with the wordmark
        // fitted into the top 65% of the picture above it.
        p.setPen(QPen(QBrush(g), 46, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(stroke);
        drawFitted(p, all.adjusted(10, 10, -10, -all.height() * 0.35), QStringLiteral("ZEPRA"), 96, true,
                   QColor(kBrandDark));
    }
    return image;
}

// Grey $808080 around the card is the window's colour key; the card is drawn without
// anti-aliasing at its edge so that no blended grey fringe remains.
QImage splash(const PictureSpec& spec, Language lang)
{
    QImage image = canvas(spec.size(lang), false);
    image.fill(QColor(kColourKey));
    QPainter p(&image);
    const QRectF card(8, 8, image.width() - 16, image.height() - 16);
    QPainterPath shape;
    shape.addRoundedRect(card, 28, 28);
    QLinearGradient g(card.topLeft(), card.bottomRight());
    g.setColorAt(0, QColor(0xfe, 0xfd, 0xf8));
    g.setColorAt(1, QColor(0xd6, 0xec, 0xec));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    // Anti-aliasing is switched on only after the card's outline is drawn, and everything after it
    // is clipped to that outline, so no later drawing reaches the key grey outside.
    smooth(p);
    p.setClipPath(shape);
    p.save();
    // The fan's pivot lies 40 pixels left of the card's right edge and 60 below its bottom; each
    // card runs from 70 to 250 pixels out from the pivot.
    p.translate(card.right() - 40, card.bottom() + 60);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(-78 + i * 10);
        // Uses the first eight families directly, one per card.
        fill(p, QRectF(-12, -250, 24, 180), QColor(kFamilies[std::size_t(i)].base), 5);
        p.restore();
    }
    p.restore();
    // A 40-pixel header band at the top of the card carries the program's name, and a 26-pixel
    // dark band closes the bottom.
    fill(p, QRectF(card.left(), card.top(), card.width(), 40), QColor(kBrand));
    drawFitted(p, QRectF(36, 10, 300, 36), QStringLiteral("ZEPRA Viewer"), 24, true, Qt::white,
               Qt::AlignLeft | Qt::AlignVCenter);
    // Kept calm for the controls the window lays over the picture: the version line at
    // (265, 62), the maker's link at (232, 78), the design firm's at (178, 152) and the
    // close button at (524, 24).
    const Phrase tagline{"Your home in new colours", "Το σπίτι σας με νέα χρώματα"};
    drawFitted(p, QRectF(36, 100, 420, 40), tagline.in(lang), 26, true, QColor(kBrandDark),
               Qt::AlignLeft | Qt::AlignVCenter);
    const Phrase maker{"ZEPRA paints on the web", "Τα χρώματα ZEPRA στο διαδίκτυο"};
    drawFitted(p, QRectF(232, 78, 196, 19), maker.in(lang), 12, false, QColor(kBrand),
               Qt::AlignRight | Qt::AlignVCenter);
    const Phrase designer{"Design and development: Lumacraft", "Σχεδιασμός και ανάπτυξη: Lumacraft"};
    drawFitted(p, QRectF(178, 152, 351, 43), designer.in(lang), 15, false, QColor(kInk), Qt::AlignCenter);
    const Phrase blurb{"See rooms in the maker's colours, paint sample rooms and your own photos.",
                       "Δείτε χώρους στα χρώματα ZEPRA, βάψτε χώρους-δείγματα και τις δικές σας "
                       "φωτογραφίες."};
    drawFitted(p, QRectF(36, 220, 420, 60), blurb.in(lang), 15, false, QColor(kInk), Qt::AlignLeft | Qt::AlignTop);
    fill(p, QRectF(card.left(), card.bottom() - 26, card.width(), 26), QColor(kBrandDark));
    return image;
}

// A white A4 page at 288 dpi with the frames the reports print into.
QImage printTemplate(const PictureSpec& spec, int variant)
{
    QImage image = canvas(spec.english, false);
    QPainter p(&image);
    // Every position is in pixels of the page as sized by the spec, and the frames are inset by
    // 110 from its edges.
    const qreal w = image.width(), h = image.height();
    const QColor line(0x9a, 0xa4, 0xa8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 6));
    p.drawRect(QRectF(110, 110, w - 220, h - 220));
    fill(p, QRectF(110, 110, w - 220, 220), QColor(0xee, 0xf5, 0xf5));
    fill(p, QRectF(110, 326, w - 220, 10), QColor(kBrand));
    smooth(p);
    drawFitted(p, QRectF(160, 140, 900, 160), QStringLiteral("ZEPRA"), 140, true, QColor(kBrandDark),
               Qt::AlignLeft | Qt::AlignVCenter);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, 5));
    // Variants 0 and 1 share a 4:3 picture frame with six swatch boxes, each with a line under it.
    // Variant 0 adds one notes box near the foot, and 1 adds six ruled lines. Any other variant
    // gets two frames side by side and eight swatch rows.
    if (variant == 0 || variant == 1) {
        const QRectF picture(180, 420, w - 360, (w - 360) * 0.75);
        p.drawRect(picture);
        const int boxes = 6;
        // Six boxes with five 40-pixel gaps fill the picture's width, so each box is (width - 200)
        // / 6 wide.
        const qreal boxW = (picture.width() - (boxes - 1) * 40) / boxes;
        for (int i = 0; i < boxes; ++i) {
            const QRectF swatch(picture.left() + i * (boxW + 40), picture.bottom() + 90, boxW, boxW);
            p.drawRect(swatch);
            p.drawLine(QPointF(swatch.left(), swatch.bottom() + 80), QPointF(swatch.right(), swatch.bottom() + 80));
        }
        if (variant == 0)
            p.drawRect(QRectF(180, h - 760, w - 360, 480));
        else
            for (int i = 0; i < 6; ++i)
                p.drawLine(QPointF(180, h - 700 + i * 80), QPointF(w - 180, h - 700 + i * 80));
    } else {
        const qreal pw = (w - 420) / 2;
        p.drawRect(QRectF(180, 420, pw, pw * 1.2));
        // The second frame starts after the first one's width and a 60-pixel gap: 180 + pw + 60.
        p.drawRect(QRectF(240 + pw, 420, pw, pw * 1.2));
        for (int i = 0; i < 8; ++i) {
            const qreal y = 520 + pw * 1.2 + i * 150;
            p.drawRect(QRectF(180, y, 110, 110));
            p.drawLine(QPointF(340, y + 100), QPointF(w - 180, y + 100));
        }
    }
    fill(p, QRectF(110, h - 210, w - 220, 100), QColor(0xee, 0xf5, 0xf5));
    return image;
}

// ---------------------------------------------------------------- names

bool chop(std::string_view& name, std::string_view suffix)
{
    // Removes the suffix only when it is present and reports whether it did, so an else-if chain
    // of chops removes at most one suffix.
    if (!name.ends_with(suffix))
        return false;
    name.remove_suffix(suffix.size());
    return true;
}
bool chopFront(std::string_view& name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    return true;
}

// Searches in order and returns the first entry with an equal key, or nullptr when none matches. T
// must be named at the call because the table's type is deduced.
template <class T> const T* byKey(const auto& table, std::string_view key)
{
    for (const T& item : table)
        if (item.key == key)
            return &item;
    return nullptr;
}

[[noreturn]] void unknown(const PictureSpec& spec)
{
    throw std::runtime_error("no artwork for picture " + spec.name);
}

} // namespace

bool loadArtworkFonts(const QString& fontDir)
{
    // Stops at the first face that fails and reports false; a face registered before the failure
    // stays registered.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(fontDir + QLatin1Char('/') + QLatin1String(file)) < 0)
            return false;
    return true;
}

QImage drawPicture(const PictureSpec& spec, Language lang)
{
    std::string_view name = spec.name;
    if (name == "SPLASHSCREENBMP")
        return splash(spec, lang);
    if (name == "VIEWERPRINTPREVIEWBMP")
        return printTemplate(spec, 0);
    if (name == "VIEWERNUVOPRINTPREVIEWBMP")
        return printTemplate(spec, 1);
    if (name == "ZEPRATEMPLATEFORPRINTVIEWERALTUSKENOBMP")
        return printTemplate(spec, 2);
    if (name == "PLAYBALLOONPNG")
        return playBalloon(spec, lang);
    if (name == "BRUSHFREEPNG")
        return slogan(spec, false);
    if (name == "BRUSHFREECOLORPNG")
        return slogan(spec, true);
    // VIEWER, one digit and PNG make exactly 10 characters: VIEWER3PNG leaves 3 and draws page 3,
    // while VIEWER6PNG falls through. The chops may already have shortened name when a later test
    // fails.
    if (name.size() == 10 && chopFront(name, "VIEWER") && chop(name, "PNG") && name[0] >= '1' && name[0] <= '5')
        return pageBackground(spec, lang, name[0] - '0');

    // Reset, because a failed page test can leave VIEWER removed from name.
    name = spec.name;
    State state = State::Normal;
    // INACTIVEPNG is tried before ACTIVEPNG because it also ends in ACTIVEPNG. STANDBYPNG and
    // plain PNG both mean the normal state, and a name with none of these endings is unknown.
    if (chop(name, "ROLLOVERPNG"))
        state = State::Hover;
    else if (chop(name, "INACTIVEPNG"))
        state = State::Inactive;
    else if (chop(name, "ACTIVEPNG"))
        state = State::Active;
    else if (!chop(name, "STANDBYPNG") && !chop(name, "PNG"))
        unknown(spec);

    // Active and inactive pictures exist only for the two project buttons; any other name in those
    // states is unknown.
    if (state == State::Active || state == State::Inactive) {
        if (name == "NEWPROJECT")
            return projectButton(spec, lang, false, state);
        if (name == "OPENPROJECT")
            return projectButton(spec, lang, true, state);
        unknown(spec);
    }
    // For example, VIEWERNUVOBUTTONROLLOVERPNG loses its state suffix, then BUTTON, and the
    // remaining VIEWERNUVO matches a mode.
    if (chop(name, "BUTTON")) {
        if (const Mode* mode = byKey<Mode>(kModes, name))
            return modeButton(spec, lang, *mode, state);
        unknown(spec);
    }
    // For example, XOROSKOUZINAPNG gives the normal room button for KOUZINA.
    if (chopFront(name, "XOROS")) {
        if (const Room* room = byKey<Room>(kRooms, name))
            return roomButton(spec, lang, *room, state);
        unknown(spec);
    }
    const bool exterior = chopFront(name, "EXWTERIKHEPIFANEIA");
    // Style names are either EXWTERIKHEPIFANEIA followed by only a digit, or YFOS followed by a
    // room key and a digit. YFOSBANIO3PNG gives style 3 of BANIO, and the exterior form maps to
    // the EXWTERIKESEPIFANEIES room.
    if (exterior || chopFront(name, "YFOS")) {
        if (name.empty() || name.back() < '1' || name.back() > '5')
            unknown(spec);
        const int number = name.back() - '0';
        name.remove_suffix(1);
        const Room* room = byKey<Room>(kRooms, exterior ? "EXWTERIKESEPIFANEIES" : name);
        if (!room || (exterior && !name.empty()))
            unknown(spec);
        return styleButton(spec, lang, *room, number, state);
    }
    // Whatever remains is looked up as a family key; BLUEROLLOVERPNG, for example, gives the hover
    // button for BLUE.
    if (const Family* family = byKey<Family>(kFamilies, name))
        return familyButton(spec, lang, *family, state);
    unknown(spec);
}

} // namespace zv::imagepack
