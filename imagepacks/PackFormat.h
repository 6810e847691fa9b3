// Layout of the picture blob a language library embeds: a header, an index sorted by
// upper-case name and the zlib-compressed pictures. All numbers little-endian 32-bit.
//
//   "ZVPK" count
//   count x { nameOffset nameLength dataOffset packedSize rawSize }
//   names, data
//
// Offsets count from the start of the blob.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace zv::imagepack {

inline constexpr char kMagic[4] = {'Z', 'V', 'P', 'K'};
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kEntrySize = 20;
// No picture of ours unpacks to more; guards the allocation against a damaged index.
inline constexpr std::uint32_t kMaxRawSize = 64u << 20;

struct Entry {
    std::string_view name;
    std::span<const std::uint8_t> packed;
    std::uint32_t rawSize;
};

inline char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// -1, 0 or 1 as the stored upper-case name sorts before, with or after the query
// compared with its ASCII letters in upper case.
inline int compareName(std::string_view stored, std::string_view query)
{
    const std::size_t n = std::min(stored.size(), query.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(stored[i]);
        const auto b = static_cast<unsigned char>(asciiUpper(query[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return stored.size() == query.size() ? 0 : (stored.size() < query.size() ? -1 : 1);
}

class PackView {
public:
    explicit PackView(std::span<const std::uint8_t> blob) : blob_(blob) {}

    bool valid() const
    {
        return blob_.size() >= kHeaderSize && std::memcmp(blob_.data(), kMagic, 4) == 0
               && (blob_.size() - kHeaderSize) / kEntrySize >= count();
    }

    std::uint32_t count() const { return word(4); }

    // The entry at `index` of the sorted index, or nothing when it points outside the blob.
    std::optional<Entry> entry(std::uint32_t index) const
    {
        const std::size_t at = kHeaderSize + std::size_t(index) * kEntrySize;
        const std::uint32_t nameOffset = word(at), nameLength = word(at + 4);
        const std::uint32_t dataOffset = word(at + 8), packedSize = word(at + 12);
        if (!inside(nameOffset, nameLength) || !inside(dataOffset, packedSize))
            return std::nullopt;
        return Entry{{reinterpret_cast<const char*>(blob_.data()) + nameOffset, nameLength},
                     blob_.subspan(dataOffset, packedSize),
                     word(at + 16)};
    }

    std::optional<Entry> find(std::string_view name) const
    {
        if (!valid())
            return std::nullopt;
        std::uint32_t low = 0, high = count();
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            const auto e = entry(mid);
            if (!e)
                return std::nullopt;
            const int order = compareName(e->name, name);
            if (order == 0)
                return e;
            if (order < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return std::nullopt;
    }

private:
    std::uint32_t word(std::size_t at) const
    {
        if (at + 4 > blob_.size())
            return 0;
        const std::uint8_t* p = blob_.data() + at;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }
    bool inside(std::uint32_t offset, std::uint32_t size) const
    {
        return offset <= blob_.size() && size <= blob_.size() - offset;
    }

    std::span<const std::uint8_t> blob_;
};

} // namespace zv::imagepack
