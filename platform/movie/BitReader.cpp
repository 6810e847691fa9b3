/*
 * Reads little-endian integers, most-significant-bit-first bit fields and byte slices through one
 * cursor, pos_. bits_ and bitsLeft_ hold the unread rest of a byte, which align drops before any
 * byte-level read. Every read checks the end first and throws ReadError instead of passing it.
 */
#include "platform/movie/BitReader.h"

namespace zv::movie {

std::uint8_t BitReader::u8()
{
    align();
    if (pos_ >= data_.size())
        throw ReadError();
    return data_[pos_++];
}

std::uint16_t BitReader::u16()
{
    // The low byte is read in its own statement because the order of two u8() calls inside one
    // expression is unspecified.
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t BitReader::u32()
{
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

std::uint32_t BitReader::ub(unsigned n)
{
    if (n > 32)
        throw ReadError();
    std::uint64_t v = 0;
    while (n > 0) {
        if (bitsLeft_ == 0) {
            if (pos_ >= data_.size())
                throw ReadError();
            bits_ = data_[pos_++];
            bitsLeft_ = 8;
        }
        const unsigned now = n < bitsLeft_ ? n : bitsLeft_;
        const unsigned shift = bitsLeft_ - now;
        // Takes the top now bits still unread: with bits_ 10110000, bitsLeft_ 8 and n 3, shift is
        // 5 and the value added is 101 = 5.
        v = (v << now) | ((bits_ >> shift) & ((1u << now) - 1));
        bitsLeft_ -= now;
        n -= now;
    }
    return static_cast<std::uint32_t>(v);
}

std::int32_t BitReader::sb(unsigned n)
{
    if (n == 0)
        return 0;
    const std::uint32_t v = ub(n);
    // Sign-extends by subtracting 2^n when the top bit is set: n 3 and v 6 (110) give -2, while a
    // 32-bit field needs no adjustment.
    if (n < 32 && (v & (1u << (n - 1))))
        return static_cast<std::int32_t>(static_cast<std::int64_t>(v) - (std::int64_t{1} << n));
    return static_cast<std::int32_t>(v);
}

std::span<const std::uint8_t> BitReader::take(std::size_t n)
{
    align();
    if (n > remaining())
        throw ReadError();
    const auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
}

std::string_view BitReader::string()
{
    align();
    for (std::size_t i = pos_; i < data_.size(); ++i) {
        if (data_[i] == 0) {
            const std::string_view s(reinterpret_cast<const char*>(data_.data() + pos_), i - pos_);
            pos_ = i + 1;
            return s;
        }
    }
    throw ReadError();
}

} // namespace zv::movie
