/*
 * Builds the exported picture: the view's picture on white, in the Nuvo mode with a legend band
 * below it, and the logo (and in Nuvo the slogan) blended in at a tenth of the width. LayOut
 * decides every legend position on a control that already holds a picture of the export size,
 * measuring text with that control's font. LayOutLegend measures on a blank picture, and
 * BuildCompositeImage draws with the same layout. Both raise an error when the view picture is
 * null.
 */
#include "app/workspace/CompositeImage.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/FileFormat.h"

#include <algorithm>

namespace zv::app {

using zv::imaging::ImagingControl;
using zv::imaging::Picture;

namespace {

constexpr int CaptionPoints = 30;
constexpr int NotePoints = 16;
constexpr int SwatchWidth = 100;
// From a column's swatch to the next column's names.
constexpr int ColumnGap = 30;
// The kit's save flag that replaces an existing file.
constexpr int SaveOverwrite = 0;

QSize ExportSize(const CompositeSource& source)
{
    if (source.view.isNull())
        throw zv::imaging::ImagingError("No picture");
    // Only the Nuvo mode adds LegendHeight below the view; other modes export at the view's size.
    const int extra = source.mode == WorkMode::Nuvo ? LegendHeight : 0;
    return {source.view.width(), source.view.height() + extra};
}

int Width(const ImagingControl& c, const QString& text)
{
    return qRound(c.DrawTextWidth(text));
}

// Greedy word wrap to width; a word wider than the width gets a line of its own.
QStringList Wrapped(const ImagingControl& c, const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line breaks only after it holds a word, so a word that is too wide on its own stays
        // alone on its line.
        if (!line.isEmpty() && Width(c, longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty text gives one empty line, so the result always has at least one line.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

// The layout on a control that holds a picture of the export picture's size.
LegendLayout LayOut(ImagingControl& c, const CompositeSource& source)
{
    const int vh = source.view.height();
    const int W = c.BitmapWidth(), H = c.BitmapHeight();
    LegendLayout l;
    c.SetFontSize(CaptionPoints);
    // The line height is measured on a fixed sample at caption size. It spaces the caption, the
    // legend rows and the rights notice.
    l.lineHeight = qRound(c.DrawTextHeight(QString::fromLatin1(LegendMeasureText)));
    const int lh = l.lineHeight;
    l.caption = {25, vh + 10};
    const bool slogan = source.mode == WorkMode::Nuvo && !source.slogan.isNull() && W / 10 > 2;
    // With a slogan, the caption leaves room for it on the right: a tenth of the width plus 20.
    // For example, W=1000 wraps the caption at 1000-25-120=855.
    l.captionLines = Wrapped(c, source.caption, W - 25 - (slogan ? W / 10 + 20 : 0));
    // When wrapping gives more than two lines, the caption is drawn as one unwrapped line instead.
    if (l.captionLines.size() > 2)
        l.captionLines = QStringList{source.caption};
    l.rightsNotice = {25, H - 5 - lh};

    c.SetFontSize(NotePoints);
    const int noteHeight = qRound(c.DrawTextHeight(QString::fromLatin1(LegendMeasureText)));
    // The disclaimer's last line sits one caption line above the rights notice, and its earlier
    // lines stack upward by the note height.
    const int lastLine = H - 5 - 2 * lh;
    l.disclaimerLines = Wrapped(c, source.disclaimer, W - 50);
    const int firstLine = lastLine - (int(l.disclaimerLines.size()) - 1) * noteHeight;
    // When the wrapped disclaimer would start above the bottom of the caption's first line, it is
    // drawn as one line instead.
    if (firstLine < l.caption.y() + lh)
        l.disclaimerLines = QStringList{source.disclaimer};
    for (int i = 0; i < l.disclaimerLines.size(); ++i)
        l.disclaimerAt.push_back({25, lastLine - (int(l.disclaimerLines.size()) - 1 - i) * noteHeight});

    c.SetFontSize(CaptionPoints);
    const int limit = l.disclaimerAt.front().y();
    int perColumn = 0;
    // Counts the rows per column. Row k (from 1) has its top at vh+15+(k+1)*lh and must end by
    // `limit`. For example, with vh=500, lh=40 and limit=700, the test passes at 635 and 675 and
    // fails at 715, so there are two rows per column, with tops at 595 and 635.
    while (vh + 15 + (perColumn + 2) * lh + lh <= limit)
        ++perColumn;
    if (perColumn == 0)
        return l;
    std::vector<const TqbtColorEntry*> painted;
    // Colours are taken from the last layer down to layer 1; layer 0 and any entry with a negative
    // Color are skipped.
    for (qsizetype g = source.layerColors.size() - 1; g >= 1; --g)
        if (source.layerColors[g].Color >= 0)
            painted.push_back(&source.layerColors[g]);
    int columnLeft = 0;
    // Columns of perColumn rows run from left to right, and each column's swatches line up after
    // that column's widest name.
    for (std::size_t first = 0; first < painted.size(); first += std::size_t(perColumn)) {
        const std::size_t end = std::min(painted.size(), first + std::size_t(perColumn));
        int maxw = -1;
        for (std::size_t i = first; i < end; ++i)
            maxw = std::max(maxw, Width(c, painted[i]->Name));
        for (std::size_t i = first; i < end; ++i) {
            const int k = int(i - first) + 1;
            const int top = vh + 15 + (k + 1) * lh;
            l.rows.push_back({painted[i]->Name,
                              painted[i]->Color,
                              {columnLeft + 30, top},
                              QRect(columnLeft + maxw + 60, top, SwatchWidth, lh)});
        }
        // The next column starts past this column's swatch. Its names, indented by 30, land
        // ColumnGap to the right of the swatch.
        columnLeft += maxw + 60 + SwatchWidth + ColumnGap - 30;
    }
    return l;
}

// Draws a picture with alpha through its alpha, resized to a tenth of the export
// picture's width (when that is more than 2 pixels) with its proportions kept.
void BlendTenth(ImagingControl& out, const QImage& picture, int right, int top, bool fromRight)
{
    const int d = out.BitmapWidth() / 10;
    if (picture.isNull() || d <= 2)
        return;
    ImagingControl scratch;
    scratch.SetBitmap(Picture(picture.convertToFormat(QImage::Format_ARGB32)));
    scratch.Size(d, 0, zv::imaging::RESIZE_BICUBIC);
    const int w = scratch.BitmapWidth(), h = scratch.BitmapHeight();
    // With fromRight, the picture's right edge is at `right`; otherwise `right` is its left edge.
    out.FeatherAlphaBlend(fromRight ? right - w : right, top, w, h, scratch.Bitmap(), 0, 0, scratch.BitmapAlpha());
}

} // namespace

LegendLayout LayOutLegend(const CompositeSource& source)
{
    const QSize size = ExportSize(source);
    ImagingControl c;
    // A blank 24-bit picture of the export size gives LayOut the same dimensions that
    // BuildCompositeImage draws on.
    c.CreateBitmap(size.width(), size.height(), 24);
    return LayOut(c, source);
}

Picture BuildCompositeImage(const CompositeSource& source)
{
    const QSize size = ExportSize(source);
    const int vw = source.view.width(), vh = source.view.height();
    ImagingControl out;
    out.CreateBitmap(size.width(), size.height(), 24);
    out.Fill(0xffffff);
    Picture view = source.view;
    view.clearRegion();
    out.Combine(0, 0, vw, vh, view, 0, 0, zv::imaging::CombineCopy);

    if (source.mode == WorkMode::Nuvo) {
        const LegendLayout l = LayOut(out, source);
        out.SetFontSize(CaptionPoints);
        for (int i = 0; i < l.captionLines.size(); ++i)
            out.DrawTextOut(l.caption.x(), l.caption.y() + i * l.lineHeight, l.captionLines[i]);
        for (const LegendLayout::Row& row : l.rows)
            out.DrawTextOut(row.text.x(), row.text.y(), row.name);
        out.SetFontSize(NotePoints);
        for (int i = 0; i < l.disclaimerLines.size(); ++i)
            out.DrawTextOut(l.disclaimerAt[std::size_t(i)].x(), l.disclaimerAt[std::size_t(i)].y(),
                            l.disclaimerLines[i]);
        out.DrawTextOut(l.rightsNotice.x(), l.rightsNotice.y(), source.rightsNotice);
        out.SetDrawPenStyle(zv::imaging::DRAWPENSTYLE_SOLID);
        out.SetDrawPenWidth(2);
        out.SetDrawMode(zv::imaging::DRAWMODE_COPY_PEN);
        out.SetDrawFillStyle(zv::imaging::DRAWFILLSTYLE_SOLID);
        for (const LegendLayout::Row& row : l.rows) {
            // Only the low 24 bits of the colour are kept.
            const auto colour = zv::imaging::TColor(row.colour) & 0xffffffu;
            out.SetDrawPenColor(colour);
            out.SetDrawFillColor(colour);
            out.DrawRectangle(row.swatch.x(), row.swatch.y(), row.swatch.width(), row.swatch.height());
        }
    }
    BlendTenth(out, source.logo, 10, 10, false);
    if (source.mode == WorkMode::Nuvo)
        BlendTenth(out, source.slogan, size.width() - 10, vh + 10, true);
    return out.Bitmap();
}

void SaveCompositeJpeg(const Picture& picture, const QString& path)
{
    ImagingControl c;
    c.SetBitmap(picture);
    // Saves as a 24-bit JPEG at ExportJpegQuality, replacing any existing file.
    c.Save(path, zv::imaging::FILE_JPEG, 24, ExportJpegQuality, SaveOverwrite);
}

} // namespace zv::app
