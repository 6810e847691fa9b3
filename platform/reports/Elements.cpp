/*
 * Draws the band elements (labels, date and time labels, pictures and rounded rectangles) onto a
 * Page, each at the band's origin plus its own bounds. Labels get their text through the virtual
 * text(), which SystemData overrides to format the context's build moment instead of the caption,
 * so both share one drawing path. clone() copies an element by its dynamic type, which deep band
 * copies rely on.
 */
#include "platform/reports/Elements.h"

#include "platform/reports/Fonts.h"
#include "platform/reports/Page.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace zv::reports {

Label::Label(QRect b, QString c, TextStyle s, bool a) : caption(std::move(c)), style(std::move(s)), autoSize(a)
{
    // bounds is a member of Element, so it is set in the body rather than in the initializer list.
    bounds = b;
}

std::unique_ptr<Element> Label::clone() const
{
    return std::make_unique<Label>(*this);
}

QString Label::text(const RenderContext&) const
{
    return caption;
}

void Label::render(Page& page, QPointF origin, const RenderContext& context) const
{
    const QString content = text(context);
    const QFont font = makeFont(style.family, style.pixelHeight, style.bold, style.italic);
    const QFontMetricsF metrics(font);
    QRectF box(origin + QPointF(bounds.topLeft()), QSizeF(bounds.size()));
    // With autoSize the box takes the text's one-line width and at least the font's height: bounds
    // 10 high with a metrics height of 17 gives a box 17 high.
    if (autoSize)
        box.setSize({metrics.horizontalAdvance(content), std::max<qreal>(bounds.height(), metrics.height())});
    if (style.background)
        page.fillRect(box, *style.background);
    // Only the horizontal part of the alignment is kept; text is always set from the box's top.
    const int horizontal = static_cast<int>(style.alignment & Qt::AlignHorizontal_Mask);
    if (!style.wordWrap || autoSize) {
        page.drawText(box, font, style.color, horizontal | Qt::AlignTop, content);
        return;
    }
    // Wrapped text is broken into lines here, so that every line is a text of its own on the page.
    QTextLayout layout(content, font);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition({0, y});
        // Each line's slice of the caption is trimmed, so the spaces a break falls on are not
        // drawn.
        const QString part = content.mid(line.textStart(), line.textLength()).trimmed();
        page.drawText(QRectF(box.left(), box.top() + y, box.width(), line.height()), font, style.color,
                      horizontal | Qt::AlignTop, part);
        y += line.height();
    }
    layout.endLayout();
}

SystemData::SystemData(QRect b, Kind k, TextStyle s) : Label(b, {}, std::move(s)), kind(k) {}

std::unique_ptr<Element> SystemData::clone() const
{
    return std::make_unique<SystemData>(*this);
}

QString SystemData::text(const RenderContext& context) const
{
    // Formats only the date or only the time of the build's moment, each with this element's own
    // format string.
    return kind == Kind::Date ? context.now.date().toString(dateFormat) : context.now.time().toString(timeFormat);
}

Picture::Picture(QRect b, Fit f, QImage i) : fit(f), image(std::move(i))
{
    bounds = b;
}

std::unique_ptr<Element> Picture::clone() const
{
    return std::make_unique<Picture>(*this);
}

void Picture::render(Page& page, QPointF origin, const RenderContext&) const
{
    if (image.isNull() || bounds.isEmpty())
        return;
    const QPointF topLeft = origin + QPointF(bounds.topLeft());
    if (fit == Fit::OwnSize) {
        // Own size shows the image's top-left part cut to the bounds: a 200x100 image in 150x150
        // bounds draws 150x100 from the source's corner.
        const QSizeF shown(std::min(image.width(), bounds.width()), std::min(image.height(), bounds.height()));
        page.drawImage(QRectF(topLeft, shown), image, QRectF(QPointF(0, 0), shown));
        return;
    }
    // The smaller ratio makes both sides fit: 200x100 into 150x150 scales by 0.75 to 150x75,
    // placed at the bounds' top-left.
    const qreal scale = std::min(qreal(bounds.width()) / image.width(), qreal(bounds.height()) / image.height());
    page.drawImage(QRectF(topLeft, QSizeF(image.width() * scale, image.height() * scale)), image);
}

Shape::Shape(QRect b, QColor br, double r, std::optional<QColor> p) : brush(br), pen(p), roundFactor(r)
{
    bounds = b;
}

std::unique_ptr<Element> Shape::clone() const
{
    return std::make_unique<Shape>(*this);
}

void Shape::render(Page& page, QPointF origin, const RenderContext&) const
{
    const QRectF rect(origin + QPointF(bounds.topLeft()), QSizeF(bounds.size()));
    // A factor of 1 rounds the shorter side fully; a 100x40 rectangle with factor 0.5 gets a
    // radius of 10.
    const qreal radius = roundFactor * std::min(rect.width(), rect.height()) / 2;
    page.drawRoundedRect(rect, radius, brush, pen);
}

} // namespace zv::reports
