#pragma once

#include <array>
#include <cstdint>

namespace orvex {

// A 5x7 dot font for the printable ASCII characters 0x20 to 0x7E, as a character LCD's ROM shows
// them: eight pixel rows from the top, five pixels a row with bit 4 the left one.
constexpr std::uint8_t kFirstDotFontCode = 0x20;
constexpr std::uint8_t kLastDotFontCode = 0x7E;
extern const std::array<std::array<std::uint8_t, 8>, kLastDotFontCode - kFirstDotFontCode + 1>
    kDotFont;

}  // namespace orvex
