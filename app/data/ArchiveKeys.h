#pragma once
// The two byte-scrambler keys of the QBT2009 archive. Every archive the program ships or
// writes depends on these values: changing them makes all existing archives unreadable.

namespace zv::app {

inline constexpr unsigned char KeyA = 0x6B;
inline constexpr unsigned char KeyB = 0xD2;

} // namespace zv::app
