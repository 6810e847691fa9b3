/*
 * Wraps a zlib inflate stream whose output is capped at limit_ bytes; feed may be called
 * repeatedly until it returns false.
 */
#include "platform/movie/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace zv::movie {

Inflater::Inflater(qsizetype limit) : z_(new z_stream{}), limit_(std::max<qsizetype>(limit, 0))
{
    if (inflateInit(z_) != Z_OK) {
        // The destructor does not run when the constructor throws, so the stream is freed here.
        delete z_;
        throw DecompressionError("insufficient memory");
    }
}

Inflater::~Inflater()
{
    inflateEnd(z_);
    delete z_;
}

bool Inflater::feed(std::span<const std::uint8_t> in)
{
    if (ended_ || full())
        return false;
    z_->next_in = const_cast<Bytef*>(in.data());
    z_->avail_in = static_cast<uInt>(in.size());
    std::array<Bytef, 65536> chunk;
    while (!full()) {
        z_->next_out = chunk.data();
        z_->avail_out = chunk.size();
        const int rc = inflate(z_, Z_NO_FLUSH);
        const qsizetype produced = static_cast<qsizetype>(chunk.size() - z_->avail_out);
        // Output past the limit is discarded, so out_ never grows beyond limit_.
        out_.append(reinterpret_cast<const char*>(chunk.data()), std::min(produced, limit_ - out_.size()));
        if (rc == Z_STREAM_END) {
            ended_ = true;
            return false;
        }
        // More input is wanted: either zlib could make no progress, or it used all the input and
        // still had output room left.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z_->avail_in == 0 && z_->avail_out != 0))
            return true;
        if (rc != Z_OK)
            throw DecompressionError(z_->msg ? z_->msg : zError(rc));
    }
    return false;
}

} // namespace zv::movie
