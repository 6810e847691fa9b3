#pragma once

#include "platform/reports/Elements.h"

#include <QColor>

#include <memory>
#include <optional>
#include <vector>

namespace zv::reports {

// A horizontal strip of a page holding elements in its own coordinates. Copies are deep.
class Band {
public:
    explicit Band(int height = 0);
    Band(const Band& other);
    Band& operator=(const Band& other);
    Band(Band&&) noexcept = default;
    Band& operator=(Band&&) noexcept = default;
    ~Band() = default;

    // Adds a copy of the element; the reference stays valid for the band's life.
    template <class E> E& add(E element)
    {
        auto owned = std::make_unique<E>(std::move(element));
        E& added = *owned;
        elements_.push_back(std::move(owned));
        return added;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    void render(Page& page, QPointF origin, int width, const RenderContext& context) const;

    int height = 0;
    std::optional<QColor> color; // none: transparent
    bool startsNewPage = false;

private:
    std::vector<std::unique_ptr<Element>> elements_;
};

} // namespace zv::reports
