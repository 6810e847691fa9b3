/*
 * Turns a PlayerState into the byte layout of PlayerState.h and back, and gives the size that
 * writing takes. writeState builds the whole record in memory and writes it in one call. readState
 * reads it field by field through readExactly and checks each length against the device and the
 * limits before reading. It throws StateError at the first mismatch, so it never returns a partly
 * read state.
 */
#include "platform/movie/PlayerState.h"

#include "platform/movie/MovieData.h"

#include <QtEndian>

namespace zv::movie {

namespace {

constexpr char kMagic[] = "ZVP";
constexpr char kWithMovie = 0x66;
constexpr quint8 kVersion = 1;

QByteArray pathBytes(const PlayerState& s)
{
    // Paths over 32767 UTF-8 bytes are cut at that length. stateSize and writeState both use this,
    // so their lengths agree.
    return s.movie.toUtf8().left(kMaxStatePathBytes);
}

QByteArray readExactly(QIODevice& in, qint64 n)
{
    // On a seekable device, a length beyond what remains is refused before anything is read or
    // allocated; a sequential device relies on the short-read check.
    if (n < 0 || (!in.isSequential() && n > in.size() - in.pos()))
        throw StateError();
    QByteArray b = in.read(n);
    if (b.size() != n)
        throw StateError();
    return b;
}

} // namespace

qint64 stateSize(const PlayerState& state)
{
    // For example, no embedded movie and the path "a.swf" give 4 + 0 + 5 + 5 = 14 bytes.
    const qint64 movie = state.hasEmbedded ? 4 + state.embedded.size() : 0;
    return 4 + movie + 5 + pathBytes(state).size();
}

void writeState(QIODevice& out, const PlayerState& state)
{
    QByteArray b;
    b.append(state.hasEmbedded ? kWithMovie : '\0');
    b.append(kMagic, 3);
    if (state.hasEmbedded) {
        const quint32 le = qToLittleEndian(static_cast<quint32>(state.embedded.size()));
        b.append(reinterpret_cast<const char*>(&le), 4);
        b.append(state.embedded);
    }
    const QByteArray path = pathBytes(state);
    b.append(static_cast<char>(kVersion));
    b.append(static_cast<char>(state.scaleMode));
    b.append(static_cast<char>((state.playing ? 1 : 0) | (state.loop ? 2 : 0) | (state.menu ? 4 : 0)
                               | (state.embedMovie ? 8 : 0)));
    const quint16 n = qToLittleEndian(static_cast<quint16>(path.size()));
    b.append(reinterpret_cast<const char*>(&n), 2);
    b.append(path);
    if (out.write(b) != b.size())
        throw StateError();
}

PlayerState readState(QIODevice& in)
{
    PlayerState s;
    const QByteArray head = readExactly(in, 4);
    if (head.mid(1) != kMagic || (head[0] != kWithMovie && head[0] != '\0'))
        throw StateError();
    if (head[0] == kWithMovie) {
        const quint32 length = qFromLittleEndian<quint32>(readExactly(in, 4).constData());
        // The same cap as a movie file read from disk.
        if (length > static_cast<quint32>(kMaxMovieBytes))
            throw StateError();
        s.embedded = readExactly(in, length);
        s.hasEmbedded = true;
    }
    const QByteArray props = readExactly(in, 5);
    // A scale mode above 2 is refused rather than clamped.
    if (static_cast<quint8>(props[0]) != kVersion || static_cast<quint8>(props[1]) > 2)
        throw StateError();
    s.scaleMode = props[1];
    const auto flags = static_cast<quint8>(props[2]);
    s.playing = flags & 1;
    s.loop = flags & 2;
    s.menu = flags & 4;
    s.embedMovie = flags & 8;
    const quint16 n = qFromLittleEndian<quint16>(props.constData() + 3);
    if (n > kMaxStatePathBytes)
        throw StateError();
    s.movie = QString::fromUtf8(readExactly(in, n));
    return s;
}

} // namespace zv::movie
