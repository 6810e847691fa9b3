#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// Reduced copies of a photo for painting it at small zooms without scaling the whole photo:
// level 1 is half the size of the photo, level 2 a quarter, and so on down to a smallest
// side of MinSide. After pixels change, only the dirty rectangle is reduced again.
namespace zv::imaging {

// One 2:1 reduction (each pixel the rounded mean of a 2x2 block; an odd last column or row
// is averaged with itself). 8-bit grey and 32-bit pictures.
QImage Halved(const QImage& src);
// Recomputes the part of `dst` (Halved(src)) that depends on `srcDirty`.
void UpdateHalved(const QImage& src, QImage& dst, const QRect& srcDirty);
// Halved `halvings` times (src itself for 0), in bands of rows, so that no level but the
// last is ever held whole: a screenful of a photo costs the screenful.
QImage Reduced(const QImage& src, int halvings);

class Pyramid {
public:
    static constexpr int MinSide = 64;

    Pyramid() = default;
    explicit Pyramid(const QImage& base);

    // Level 0 is the base itself (not stored); levels 1..levelCount() are reductions.
    int levelCount() const { return int(levels_.size()); }
    const QImage& level(int i) const { return levels_.at(std::size_t(i) - 1); }
    // The finest level no larger than needed to show the base at `scale` (1 = 100 %).
    int levelForScale(double scale) const;
    void update(const QImage& base, const QRect& dirty);

private:
    std::vector<QImage> levels_;
};

// The grey copy of a photo: an 8-bit picture with grey = round((r + g + b) / 3).
QImage GreyCopy(const QImage& photo);

} // namespace zv::imaging
