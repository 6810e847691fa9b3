#pragma once
// A small writer of SWF movies: the shapes, bitmaps, sprites and display-list tags that
// timeline animations use. It makes the player's test movies and the demo movie.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zv::swf {

class BitWriter {
public:
    void ub(quint32 value, int bits);
    void sb(qint32 value, int bits);
    void align();
    void u8(int v);
    void u16(int v);
    void u32(quint32 v);
    void bytes(const QByteArray& b);
    const QByteArray& data();

    // Bits that hold the value as a signed field.
    static int signedBits(qint64 v);

private:
    QByteArray buf_;
    quint8 cur_ = 0;
    int used_ = 0;
};

struct Matrix {
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    qint32 tx = 0, ty = 0;
    // Scale and rotate (degrees) about the origin, then move by (tx, ty) twips.
    static Matrix make(double scale, double degrees, qint32 tx, qint32 ty);
};

// Factors in 1/256 and offsets per channel.
struct CxForm {
    int mr = 256, mg = 256, mb = 256, ma = 256;
    int ar = 0, ag = 0, ab = 0, aa = 0;
};

void writeRect(BitWriter& w, const QRect& twips);
void writeMatrix(BitWriter& w, const Matrix& m);
void writeCxForm(BitWriter& w, const CxForm& c, bool alpha);

// A shape drawn with a pen in twips: style changes, moves, lines and curves.
class ShapeBuilder {
public:
    int addSolidFill(const QColor& c);
    int addLinearGradient(const Matrix& m, const std::vector<std::pair<int, QColor>>& stops);
    int addBitmapFill(quint16 bitmap, const Matrix& m, bool clipped = true, bool smooth = true);
    int addLine(int widthTwips, const QColor& c);
    // Starts a new group of styles; later indices count from 1 again.
    void newStyles();

    // Fill on the left side, fill on the right side, line; 0 for none.
    void setStyle(int fill0, int fill1, int line);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void curveTo(int cx, int cy, int x, int y);

    // The body of DefineShape<version> with the given id and bounds.
    QByteArray body(quint16 id, int version, const QRect& bounds) const;

    // A rectangle filled with one colour, optionally outlined.
    static ShapeBuilder rectangle(const QRect& twips, const QColor& fill,
                                  std::optional<std::pair<int, QColor>> line = std::nullopt);

private:
    struct Fill {
        int type = 0;
        QColor color;
        Matrix matrix;
        std::vector<std::pair<int, QColor>> stops;
        quint16 bitmap = 0;
    };
    struct Line {
        int width;
        QColor color;
    };
    struct Styles {
        std::vector<Fill> fills;
        std::vector<Line> lines;
    };
    struct Change {
        std::optional<std::pair<int, int>> move;
        std::optional<int> fill0, fill1, line;
        bool newStyles = false;
    };
    struct Edge {
        int cx, cy, x, y;
        bool curved;
    };
    Change& change();
    void writeStyles(BitWriter& w, const Styles& s, int version) const;

    std::vector<Styles> groups_{Styles{}};
    std::vector<std::variant<Change, Edge>> records_;
    int penX_ = 0, penY_ = 0;
};

// A sequence of tags: a movie's or a sprite's.
class TagStream {
public:
    void tag(int code, const QByteArray& body);
    void showFrame();
    void placeObject(quint16 character, quint16 depth, const Matrix& m, std::optional<CxForm> cx = std::nullopt);
    void placeObject2(quint16 depth, std::optional<quint16> character, std::optional<Matrix> m,
                      std::optional<CxForm> cx = std::nullopt, bool move = false,
                      std::optional<quint16> clipDepth = std::nullopt);
    // PlaceObject3 with a class name and an instance name, as authoring tools write it.
    void placeObject3(quint16 depth, quint16 character, const Matrix& m);
    void removeObject(quint16 character, quint16 depth);
    void removeObject2(quint16 depth);

    int frames() const { return frames_; }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
    int frames_ = 0;
};

class MovieWriter : public TagStream {
public:
    MovieWriter(int version, QSize stagePixels, double frameRate);

    void setBackgroundColor(const QColor& c);
    void defineShape(quint16 id, const ShapeBuilder& shape, int version = 3);
    // Format 5 (32-bit pixels); with alpha as DefineBitsLossless2.
    void defineBitsLossless(quint16 id, const QImage& image, bool alpha);
    // Format 5 with pixel data already deflated: bitmaps of any size from a few bytes.
    void defineBitsLosslessDeflated(quint16 id, int width, int height, const QByteArray& deflatedPixels);
    // Format 3 (a palette of at most 256 colours).
    void defineBitsLosslessPalette(quint16 id, const QImage& image, bool alpha);
    void defineBitsJpeg2(quint16 id, const QByteArray& jpeg);
    void defineBitsJpeg3(quint16 id, const QByteArray& jpeg, const QByteArray& alpha);
    // JPEGTables followed by DefineBits with the rest of the picture.
    void defineBitsWithTables(quint16 id, const QByteArray& jpeg);
    void defineSprite(quint16 id, const TagStream& sprite);

    // The whole file: "FWS" or, compressed, "CWS".
    QByteArray finish(bool compressed) const;

private:
    int version_;
    QSize stage_;
    double rate_;
};

QByteArray deflated(const QByteArray& data);

// Splits a JPEG file into its tables (quantisation and Huffman) and the rest, each a
// stream of its own with start and end markers.
std::pair<QByteArray, QByteArray> splitJpegTables(const QByteArray& jpeg);

} // namespace zv::swf
