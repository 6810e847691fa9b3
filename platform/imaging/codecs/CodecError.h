#pragma once

#include <stdexcept>

namespace zv::imaging {

// Raised by every codec on unreadable, truncated, hostile or oversized input and on failed saves.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zv::imaging
