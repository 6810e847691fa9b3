#pragma once
// The player's saved state, the bytes its persistence interface saves and loads.
//
//   offset  size  content
//   0       1     0x66 when an embedded movie follows, 0x00 when none does
//   1       3     "ZVP"
//   4       4     L, the embedded movie's length, little-endian       (only with 0x66)
//   8       L     the embedded movie as it was given                  (only with 0x66)
//   then the properties:
//           1     format version, 1
//           1     ScaleMode (0 show all, 1 no border, 2 exact fit)
//           1     flags: 1 Playing, 2 Loop, 4 Menu, 8 EmbedMovie
//           2     n, the length of the Movie path in bytes, little-endian (at most 32767)
//           n     the Movie path, UTF-8
//   Bytes after the properties are padding and are ignored.
//
// A state without a movie thus becomes one with a movie when 0x66, L and the movie are put
// in after its first four bytes.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <stdexcept>

namespace zv::movie {

struct StateError : std::runtime_error {
    StateError() : std::runtime_error("The saved state of the movie control is damaged") {}
};

struct PlayerState {
    QString movie;
    int scaleMode = 0;
    bool playing = true;
    bool loop = true;
    bool menu = true;
    bool embedMovie = false;
    bool hasEmbedded = false;
    QByteArray embedded;
};

inline constexpr int kMaxStatePathBytes = 32767;

qint64 stateSize(const PlayerState& state);
void writeState(QIODevice& out, const PlayerState& state);
// Throws StateError for anything that is not a whole state.
PlayerState readState(QIODevice& in);

} // namespace zv::movie
