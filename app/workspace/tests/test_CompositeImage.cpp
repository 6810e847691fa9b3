/*
 * Checks the export picture that BuildCompositeImage makes from a CompositeSource, read back from
 * the JPEG that SaveCompositeJpeg writes. Source builds the input: a flat view colour with a
 * marking, layer colours, a half-opaque logo and slogan, and the texts. Written saves and reloads
 * it, and the pixel checks allow for JPEG blur through Near and Closer. LayOutLegend supplies the
 * legend's geometry, and the tests hold it against the pixels. NameBox measures each name at the
 * legend's font so that the name columns and swatch columns can be checked. Nuvo pictures gain 500
 * pixels below the view for the legend, while Altus pictures keep the view's size.
 */
#include "app/workspace/CompositeImage.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ImagingError.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zv::app;
using zv::imaging::Picture;

namespace {

// Three distinct colours, so that each pixel check can tell the view, the logo and the slogan
// apart.
const QColor ViewColour(120, 140, 170);
const QColor LogoColour(200, 0, 200);
const QColor SloganColour(0, 150, 60);
const QString Disclaimer = QStringLiteral(
    "Σημείωση: Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορούν να διαφέρουν από την πραγματικότητα. "
    "Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται ο έλεγχος των αποχρώσεων και από την Βεντάλια της ZEPRA.");

// Opaque on the left half, see-through on the right.
QImage HalfOpaque(QColor colour)
{
    // The image is 100 x 50 and the opaque part is its left 50 columns. Drawn at width d it covers
    // about d / 2 in height, so samples at 1/4 and 3/4 of d fall on the opaque half and the
    // see-through half.
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            image.setPixelColor(x, y, colour);
    return image;
}

// Entry 0 of layerColors is an unpainted layer, so painted[i] becomes layer i + 1 and is named
// with i + 1. A negative value gets an empty name.
CompositeSource Source(WorkMode mode, QSize view, std::vector<TColorValue> painted = {})
{
    CompositeSource s;
    s.mode = mode;
    QImage picture(view, QImage::Format_RGB32);
    picture.fill(ViewColour);
    s.view = Picture(picture);
    s.view.setRegion(zv::imaging::Region::fromRect(QRect(0, 0, 5, 5))); // a marking the export leaves out
    s.layerColors.append({QString(), clUnpainted});
    for (std::size_t i = 0; i < painted.size(); ++i)
        s.layerColors.append({painted[i] < 0 ? QString() : QStringLiteral("Χρώμα %1").arg(i + 1), painted[i]});
    s.logo = HalfOpaque(LogoColour);
    s.slogan = HalfOpaque(SloganColour);
    s.caption = QStringLiteral("Εφαρμοσμένα χρώματα. (αριστερά προς δεξιά )");
    s.disclaimer = Disclaimer;
    s.rightsNotice = QStringLiteral("© 2009 ZEPRA. All rights reserved.");
    return s;
}

QColor Colour(TColorValue c)
{
    // The low byte is red, then green, then blue. For example, 0x2020d0 gives QColor(208, 32, 32).
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// The per-channel tolerance absorbs JPEG error on flat areas.
bool Near(QColor got, QColor want, int tolerance = 24)
{
    return std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance
           && std::abs(got.blue() - want.blue()) <= tolerance;
}

int Distance(QColor a, QColor b)
{
    // This is the sum of the absolute channel differences, used only to compare two candidates in
    // Closer.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The JPEG blurs a few pixels of logo: nearer to what should be there than to what should not.
bool Closer(QColor got, QColor want, QColor other)
{
    return Distance(got, want) < Distance(got, other);
}

int DarkPixels(const QImage& image, QRect box)
{
    int dark = 0;
    // The box is clipped to the image first, so a box reaching past an edge, or of negative width,
    // reads no pixel outside it.
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

// Where a legend row's name is drawn: from its corner, as wide as the kit measures it at the
// legend's size, one line high.
QRect NameBox(const LegendLayout::Row& row, int lineHeight)
{
    // The bitmap serves only as a context to measure in. The height is taken from lineHeight and
    // is not measured.
    zv::imaging::ImagingControl c;
    c.CreateBitmap(10, 10, 24);
    c.SetFontSize(30);
    return QRect(row.text, QSize(qRound(c.DrawTextWidth(row.name)), lineHeight));
}

// The rows' columns: names on their row's line at the column's x (30 for the first, 30 past
// the swatches of the column before), every swatch 30 pixels beside its column's widest
// name, and no name under any swatch.
void ExpectNamesBesideTheirSwatches(const LegendLayout& l)
{
    // A column runs while each swatch's top lies below the one before it. For example, with a
    // widest name of 120 at x 30, the swatches start at 180, are 100 wide and end at 279, so the
    // next column's names start at 310.
    int nameX = 30;
    for (std::size_t first = 0, end = 0; first < l.rows.size(); first = end) {
        end = first + 1;
        while (end < l.rows.size() && l.rows[end].swatch.top() > l.rows[end - 1].swatch.top())
            ++end;
        int widest = 0;
        for (std::size_t k = first; k < end; ++k)
            widest = std::max(widest, NameBox(l.rows[k], l.lineHeight).width());
        for (std::size_t k = first; k < end; ++k) {
            EXPECT_EQ(l.rows[k].text, QPoint(nameX, l.rows[k].swatch.top())) << "row " << k + 1 << "'s name";
            EXPECT_EQ(l.rows[k].swatch.left(), nameX + widest + 30) << "row " << k + 1 << "'s swatch";
        }
        nameX = l.rows[first].swatch.right() + 1 + 30;
    }
    // Every pair is checked, including a row against its own swatch.
    for (const LegendLayout::Row& named : l.rows)
        for (const LegendLayout::Row& swatch : l.rows)
            EXPECT_FALSE(NameBox(named, l.lineHeight).intersects(swatch.swatch))
                << named.name.toStdString() << " under the swatch of " << swatch.name.toStdString();
}

// The export picture as the JPEG file written holds it.
QImage Written(const CompositeSource& source)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZEPRAPhoto.jpg");
    // QImage reads the whole file when it is constructed, so the directory can be removed when the
    // function returns.
    SaveCompositeJpeg(BuildCompositeImage(source), path);
    QImage image(path, "JPG");
    EXPECT_FALSE(image.isNull());
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(CompositeImage, TheLayoutAsATableOnThePixelsOfTheJpeg)
{
    const TColorValue red = 0x2020d0, blue = 0xc04010, ochre = 0x30a0d8;
    const struct Case {
        const char* what;
        WorkMode mode;
        QSize view;
        std::vector<TColorValue> layers; // layers 1 ... n
        std::vector<TColorValue> rows;   // the legend's swatches, top first
        bool logo;
    } cases[] = {
        {"Altus", WorkMode::Altus, {600, 400}, {}, {}, true},
        {"Altus, 30 wide: a logo of 3 pixels", WorkMode::Altus, {30, 40}, {}, {}, true},
        {"Altus, 20 wide: no logo", WorkMode::Altus, {20, 40}, {}, {}, false},
        {"Nuvo, nothing painted", WorkMode::Nuvo, {800, 600}, {clUnpainted, clUnpainted}, {}, true},
        {"Nuvo, one painted", WorkMode::Nuvo, {800, 600}, {clUnpainted, red}, {red}, true},
        {"Nuvo, two with a gap", WorkMode::Nuvo, {800, 600}, {red, clUnpainted, blue}, {blue, red}, true},
        {"Nuvo, wide", WorkMode::Nuvo, {3000, 200}, {ochre}, {ochre}, true},
        {"Nuvo, 20 wide: no logo, no slogan", WorkMode::Nuvo, {20, 30}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CompositeSource source = Source(c.mode, c.view, c.layers);
        const QImage out = Written(source);
        const int W = c.view.width(), vh = c.view.height();
        ASSERT_EQ(out.size(), QSize(W, c.mode == WorkMode::Nuvo ? vh + 500 : vh));
        // The bottom-right pixel lies outside the logo and the marking, and above any legend band.
        EXPECT_TRUE(Near(out.pixelColor(W - 1, vh - 1), ViewColour)) << "the view's picture, its marking left out";

        // The logo: a tenth of the width, at (10, 10), its see-through half not drawn.
        const int d = W / 10;
        if (c.logo) {
            EXPECT_TRUE(Closer(out.pixelColor(10 + d / 4, 10 + d / 8), LogoColour, ViewColour));
            EXPECT_TRUE(Closer(out.pixelColor(10 + d * 3 / 4 + 1, 10 + d / 8), ViewColour, LogoColour));
        } else {
            // Row 12 would cross any logo drawn at (10, 10), so view colour across the whole row
            // shows that none was drawn.
            for (int x = 0; x < W; ++x)
                ASSERT_TRUE(Near(out.pixelColor(x, 12), ViewColour)) << x;
        }
        // Only Nuvo pictures carry a legend; the legend checks below are skipped for Altus.
        if (c.mode != WorkMode::Nuvo)
            continue;

        const LegendLayout l = LayOutLegend(source);
        const int lh = l.lineHeight;
        const int H = vh + 500;
        ASSERT_GT(lh, 30);
        ASSERT_EQ(l.rows.size(), c.rows.size());
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            const QRect swatch = l.rows[k].swatch;
            // Two lines are kept below the caption for the first row. For example, with vh 600 and
            // lh 40, row 1 starts at 695 and row 2 at 735.
            EXPECT_EQ(swatch.top(), vh + 15 + int(k + 2) * lh) << "row " << k + 1;
            EXPECT_EQ(swatch.size(), QSize(100, lh));
            EXPECT_TRUE(Near(out.pixelColor(swatch.center()), Colour(c.rows[k])))
                << "row " << k + 1 << ": " << out.pixelColor(swatch.center()).name().toStdString();
            EXPECT_GT(DarkPixels(out, QRect(l.rows[k].text, QSize(swatch.left() - 30, lh))), 30) << "its name";
            // Nothing before the name, nothing between it and its swatch.
            const QRect name = NameBox(l.rows[k], lh);
            // The boxes stop 3 or 4 pixels short of the name, and 4 short of the swatch, to leave
            // room for JPEG ringing around the glyphs.
            EXPECT_EQ(DarkPixels(out, QRect(0, swatch.top(), name.left() - 3, lh)), 0) << "row " << k + 1;
            EXPECT_EQ(DarkPixels(out, QRect(name.right() + 4, swatch.top(), swatch.left() - name.right() - 8, lh)), 0)
                << "row " << k + 1;
        }
        ExpectNamesBesideTheirSwatches(l);
        EXPECT_EQ(l.caption, QPoint(25, vh + 10));
        EXPECT_EQ(l.captionLines.join(' '), source.caption.simplified());
        EXPECT_EQ(l.rightsNotice, QPoint(25, H - 5 - lh));
        // The rights notice sits 5 pixels above the bottom, and the disclaimer's last line sits
        // one line above it.
        EXPECT_EQ(l.disclaimerAt.back(), QPoint(25, H - 5 - 2 * lh)) << "the disclaimer's last line";
        if (W > 300) {
            EXPECT_GT(DarkPixels(out, QRect(25, vh + 10, 400, lh)), 100) << "the caption";
            EXPECT_GT(DarkPixels(out, QRect(25, H - 5 - lh, W - 25, lh)), 50) << "the rights notice";
            EXPECT_GT(DarkPixels(out, QRect(25, l.disclaimerAt.front().y(), W - 25, 20)), 50) << "the disclaimer";
        }
        if (c.rows.empty()) { // nothing but white between the caption and the disclaimer (and its ringing)
            // The strip stops d + 20 pixels short of the right edge, so the slogan beside the
            // legend is not tested here.
            for (int y = vh + 15 + 2 * lh; y < l.disclaimerAt.front().y() - 8; ++y)
                for (int x = 0; x < W - d - 20; ++x)
                    ASSERT_TRUE(Near(out.pixelColor(x, y), Qt::white)) << x << "," << y;
        }
        // The slogan: a tenth of the width, its right edge 10 pixels from the picture's.
        if (c.logo) {
            // The slogan's left edge is at W - 10 - d. A quarter in is its opaque half, and the
            // last quarter shows the white legend ground through the see-through half.
            EXPECT_TRUE(Closer(out.pixelColor(W - 10 - d + d / 4, vh + 10 + d / 8), SloganColour, Qt::white));
            EXPECT_TRUE(Closer(out.pixelColor(W - 10 - d / 4, vh + 10 + d / 8), Qt::white, SloganColour));
        }
    }
}

TEST(CompositeImage, LegendRowsAndTheDisclaimerWrapInsteadOfRunningIntoEachOther)
{
    std::vector<TColorValue> layers;
    for (int g = 1; g <= 8; ++g)
        layers.push_back(TColorValue((g * 23) % 256 | ((g * 71) % 256) << 8 | ((g * 131) % 256) << 16));
    CompositeSource source = Source(WorkMode::Nuvo, {800, 600}, layers);
    // Names of different widths, the widest in the middle of the first column.
    source.layerColors[7].Name = QStringLiteral("Ώχρα");
    source.layerColors[6].Name = QStringLiteral("Μπλε θάλασσας");
    source.layerColors[3].Name = QStringLiteral("Γκρι");
    const LegendLayout l = LayOutLegend(source);
    ASSERT_EQ(l.rows.size(), 8u) << "every painted layer has its row";
    ExpectNamesBesideTheirSwatches(l);
    ASSERT_GT(l.disclaimerLines.size(), 1) << "the disclaimer is wider than 800 pixels: it wraps";
    EXPECT_EQ(l.disclaimerLines.join(' '), Disclaimer.simplified());
    for (std::size_t i = 1; i < l.disclaimerAt.size(); ++i)
        EXPECT_GT(l.disclaimerAt[i].y(), l.disclaimerAt[i - 1].y());

    int columns = 1;
    for (std::size_t k = 0; k < l.rows.size(); ++k) {
        EXPECT_LE(l.rows[k].swatch.bottom(), l.disclaimerAt.front().y()) << "row " << k + 1;
        // A swatch starting right of the previous swatch's right edge opens a new column.
        if (k > 0 && l.rows[k].swatch.left() > l.rows[k - 1].swatch.right()) {
            ++columns;
            EXPECT_EQ(l.rows[k].swatch.top(), 600 + 15 + 2 * l.lineHeight) << "a new column starts at the top";
        }
    }
    EXPECT_GE(columns, 2);

    const QImage out = Written(source);
    for (std::size_t k = 0; k < l.rows.size(); ++k)
        EXPECT_TRUE(Near(out.pixelColor(l.rows[k].swatch.center()), Colour(layers[7 - k]))) << "row " << k + 1;
    // The wrapped lines keep inside the picture: nothing dark along its right edge.
    EXPECT_EQ(DarkPixels(out, QRect(780, l.disclaimerAt.front().y(), 20, 1100 - l.disclaimerAt.front().y())), 0);

    // The caption keeps clear of the slogan on a second line, above the first row.
    ASSERT_EQ(l.captionLines.size(), 2);
    EXPECT_LE(l.caption.y() + 2 * l.lineHeight, l.rows[0].swatch.top());
    // With W = 800 and d = 80, the slogan spans x 710 to 789, and this box adds 10 pixels on each
    // side. The threshold of 40 is below the slogan colour's qGray, (11*0 + 16*150 + 5*60) / 32 =
    // 84, so the slogan's own pixels are not counted as text.
    const QRect sloganColumn(800 - 10 - 80 - 10, 610, 100, 2 * l.lineHeight);
    int black = 0;
    for (int y = sloganColumn.top(); y <= sloganColumn.bottom(); ++y)
        for (int x = sloganColumn.left(); x <= sloganColumn.right(); ++x)
            black += qGray(out.pixel(x, y)) < 40;
    EXPECT_EQ(black, 0) << "no caption text beside the slogan";

    // Wide enough, the disclaimer and the caption keep to their one line.
    const LegendLayout wide = LayOutLegend(Source(WorkMode::Nuvo, {3000, 100}, layers));
    EXPECT_EQ(wide.disclaimerLines.size(), 1);
    EXPECT_EQ(wide.captionLines.size(), 1);
}

TEST(CompositeImage, APictureIsNeeded)
{
    CompositeSource source = Source(WorkMode::Nuvo, {10, 10});
    // An empty Picture makes building throw ImagingError rather than produce an image.
    source.view = Picture();
    EXPECT_THROW(BuildCompositeImage(source), zv::imaging::ImagingError);
}

} // namespace
