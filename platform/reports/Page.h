#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace zv::reports {

// One piece of text drawn on a page: what a search looks at and an export filter receives.
struct TextRun {
    QRectF rect;
    QFont font;
    QColor color;
    int flags = 0; // Qt::AlignmentFlag bits
    QString text;
};

// A finished page as a display list in page pixels at 96 dpi; paints at any scale.
class Page {
public:
    explicit Page(QSize sizePx = {});

    QSize size() const { return size_; }

    void fillRect(const QRectF& rect, const QColor& color);
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source = {});
    void drawRoundedRect(const QRectF& rect, qreal radius, const QColor& brush, std::optional<QColor> pen);
    void drawText(const QRectF& rect, const QFont& font, const QColor& color, int flags, const QString& text);

    // Paints in page pixels; the caller's transform maps them onto the device.
    void paint(QPainter& painter) const;
    // Paints the page scaled into target (a white sheet first).
    void paint(QPainter& painter, const QRectF& target) const;
    // The page on a white RGB surface of its own size.
    QImage toImage() const;

    std::vector<TextRun> textRuns() const;
    QStringList texts() const;

private:
    struct Fill {
        QRectF rect;
        QColor color;
    };
    struct Image {
        QRectF target;
        QImage image;
        QRectF source;
    };
    struct RoundRect {
        QRectF rect;
        qreal radius;
        QColor brush;
        std::optional<QColor> pen;
    };
    using Command = std::variant<Fill, Image, RoundRect, TextRun>;

    QSize size_;
    std::vector<Command> commands_;
};

} // namespace zv::reports
