/*
 * Writes SWF movie data. BitWriter packs bit fields most significant bit first and pads to a byte
 * boundary before any whole-byte value. ShapeBuilder collects style groups and path records, and
 * body() encodes them with field widths derived from the values. TagStream wraps each body in a
 * record header and counts ShowFrame tags. MovieWriter uses the same tag calls for definitions and
 * then prepends the movie header in finish(), compressing with zlib if asked. Characters have to
 * be defined before a PlaceObject refers to them.
 */
#include "tools/swf/SwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace zv::swf {

namespace {

enum : int {
    TagEnd = 0,
    TagShowFrame = 1,
    TagPlaceObject = 4,
    TagRemoveObject = 5,
    TagDefineBits = 6,
    TagJpegTables = 8,
    TagSetBackgroundColor = 9,
    TagDefineBitsLossless = 20,
    TagDefineBitsJpeg2 = 21,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagDefineBitsJpeg3 = 35,
    TagDefineBitsLossless2 = 36,
    TagDefineSprite = 39,
    TagPlaceObject3 = 70,
};

// Maps a shape version to its define-shape tag code. Any version other than 1 to 4 throws.
int shapeTag(int version)
{
    switch (version) {
    case 1: return 2;
    case 2: return 22;
    case 3: return 32;
    case 4: return 83;
    }
    throw std::invalid_argument("shape version");
}

// Bits needed for an unsigned value: 0 needs 0 and 5 needs 3.
int unsignedBits(quint64 v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void color(BitWriter& w, const QColor& c, bool alpha)
{
    w.u8(c.red());
    w.u8(c.green());
    w.u8(c.blue());
    if (alpha)
        w.u8(c.alpha());
}

void fixedPair(BitWriter& w, double a, double b)
{
    const auto fa = static_cast<qint32>(std::lround(a * 65536));
    const auto fb = static_cast<qint32>(std::lround(b * 65536));
    const int n = std::max(BitWriter::signedBits(fa), BitWriter::signedBits(fb));
    w.ub(static_cast<quint32>(n), 5);
    w.sb(fa, n);
    w.sb(fb, n);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(v >> (8 * i));
    return b;
}

} // namespace

// Shifts bits into cur_ from the top of value's low `bits` bits and appends each byte as soon as 8
// bits are filled.
void BitWriter::ub(quint32 value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        cur_ = static_cast<quint8>((cur_ << 1) | ((value >> i) & 1));
        if (++used_ == 8) {
            buf_.append(static_cast<char>(cur_));
            cur_ = 0;
            used_ = 0;
        }
    }
}

void BitWriter::sb(qint32 value, int bits)
{
    // A negative value is written as the low bits of its two's complement, so the range check
    // comes before that truncation. A width of 0 writes nothing, which is enough for the value 0.
    if (bits < 32 && bits > 0 && signedBits(value) > bits)
        throw std::invalid_argument("value does not fit its bit field");
    ub(static_cast<quint32>(value), bits);
}

void BitWriter::align()
{
    // The unused low bits of the current byte are filled with zeros.
    if (used_ > 0)
        ub(0, 8 - used_);
}

void BitWriter::u8(int v)
{
    align();
    buf_.append(static_cast<char>(v));
}

void BitWriter::u16(int v)
{
    // Little-endian: the low byte goes first.
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
}

void BitWriter::u32(quint32 v)
{
    align();
    buf_.append(le32(v));
}

void BitWriter::bytes(const QByteArray& b)
{
    align();
    buf_.append(b);
}

// Flushes any partial byte, so calling it mid-stream ends the current bit field.
const QByteArray& BitWriter::data()
{
    align();
    return buf_;
}

int BitWriter::signedBits(qint64 v)
{
    if (v == 0)
        return 0;
    // A sign bit is added to the magnitude bits, and ~v handles negatives: -1 needs 1 bit, -2
    // needs 2, and 5 needs 4.
    return unsignedBits(static_cast<quint64>(v < 0 ? ~v : v)) + 1;
}

Matrix Matrix::make(double scale, double degrees, qint32 tx, qint32 ty)
{
    const double a = degrees * std::numbers::pi / 180;
    Matrix m;
    // Rotation by `degrees` combined with a uniform scale. At 90° and scale 1, sx is about 0, r0
    // is 1 and r1 is -1.
    m.sx = m.sy = scale * std::cos(a);
    m.r0 = scale * std::sin(a);
    m.r1 = -m.r0;
    m.tx = tx;
    m.ty = ty;
    return m;
}

void writeRect(BitWriter& w, const QRect& r)
{
    // Written in the order x-min, x-max, y-min, y-max, all at the widest width needed. An 800x600
    // stage in twips needs 15 bits, for 16000.
    const qint32 v[] = {r.left(), r.left() + r.width(), r.top(), r.top() + r.height()};
    int n = 0;
    for (qint32 x : v)
        n = std::max(n, BitWriter::signedBits(x));
    w.align();
    w.ub(static_cast<quint32>(n), 5);
    for (qint32 x : v)
        w.sb(x, n);
    w.align();
}

void writeMatrix(BitWriter& w, const Matrix& m)
{
    w.align();
    // The scale and rotate parts are optional and left out when they hold the identity values. A
    // zero translation takes a 0-bit width.
    const bool scale = m.sx != 1 || m.sy != 1;
    w.ub(scale, 1);
    if (scale)
        fixedPair(w, m.sx, m.sy);
    const bool rotate = m.r0 != 0 || m.r1 != 0;
    w.ub(rotate, 1);
    if (rotate)
        fixedPair(w, m.r0, m.r1);
    const int n = std::max(BitWriter::signedBits(m.tx), BitWriter::signedBits(m.ty));
    w.ub(static_cast<quint32>(n), 5);
    w.sb(m.tx, n);
    w.sb(m.ty, n);
    w.align();
}

void writeCxForm(BitWriter& w, const CxForm& c, bool alpha)
{
    w.align();
    // A multiplier of 256 means 1.0. Terms are written only when they differ from the identity,
    // and alpha terms count only when alpha is written.
    const bool mult = c.mr != 256 || c.mg != 256 || c.mb != 256 || (alpha && c.ma != 256);
    const bool add = c.ar || c.ag || c.ab || (alpha && c.aa);
    const std::vector<int> multiply = alpha ? std::vector{c.mr, c.mg, c.mb, c.ma} : std::vector{c.mr, c.mg, c.mb};
    const std::vector<int> offset = alpha ? std::vector{c.ar, c.ag, c.ab, c.aa} : std::vector{c.ar, c.ag, c.ab};
    // The width starts at 1 and has to fit the 4-bit field, so the largest value a term can have
    // is ±16383.
    int n = 1;
    for (int v : multiply)
        if (mult)
            n = std::max(n, BitWriter::signedBits(v));
    for (int v : offset)
        if (add)
            n = std::max(n, BitWriter::signedBits(v));
    w.ub(add, 1);
    w.ub(mult, 1);
    w.ub(static_cast<quint32>(n), 4);
    if (mult)
        for (int v : multiply)
            w.sb(v, n);
    if (add)
        for (int v : offset)
            w.sb(v, n);
    w.align();
}

// Style indices start at 1 because 0 in a style change means "none". The index counts within the
// current (last) group.
int ShapeBuilder::addSolidFill(const QColor& c)
{
    groups_.back().fills.push_back({0x00, c, {}, {}, 0});
    return static_cast<int>(groups_.back().fills.size());
}

int ShapeBuilder::addLinearGradient(const Matrix& m, const std::vector<std::pair<int, QColor>>& stops)
{
    groups_.back().fills.push_back({0x10, {}, m, stops, 0});
    return static_cast<int>(groups_.back().fills.size());
}

int ShapeBuilder::addBitmapFill(quint16 bitmap, const Matrix& m, bool clipped, bool smooth)
{
    // Type 0x40 is a repeating bitmap, 1 adds clipping and 2 turns smoothing off, which gives 0x40
    // to 0x43.
    const int type = 0x40 | (clipped ? 1 : 0) | (smooth ? 0 : 2);
    groups_.back().fills.push_back({type, {}, m, {}, bitmap});
    return static_cast<int>(groups_.back().fills.size());
}

int ShapeBuilder::addLine(int widthTwips, const QColor& c)
{
    groups_.back().lines.push_back({widthTwips, c});
    return static_cast<int>(groups_.back().lines.size());
}

// Later setStyle and moveTo calls join the same change record. Their indices then refer to the new
// group.
void ShapeBuilder::newStyles()
{
    groups_.emplace_back();
    change().newStyles = true;
}

ShapeBuilder::Change& ShapeBuilder::change()
{
    // Appends a change record only when the last record isn't one already, so setStyle followed by
    // moveTo encodes as a single record.
    if (records_.empty() || !std::holds_alternative<Change>(records_.back()))
        records_.emplace_back(Change{});
    return std::get<Change>(records_.back());
}

void ShapeBuilder::setStyle(int fill0, int fill1, int line)
{
    Change& c = change();
    c.fill0 = fill0;
    c.fill1 = fill1;
    c.line = line;
}

void ShapeBuilder::moveTo(int x, int y)
{
    change().move = std::pair{x, y};
    penX_ = x;
    penY_ = y;
}

void ShapeBuilder::lineTo(int x, int y)
{
    // Edges store deltas from the pen, while moveTo stores absolute coordinates; each call moves
    // the pen to its end point.
    records_.emplace_back(Edge{0, 0, x - penX_, y - penY_, false});
    penX_ = x;
    penY_ = y;
}

void ShapeBuilder::curveTo(int cx, int cy, int x, int y)
{
    // The control point is relative to the pen, and the anchor is relative to the control point.
    records_.emplace_back(Edge{cx - penX_, cy - penY_, x - cx, y - cy, true});
    penX_ = x;
    penY_ = y;
}

void ShapeBuilder::writeStyles(BitWriter& w, const Styles& s, int version) const
{
    // Colours carry alpha from shape version 3 on.
    const bool alpha = version >= 3;
    // From shape version 2 on, a count of 255 or more is written as 0xFF followed by a 16-bit
    // count.
    auto count = [&](std::size_t n) {
        if (n >= 0xFF && version >= 2) {
            w.u8(0xFF);
            w.u16(static_cast<int>(n));
        } else {
            w.u8(static_cast<int>(n));
        }
    };
    count(s.fills.size());
    for (const Fill& f : s.fills) {
        w.u8(f.type);
        if (f.type == 0x00) {
            color(w, f.color, alpha);
        } else if (f.type == 0x10) {
            writeMatrix(w, f.matrix);
            w.u8(static_cast<int>(f.stops.size()));
            for (const auto& [ratio, c] : f.stops) {
                w.u8(ratio);
                color(w, c, alpha);
            }
        } else {
            w.u16(f.bitmap);
            writeMatrix(w, f.matrix);
        }
    }
    count(s.lines.size());
    for (const Line& l : s.lines) {
        w.u16(l.width);
        // Version 4 line styles always carry an RGBA colour after the 16 flag bits.
        if (version >= 4) {
            w.ub(0, 16); // round caps and joins, no fill, no hints
            color(w, l.color, true);
        } else {
            color(w, l.color, alpha);
        }
    }
}

QByteArray ShapeBuilder::body(quint16 id, int version, const QRect& bounds) const
{
    BitWriter w;
    w.u16(id);
    writeRect(w, bounds);
    if (version >= 4) {
        // Version 4 adds edge bounds (the same rectangle here) and a flags byte.
        writeRect(w, bounds);
        w.u8(0);
    }
    std::size_t group = 0;
    writeStyles(w, groups_[group], version);
    // Index widths cover the largest index in a group: 1 fill needs 1 bit and 2 lines need 2. They
    // change after each new style group.
    auto bitsOf = [&](std::size_t g) {
        return std::pair{unsignedBits(groups_[g].fills.size()), unsignedBits(groups_[g].lines.size())};
    };
    auto [fillBits, lineBits] = bitsOf(group);
    w.ub(static_cast<quint32>(fillBits), 4);
    w.ub(static_cast<quint32>(lineBits), 4);
    for (const auto& record : records_) {
        if (const auto* c = std::get_if<Change>(&record)) {
            w.ub(0, 1);
            w.ub(c->newStyles, 1);
            w.ub(c->line.has_value(), 1);
            w.ub(c->fill1.has_value(), 1);
            w.ub(c->fill0.has_value(), 1);
            w.ub(c->move.has_value(), 1);
            if (c->move) {
                const int n = std::max(BitWriter::signedBits(c->move->first), BitWriter::signedBits(c->move->second));
                w.ub(static_cast<quint32>(n), 5);
                w.sb(c->move->first, n);
                w.sb(c->move->second, n);
            }
            if (c->fill0)
                w.ub(static_cast<quint32>(*c->fill0), fillBits);
            if (c->fill1)
                w.ub(static_cast<quint32>(*c->fill1), fillBits);
            if (c->line)
                w.ub(static_cast<quint32>(*c->line), lineBits);
            // The new group's styles and widths come after the indices of this record, so those
            // indices still use the old widths.
            if (c->newStyles) {
                ++group;
                writeStyles(w, groups_[group], version);
                std::tie(fillBits, lineBits) = bitsOf(group);
                w.ub(static_cast<quint32>(fillBits), 4);
                w.ub(static_cast<quint32>(lineBits), 4);
            }
            continue;
        }
        const Edge& e = std::get<Edge>(record);
        w.ub(1, 1);
        if (!e.curved) {
            w.ub(1, 1);
            // The 4-bit field stores n - 2, so widths run from 2 to 17.
            const int n = std::max({2, BitWriter::signedBits(e.x), BitWriter::signedBits(e.y)});
            if (n > 17)
                throw std::invalid_argument("edge too long");
            w.ub(static_cast<quint32>(n - 2), 4);
            // A diagonal edge writes both deltas. A horizontal or vertical one writes a flag
            // telling which, then its single delta.
            if (e.x != 0 && e.y != 0) {
                w.ub(1, 1);
                w.sb(e.x, n);
                w.sb(e.y, n);
            } else {
                w.ub(0, 1);
                w.ub(e.x == 0, 1);
                w.sb(e.x == 0 ? e.y : e.x, n);
            }
        } else {
            w.ub(0, 1);
            const int n = std::max({2, BitWriter::signedBits(e.cx), BitWriter::signedBits(e.cy),
                                    BitWriter::signedBits(e.x), BitWriter::signedBits(e.y)});
            if (n > 17)
                throw std::invalid_argument("edge too long");
            w.ub(static_cast<quint32>(n - 2), 4);
            w.sb(e.cx, n);
            w.sb(e.cy, n);
            w.sb(e.x, n);
            w.sb(e.y, n);
        }
    }
    // Six zero bits form the end record: a non-edge type with no flags set.
    w.ub(0, 6);
    return w.data();
}

ShapeBuilder ShapeBuilder::rectangle(const QRect& r, const QColor& fill, std::optional<std::pair<int, QColor>> line)
{
    ShapeBuilder s;
    const int f = s.addSolidFill(fill);
    const int l = line ? s.addLine(line->first, line->second) : 0;
    s.setStyle(0, f, l);
    s.moveTo(r.left(), r.top());
    s.lineTo(r.left() + r.width(), r.top());
    s.lineTo(r.left() + r.width(), r.top() + r.height());
    s.lineTo(r.left(), r.top() + r.height());
    s.lineTo(r.left(), r.top());
    return s;
}

void TagStream::tag(int code, const QByteArray& body)
{
    BitWriter w;
    // Bodies shorter than 63 bytes fit the 6-bit length field. The value 0x3F signals that a
    // 32-bit length follows.
    if (body.size() < 0x3F) {
        w.u16((code << 6) | static_cast<int>(body.size()));
    } else {
        w.u16((code << 6) | 0x3F);
        w.u32(static_cast<quint32>(body.size()));
    }
    w.bytes(body);
    data_.append(w.data());
}

void TagStream::showFrame()
{
    tag(TagShowFrame, {});
    ++frames_;
}

void TagStream::placeObject(quint16 character, quint16 depth, const Matrix& m, std::optional<CxForm> cx)
{
    BitWriter w;
    w.u16(character);
    w.u16(depth);
    writeMatrix(w, m);
    if (cx)
        writeCxForm(w, *cx, false);
    tag(TagPlaceObject, w.data());
}

void TagStream::placeObject2(quint16 depth, std::optional<quint16> character, std::optional<Matrix> m,
                             std::optional<CxForm> cx, bool move, std::optional<quint16> clipDepth)
{
    BitWriter w;
    // Flag bits, with the optional fields written afterwards in the same order as the flags.
    w.u8((clipDepth ? 0x40 : 0) | (cx ? 0x08 : 0) | (m ? 0x04 : 0) | (character ? 0x02 : 0) | (move ? 0x01 : 0));
    w.u16(depth);
    if (character)
        w.u16(*character);
    if (m)
        writeMatrix(w, *m);
    if (cx)
        writeCxForm(w, *cx, true);
    if (clipDepth)
        w.u16(*clipDepth);
    tag(TagPlaceObject2, w.data());
}

void TagStream::placeObject3(quint16 depth, quint16 character, const Matrix& m)
{
    BitWriter w;
    // The second flag byte and the two null-terminated strings are written in the order the tag
    // expects them.
    w.u8(0x20 | 0x04 | 0x02); // name, matrix, character
    w.u8(0x08);               // class name
    w.u16(depth);
    w.bytes(QByteArray("Banner", 7));
    w.u16(character);
    writeMatrix(w, m);
    w.bytes(QByteArray("banner", 7));
    tag(TagPlaceObject3, w.data());
}

void TagStream::removeObject(quint16 character, quint16 depth)
{
    BitWriter w;
    w.u16(character);
    w.u16(depth);
    tag(TagRemoveObject, w.data());
}

void TagStream::removeObject2(quint16 depth)
{
    BitWriter w;
    w.u16(depth);
    tag(TagRemoveObject2, w.data());
}

MovieWriter::MovieWriter(int version, QSize stagePixels, double frameRate)
    : version_(version), stage_(stagePixels), rate_(frameRate)
{
}

void MovieWriter::setBackgroundColor(const QColor& c)
{
    BitWriter w;
    color(w, c, false);
    tag(TagSetBackgroundColor, w.data());
}

void MovieWriter::defineShape(quint16 id, const ShapeBuilder& shape, int version)
{
    // Every shape is given the whole stage as its bounds, whatever its real extent.
    const QRect bounds(0, 0, stage_.width() * 20, stage_.height() * 20);
    tag(shapeTag(version), shape.body(id, version, bounds));
}

void MovieWriter::defineBitsLossless(quint16 id, const QImage& image, bool alpha)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    pixels.reserve(qsizetype{4} * img.width() * img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Each pixel is written as 4 bytes in ARGB order, from premultiplied pixels. Without
            // alpha the first byte is 0.
            pixels.append(static_cast<char>(alpha ? qAlpha(line[x]) : 0));
            pixels.append(static_cast<char>(qRed(line[x])));
            pixels.append(static_cast<char>(qGreen(line[x])));
            pixels.append(static_cast<char>(qBlue(line[x])));
        }
    }
    BitWriter w;
    w.u16(id);
    // Format 5 is 32-bit pixels, so no colour table follows.
    w.u8(5);
    w.u16(img.width());
    w.u16(img.height());
    w.bytes(deflated(pixels));
    tag(alpha ? TagDefineBitsLossless2 : TagDefineBitsLossless, w.data());
}

// The caller passes pixels already in format 5 and already deflated; they are written unchanged.
void MovieWriter::defineBitsLosslessDeflated(quint16 id, int width, int height, const QByteArray& deflatedPixels)
{
    BitWriter w;
    w.u16(id);
    w.u8(5);
    w.u16(width);
    w.u16(height);
    w.bytes(deflatedPixels);
    tag(TagDefineBitsLossless, w.data());
}

void MovieWriter::defineBitsLosslessPalette(quint16 id, const QImage& image, bool alpha)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::map<QRgb, int> index;
    std::vector<QRgb> palette;
    // Rows of indices are padded to a multiple of 4 bytes, so width 10 gives a stride of 12.
    const int stride = (img.width() + 3) & ~3;
    QByteArray indices(qsizetype{stride} * img.height(), '\0');
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            auto [it, added] = index.try_emplace(line[x], static_cast<int>(palette.size()));
            if (added)
                palette.push_back(line[x]);
            // The palette grows in the order colours first appear, and adding a 257th colour
            // throws.
            if (palette.size() > 256)
                throw std::invalid_argument("more than 256 colours");
            indices[qsizetype{y} * stride + x] = static_cast<char>(it->second);
        }
    }
    QByteArray raw;
    for (QRgb c : palette) {
        raw.append(static_cast<char>(qRed(c)));
        raw.append(static_cast<char>(qGreen(c)));
        raw.append(static_cast<char>(qBlue(c)));
        if (alpha)
            raw.append(static_cast<char>(qAlpha(c)));
    }
    raw.append(indices);
    BitWriter w;
    w.u16(id);
    w.u8(3);
    w.u16(img.width());
    w.u16(img.height());
    // Format 3 is colour-mapped, and the table size is stored minus one, so 256 colours are
    // written as 255.
    w.u8(static_cast<int>(palette.size()) - 1);
    w.bytes(deflated(raw));
    tag(alpha ? TagDefineBitsLossless2 : TagDefineBitsLossless, w.data());
}

void MovieWriter::defineBitsJpeg2(quint16 id, const QByteArray& jpeg)
{
    BitWriter w;
    w.u16(id);
    w.bytes(jpeg);
    tag(TagDefineBitsJpeg2, w.data());
}

void MovieWriter::defineBitsJpeg3(quint16 id, const QByteArray& jpeg, const QByteArray& alpha)
{
    BitWriter w;
    w.u16(id);
    // The JPEG length lets a reader find where the deflated alpha plane starts.
    w.u32(static_cast<quint32>(jpeg.size()));
    w.bytes(jpeg);
    w.bytes(deflated(alpha));
    tag(TagDefineBitsJpeg3, w.data());
}

void MovieWriter::defineBitsWithTables(quint16 id, const QByteArray& jpeg)
{
    // DQT and DHT segments go into the shared tables tag; the picture tag keeps everything else.
    const auto [tables, picture] = splitJpegTables(jpeg);
    tag(TagJpegTables, tables);
    BitWriter w;
    w.u16(id);
    w.bytes(picture);
    tag(TagDefineBits, w.data());
}

void MovieWriter::defineSprite(quint16 id, const TagStream& sprite)
{
    BitWriter w;
    w.u16(id);
    // A sprite body is its frame count, then its own tag stream ending in its own End tag.
    w.u16(sprite.frames());
    w.bytes(sprite.data());
    w.u16(TagEnd);
    tag(TagDefineSprite, w.data());
}

QByteArray MovieWriter::finish(bool compressed) const
{
    BitWriter w;
    writeRect(w, QRect(0, 0, stage_.width() * 20, stage_.height() * 20));
    // The frame rate is 8.8 fixed point, so 24 becomes 6144.
    w.u16(static_cast<int>(std::lround(rate_ * 256)));
    w.u16(frames());
    w.bytes(data());
    w.u16(TagEnd);
    const QByteArray body = w.data();
    QByteArray out(compressed ? "CWS" : "FWS");
    out.append(static_cast<char>(version_));
    // The length counts the 8 header bytes and the uncompressed body; a body of 1000 bytes gives
    // 1008 even when compressed.
    out.append(le32(static_cast<quint32>(body.size() + 8)));
    out.append(compressed ? deflated(body) : body);
    return out;
}

QByteArray deflated(const QByteArray& data)
{
    // compressBound gives the worst-case size. The buffer is cut to the real size afterwards, and
    // failure throws.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  static_cast<uLong>(data.size()), 9)
        != Z_OK)
        throw std::runtime_error("compression failed");
    out.resize(static_cast<qsizetype>(size));
    return out;
}

std::pair<QByteArray, QByteArray> splitJpegTables(const QByteArray& jpeg)
{
    const auto* d = reinterpret_cast<const quint8*>(jpeg.constData());
    QByteArray tables("\xFF\xD8", 2), picture("\xFF\xD8", 2);
    qsizetype i = 2;
    // Walks the marker segments after the start marker and stops at start-of-scan or at any byte
    // that is not a marker. A segment length counts its own 2 bytes, so FF DB 00 43 takes 2 + 67 =
    // 69 bytes.
    while (i + 4 <= jpeg.size() && d[i] == 0xFF && d[i + 1] != 0xDA) {
        const qsizetype len = (d[i + 2] << 8) | d[i + 3];
        const QByteArray segment = jpeg.mid(i, 2 + len);
        (d[i + 1] == 0xDB || d[i + 1] == 0xC4 ? tables : picture).append(segment);
        i += 2 + len;
    }
    // The tables end with their own end marker; the picture keeps the image's scan data and its
    // own ending.
    tables.append("\xFF\xD9", 2);
    picture.append(jpeg.mid(i));
    return {tables, picture};
}

} // namespace zv::swf
