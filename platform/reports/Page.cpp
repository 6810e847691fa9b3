/*
 * Records drawing calls as a list of commands in page pixels and replays them later onto any
 * QPainter, so one built page can be previewed, printed, turned into an image or searched for its
 * text. Each draw method appends one variant alternative, paint() visits them in the order they
 * were added, and the scaled paint() and toImage() both set up a white surface before calling it.
 */
#include "platform/reports/Page.h"

#include <QPainter>

namespace zv::reports {

namespace {

// Merges the lambdas given to std::visit into one callable with an operator() for each command
// type.
template <class... F> struct Overload : F... {
    using F::operator()...;
};
// Deduction guide, so Overload{...} can be written without naming the lambda types.
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

Page::Page(QSize sizePx) : size_(sizePx) {}

void Page::fillRect(const QRectF& rect, const QColor& color)
{
    commands_.emplace_back(Fill{rect, color});
}

void Page::drawImage(const QRectF& target, const QImage& image, const QRectF& source)
{
    // Null images and empty targets record nothing, so paint() never has to skip them.
    if (image.isNull() || target.isEmpty())
        return;
    // A null source means the whole image.
    commands_.emplace_back(Image{target, image, source.isNull() ? QRectF(image.rect()) : source});
}

void Page::drawRoundedRect(const QRectF& rect, qreal radius, const QColor& brush, std::optional<QColor> pen)
{
    commands_.emplace_back(RoundRect{rect, radius, brush, pen});
}

void Page::drawText(const QRectF& rect, const QFont& font, const QColor& color, int flags, const QString& text)
{
    // Empty captions are dropped, so textRuns() and texts() never hold an empty string.
    if (text.isEmpty())
        return;
    commands_.emplace_back(TextRun{rect, font, color, flags, text});
}

void Page::paint(QPainter& painter) const
{
    // save() and restore() leave the caller's pen, brush, font and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Command& command : commands_) {
        std::visit(Overload{
                       [&](const Fill& f) { painter.fillRect(f.rect, f.color); },
                       [&](const Image& i) { painter.drawImage(i.target, i.image, i.source); },
                       [&](const RoundRect& r) {
                           // Brush and pen are set for every rounded rectangle because painter
                           // state carries over from the previous command.
                           painter.setBrush(r.brush);
                           if (r.pen) {
                               painter.setPen(*r.pen);
                           } else {
                               painter.setPen(Qt::NoPen);
                           }
                           painter.drawRoundedRect(r.rect, r.radius, r.radius);
                       },
                       [&](const TextRun& t) {
                           painter.setFont(t.font);
                           painter.setPen(t.color);
                           // TextDontClip lets text that overruns its rectangle still show.
                           painter.drawText(t.rect, t.flags | Qt::TextDontClip, t.text);
                       },
                   },
                   command);
    }
    painter.restore();
}

void Page::paint(QPainter& painter, const QRectF& target) const
{
    // An empty page size would divide by zero in the scale below.
    if (size_.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    // Maps page pixels onto the target: a 794-pixel-wide page in a 397-pixel-wide target scales by
    // 0.5.
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    paint(painter);
    painter.restore();
}

QImage Page::toImage() const
{
    QImage image(size_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

std::vector<TextRun> Page::textRuns() const
{
    std::vector<TextRun> runs;
    for (const Command& command : commands_) {
        // Only text commands are kept, in drawing order.
        if (const auto* run = std::get_if<TextRun>(&command))
            runs.push_back(*run);
    }
    return runs;
}

QStringList Page::texts() const
{
    QStringList texts;
    for (const TextRun& run : textRuns())
        texts.append(run.text);
    return texts;
}

} // namespace zv::reports
