#pragma once
// Pictures and page samples shared by the report tests: the band's coordinates start at the
// page's 10 mm margin (38 pixels at 96 dpi).

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace zv::app::test {

inline constexpr int Margin = 38;
inline const QColor TemplateGrey(180, 180, 180);
inline const QColor AdvertMagenta(200, 0, 200);

inline QImage Solid(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A 400 x 300 picture of four coloured quarters.
inline QImage Quarters()
{
    QImage image(400, 300, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixelColor(x, y, colours[(y >= 150) * 2 + (x >= 200)]);
    return image;
}

inline bool Near(QColor got, QColor want)
{
    return std::abs(got.red() - want.red()) < 40 && std::abs(got.green() - want.green()) < 40
           && std::abs(got.blue() - want.blue()) < 40;
}

// Dark pixels of a page inside a box given in band coordinates.
inline int DarkPixels(const QImage& page, QRect bandBox)
{
    const QRect r = bandBox.translated(Margin, Margin);
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    return dark;
}

// The advert of every room: magenta on its left half, see-through on its right.
inline QImage TestAdvert()
{
    QImage advert = Solid({718, 225}, Qt::transparent, QImage::Format_ARGB32);
    for (int y = 0; y < 225; ++y)
        for (int x = 0; x < 359; ++x)
            advert.setPixelColor(x, y, AdvertMagenta);
    return advert;
}

inline constexpr const char* AdvertNames[] = {"BathroomAd",   "KitchenAd", "OfficeAd",  "ChildrenAd",
                                              "LivingroomAd", "BedroomAd", "ExteriorAd"};

} // namespace zv::app::test
