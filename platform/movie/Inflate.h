#pragma once
// zlib inflation with a hard output limit. The output grows with the data actually
// inflated, so a stated length never makes us allocate more than the input yields.

#include <QByteArray>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

struct z_stream_s;

namespace zv::movie {

// Corrupt compressed data; the message is zlib's.
struct DecompressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Inflater {
public:
    explicit Inflater(qsizetype limit);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Feeds the next piece of compressed input. Returns true while more input is wanted,
    // false once the limit is reached or the compressed stream has ended.
    bool feed(std::span<const std::uint8_t> in);

    bool full() const { return out_.size() >= limit_; }
    // Makes room for the whole limit at once, for data whose size is known and bounded.
    void reserveLimit() { out_.reserve(limit_); }
    const QByteArray& output() const { return out_; }

private:
    z_stream_s* z_;
    qsizetype limit_;
    QByteArray out_;
    bool ended_ = false;
};

} // namespace zv::movie
