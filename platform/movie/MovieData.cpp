/*
 * Turns movie file bytes into a MovieData. uncompressedMovie checks the signature and inflates a
 * compressed body within the stated and overall byte limits. parseMovie then reads the stage,
 * frame rate and frame count, and hands the tags to Parser. Parser::walk splits tags with
 * TagWalker, adds display-list tags to the frame being built and closes that frame on ShowFrame.
 * At the top level, other tags go to define, which fills the character dictionary using JPEG
 * tables and record and pixel budgets shared across all definitions.
 */
#include "platform/movie/MovieData.h"

#include "platform/movie/BitReader.h"
#include "platform/movie/BitmapDecoder.h"
#include "platform/movie/Inflate.h"
#include "platform/movie/ShapeParser.h"
#include "platform/movie/SwfFields.h"

#include <QCoreApplication>

namespace zv::movie {

namespace {

// Tag codes as they appear in the upper ten bits of a tag header.
enum TagCode : std::uint16_t {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    PlaceObject = 4,
    RemoveObject = 5,
    DefineBits = 6,
    JPEGTables = 8,
    SetBackgroundColor = 9,
    DefineBitsLossless = 20,
    DefineBitsJPEG2 = 21,
    DefineShape2 = 22,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineBitsJPEG3 = 35,
    DefineBitsLossless2 = 36,
    DefineSprite = 39,
    PlaceObject3 = 70,
    DefineShape4 = 83,
};

struct Tag {
    std::uint16_t code = 0;
    std::span<const std::uint8_t> body;
};

// Walks tag headers; a tag that claims more bytes than remain ends the walk.
class TagWalker {
public:
    explicit TagWalker(std::span<const std::uint8_t> data) : r_(data) {}

    bool next(Tag& tag)
    {
        try {
            // The upper ten bits are the code and the lower six the length, where 63 means a u32
            // length follows. 0x0043 is ShowFrame (1) with 3 bytes, and 0x013F is PlaceObject (4)
            // with a long length.
            const std::uint16_t header = r_.u16();
            tag.code = header >> 6;
            std::uint32_t length = header & 0x3F;
            if (length == 0x3F)
                length = r_.u32();
            tag.body = r_.take(length);
            return true;
        } catch (const ReadError&) {
            return false;
        }
    }

private:
    BitReader r_;
};

PlaceOp readPlaceObject(BitReader& r)
{
    PlaceOp op;
    op.character = r.u16();
    op.depth = r.u16();
    op.matrix = readMatrix(r);
    // The colour transform is optional here and read only when bytes remain after the matrix.
    if (r.remaining() > 0)
        op.colorTransform = readColorTransform(r, false);
    return op;
}

PlaceOp readPlaceObject2(BitReader& r, bool third)
{
    PlaceOp op;
    const unsigned flags = r.u8();
    const unsigned flags2 = third ? r.u8() : 0;
    op.depth = r.u16();
    // Each remaining flag bit announces one field, read in body order: 0x02 character, 0x04
    // matrix, 0x08 colour transform, 0x10 ratio, 0x20 name, 0x40 clip depth.
    op.move = flags & 0x01;
    if (third && ((flags2 & 0x08) || ((flags2 & 0x10) && (flags & 0x02))))
        r.string(); // class name
    if (flags & 0x02)
        op.character = r.u16();
    if (flags & 0x04)
        op.matrix = readMatrix(r);
    if (flags & 0x08)
        op.colorTransform = readColorTransform(r, true);
    if (flags & 0x10)
        r.u16(); // morph ratio
    if (flags & 0x20)
        r.string(); // instance name
    if (flags & 0x40)
        op.clipDepth = r.u16();
    return op;
}

// Adds a display-list tag to the frame being built; returns false for other tags.
bool readControlTag(const Tag& tag, std::vector<ControlOp>& frame)
{
    BitReader r(tag.body);
    switch (tag.code) {
    // Each op is fully read before emplace_back, so a tag that throws mid-read adds nothing to the
    // frame.
    case PlaceObject: frame.emplace_back(readPlaceObject(r)); return true;
    case PlaceObject2:
    case PlaceObject3: frame.emplace_back(readPlaceObject2(r, tag.code == PlaceObject3)); return true;
    case RemoveObject:
        // RemoveObject carries the character id before the depth; only the depth is kept.
        r.u16();
        frame.emplace_back(RemoveOp{r.u16()});
        return true;
    case RemoveObject2: frame.emplace_back(RemoveOp{r.u16()}); return true;
    default: return false;
    }
}

class Parser {
public:
    Parser(MovieData& movie, std::stop_token stop) : movie_(movie), stop_(std::move(stop)) {}

    // Reads tags into timeline; definitions only at the top level.
    void walk(std::span<const std::uint8_t> data, Timeline& timeline, bool topLevel)
    {
        TagWalker walker(data);
        std::vector<ControlOp> frame;
        Tag tag;
        // The stop request is checked once per tag; running out of data or a truncated header also
        // ends the walk.
        while (!stop_.stop_requested() && walker.next(tag) && tag.code != End) {
            if (tag.code == ShowFrame) {
                timeline.frames.push_back(std::move(frame));
                frame.clear();
                continue;
            }
            try {
                // Control tags are read at every level, but definitions only at the top; an
                // exception skips just this tag.
                if (!readControlTag(tag, frame) && topLevel)
                    define(tag);
            } catch (const ReadError&) {
                // a damaged tag is skipped
            } catch (const DecompressionError&) {
                // likewise
            }
        }
        // Ops after the last ShowFrame make a final frame, and a timeline with no frames gets one
        // empty frame.
        if (!frame.empty() || timeline.frames.empty())
            timeline.frames.push_back(std::move(frame));
    }

private:
    void define(const Tag& tag)
    {
        BitReader r(tag.body);
        switch (tag.code) {
        case SetBackgroundColor:
            if (!backgroundSet_) {
                movie_.background = readRgb(r);
                backgroundSet_ = true;
            }
            return;
        case DefineShape:
        case DefineShape2:
        case DefineShape3:
        case DefineShape4: {
            const std::uint16_t id = r.u16();
            const int version = tag.code == DefineShape    ? 1
                                : tag.code == DefineShape2 ? 2
                                : tag.code == DefineShape3 ? 3
                                                           : 4;
            // The first definition of an id wins; later ones are ignored without being parsed.
            if (!movie_.characters.contains(id))
                movie_.characters.emplace(id, parseShape(r, version, records_));
            return;
        }
        case JPEGTables:
            jpegTables_ =
                QByteArray(reinterpret_cast<const char*>(tag.body.data()), static_cast<qsizetype>(tag.body.size()));
            return;
        // Each id is decoded once, and only while the movie may still hold its pixels.
        case DefineBits: {
            const std::uint16_t id = r.u16();
            if (!movie_.characters.contains(id))
                addBitmap(id, decodeEncoded(r.rest(), jpegTables_, pixelBudget_));
            return;
        }
        case DefineBitsJPEG2: {
            const std::uint16_t id = r.u16();
            if (!movie_.characters.contains(id))
                addBitmap(id, decodeEncoded(r.rest(), {}, pixelBudget_));
            return;
        }
        case DefineBitsJPEG3: {
            const std::uint16_t id = r.u16();
            if (!movie_.characters.contains(id))
                addBitmap(id, decodeJpegWithAlpha(r, pixelBudget_));
            return;
        }
        case DefineBitsLossless:
        case DefineBitsLossless2: {
            const std::uint16_t id = r.u16();
            if (!movie_.characters.contains(id))
                addBitmap(id, decodeLossless(r, tag.code == DefineBitsLossless2, pixelBudget_));
            return;
        }
        case DefineSprite: {
            const std::uint16_t id = r.u16();
            r.u16(); // stated frame count; the ShowFrame tags decide
            if (movie_.characters.contains(id))
                return;
            Sprite sprite;
            // With topLevel false, the sprite's own definitions, nested sprites included, are
            // ignored, so this recursion is only one level deep.
            walk(r.rest(), sprite.timeline, false);
            movie_.characters.emplace(id, std::move(sprite));
            return;
        }
        default: return; // scripts, sounds, video, buttons, fonts, text: never run or opened
        }
    }

    void addBitmap(std::uint16_t id, QImage image)
    {
        // A rejected or unrecognised picture adds no character and costs no budget.
        if (image.isNull())
            return;
        const qint64 pixels = qint64{image.width()} * image.height();
        movie_.decodedPixels += pixels;
        // Later bitmaps get a smaller budget. After one 2048 x 2048 bitmap, 4,194,304 of the
        // 8,388,608 pixels remain, and after a second none remain, so every later bitmap is
        // rejected.
        pixelBudget_ -= pixels;
        movie_.characters.emplace(id, Bitmap{std::move(image)});
    }

    MovieData& movie_;
    std::stop_token stop_;
    QByteArray jpegTables_;
    bool backgroundSet_ = false;
    qint64 records_ = kMaxMovieRecords;
    qint64 pixelBudget_ = kMaxMoviePixels;
};

std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    // Callers keep at + 4 within b; uncompressedMovie reads at 4 only after checking that the size
    // is at least 8.
    const auto* p = reinterpret_cast<const std::uint8_t*>(b.constData()) + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

QByteArray uncompressedMovie(const QByteArray& file)
{
    if (file.size() < 8)
        throw MovieError(QCoreApplication::translate("zv::movie", "The file is not a movie").toStdString());
    if (file.startsWith("ZWS"))
        throw MovieError(
            QCoreApplication::translate("zv::movie", "LZMA-compressed movies are not supported").toStdString());
    if (file.startsWith("FWS"))
        return file.left(kMaxMovieBytes);
    if (!file.startsWith("CWS"))
        throw MovieError(QCoreApplication::translate("zv::movie", "The file is not a movie").toStdString());
    const qint64 stated = le32(file, 4);
    // The stated length includes the 8-byte header, so a stated 1,000,000 allows 999,992 inflated
    // bytes. A stated length under 8 gives a negative limit, which Inflater treats as 0.
    const qsizetype limit = static_cast<qsizetype>(std::min<qint64>(stated, kMaxMovieBytes)) - 8;
    Inflater inflater(limit);
    const auto body = std::span(reinterpret_cast<const std::uint8_t*>(file.constData()) + 8,
                                static_cast<std::size_t>(file.size() - 8));
    try {
        inflater.feed(body);
    } catch (const DecompressionError&) {
        // play what inflated before the damage
    }
    // The result keeps the version byte and the stated length, but takes the uncompressed
    // signature.
    QByteArray out = "FWS" + file.mid(3, 5);
    out.append(inflater.output());
    return out;
}

MovieData parseMovie(const QByteArray& file, std::stop_token stop)
{
    const QByteArray data = uncompressedMovie(file);
    MovieData movie;
    // uncompressedMovie always returns at least 8 bytes, so the version at index 3 and the body
    // starting at 8 are in range.
    movie.version = static_cast<std::uint8_t>(data[3]);
    BitReader r(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()) + 8,
                          static_cast<std::size_t>(data.size() - 8)));
    try {
        movie.stage = readRect(r).normalized();
        // 8.8 fixed point: 0x1800 (6144) gives 24 frames per second.
        movie.frameRate = r.u16() / 256.0;
        r.u16(); // stated frame count; the ShowFrame tags decide
    } catch (const ReadError&) {
        throw MovieError(QCoreApplication::translate("zv::movie", "The movie header is damaged").toStdString());
    }
    // A stage narrower or lower than one twip is rejected.
    if (movie.stage.width() < 1 || movie.stage.height() < 1)
        throw MovieError(QCoreApplication::translate("zv::movie", "The movie has no stage").toStdString());
    Parser(movie, std::move(stop)).walk(r.rest(), movie.timeline, true);
    return movie;
}

} // namespace zv::movie
