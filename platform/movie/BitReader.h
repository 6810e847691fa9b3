#pragma once
// Bounds-checked reader of the byte- and bit-packed fields of a movie file.
// Every read past the end throws ReadError; callers catch it per tag.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace zv::movie {

struct ReadError : std::runtime_error {
    ReadError() : std::runtime_error("read past the end of the data") {}
};

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }

    // Bit fields, most significant bit first; n may be 0 (reads nothing, yields 0).
    std::uint32_t ub(unsigned n);
    std::int32_t sb(unsigned n);
    // 16.16 fixed point packed in n bits.
    double fb(unsigned n) { return sb(n) / 65536.0; }

    // Drops the rest of a partly read byte; byte reads do this themselves.
    void align() { bitsLeft_ = 0; }

    std::span<const std::uint8_t> take(std::size_t n);
    void skip(std::size_t n) { take(n); }
    // A zero-terminated string; the terminator is consumed, not returned.
    std::string_view string();

    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    std::span<const std::uint8_t> rest() const { return data_.subspan(pos_); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint8_t bits_ = 0;
    unsigned bitsLeft_ = 0;
};

} // namespace zv::movie
