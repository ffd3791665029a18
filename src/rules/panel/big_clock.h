#pragma once

#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

#include "rules/panel/exit_screen.h"

namespace orvex {

// Rows 1 to 4 (indices 0 to 3) by symbol: digits 0 to 9, then the colon.
constexpr int kBigClockColon = 10;
using BigDigitGlyphTable = std::array<std::array<QString, kBigClockColon + 1>, kLcdRows>;

// The large digits, each 4 characters wide and 4 rows high, drawn with the custom characters.
BigDigitGlyphTable BuildBigDigitGlyphs();

// The eight custom characters, eight pixel rows each, five pixels a row with bit 4 the left.
using CustomCharacter = std::array<std::uint8_t, 8>;
const std::array<CustomCharacter, 8>& BigClockCharacters();

// The four LCD rows of the time: hours, colon (blanks at odd seconds), minutes.
LcdScreen BigClockRows(const BigDigitGlyphTable& glyphs, const QTime& time);
// The on-screen copy of the clock: "20:15", or "20 15" when the colon blinks off.
QString BigClockCaption(const QTime& time);

}  // namespace orvex
