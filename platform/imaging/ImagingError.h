#pragma once

#include <stdexcept>

namespace zv::imaging {

// Every failure of the imaging kit: bad arguments, a missing picture, sizes out of bounds.
class ImagingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zv::imaging
