/*
 * Draws a band and copies it deeply: each element is cloned through its virtual clone, so a copy
 * owns elements of the same dynamic types and shares none with its source.
 */
#include "platform/reports/Band.h"

#include "platform/reports/Page.h"

namespace zv::reports {

Band::Band(int h) : height(h) {}

Band::Band(const Band& other) : height(other.height), color(other.color), startsNewPage(other.startsNewPage)
{
    elements_.reserve(other.elements_.size());
    for (const auto& element : other.elements_)
        elements_.push_back(element->clone());
}

Band& Band::operator=(const Band& other)
{
    // A full copy is built first and then moved in, so a clone that throws leaves this band as it
    // was.
    if (this != &other)
        *this = Band(other);
    return *this;
}

void Band::render(Page& page, QPointF origin, int width, const RenderContext& context) const
{
    if (color)
        page.fillRect(QRectF(origin, QSizeF(width, height)), *color);
    for (const auto& element : elements_)
        element->render(page, origin, context);
}

} // namespace zv::reports
