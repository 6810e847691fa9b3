#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace zv::reports {

class Page;

// What an element may read while it is drawn: the moment the build started.
struct RenderContext {
    QDateTime now;
};

// One element of a band, placed in band coordinates (pixels at 96 dpi).
class Element {
public:
    virtual ~Element() = default;
    virtual std::unique_ptr<Element> clone() const = 0;
    // Draws the element with the band's top-left corner at origin (page pixels).
    virtual void render(Page& page, QPointF origin, const RenderContext& context) const = 0;

    QRect bounds;
};

// Look of a text element; fonts are given by family and height in pixels.
struct TextStyle {
    QString family = QStringLiteral("Arial");
    int pixelHeight = 15;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    std::optional<QColor> background; // none: transparent
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
};

// A text; with autoSize its box fits the caption (one line) from bounds' top-left.
class Label : public Element {
public:
    Label() = default;
    Label(QRect bounds, QString caption, TextStyle style, bool autoSize = false);
    std::unique_ptr<Element> clone() const override;
    void render(Page& page, QPointF origin, const RenderContext& context) const override;

    QString caption;
    TextStyle style;
    bool autoSize = false;

protected:
    virtual QString text(const RenderContext& context) const;
};

// The build's date or time, drawn like a label.
class SystemData : public Label {
public:
    enum class Kind { Date, Time };
    SystemData(QRect bounds, Kind kind, TextStyle style);
    std::unique_ptr<Element> clone() const override;

    Kind kind;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("HH:mm:ss");

protected:
    QString text(const RenderContext& context) const override;
};

// A picture drawn at its own size (clipped to the bounds) or fitted inside with its proportions kept.
class Picture : public Element {
public:
    enum class Fit { OwnSize, KeepProportions };
    Picture() = default;
    Picture(QRect bounds, Fit fit, QImage image = {});
    std::unique_ptr<Element> clone() const override;
    void render(Page& page, QPointF origin, const RenderContext& context) const override;

    Fit fit = Fit::OwnSize;
    QImage image;
};

// A rounded rectangle; the corner radius is roundFactor times half the shorter side.
class Shape : public Element {
public:
    Shape() = default;
    Shape(QRect bounds, QColor brush, double roundFactor = 0.0, std::optional<QColor> pen = std::nullopt);
    std::unique_ptr<Element> clone() const override;
    void render(Page& page, QPointF origin, const RenderContext& context) const override;

    QColor brush = Qt::white;
    std::optional<QColor> pen; // none: no outline
    double roundFactor = 0.0;
};

} // namespace zv::reports
