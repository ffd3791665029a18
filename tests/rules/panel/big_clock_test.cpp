/*
 * Checks the large clock that fills a four-row display. Digits and colon are drawn from
 * four-character pieces, one piece per row, whose codes refer to eight self-defined character
 * shapes or to a blank. The tests pin samples of the piece table, then some shapes, and finally
 * whole rows put together from the table for a given time.
 */
#include "rules/panel/big_clock.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Builds the string from numbers because the codes include 0, which is an ordinary character here
// and not an end mark.
QString Codes(std::initializer_list<int> codes) {
  QString text;
  for (const int code : codes) text += QChar(code);
  return text;
}

TEST(BigDigitGlyphs, HoldTheTableForEveryRowAndSymbol) {
  const BigDigitGlyphTable glyphs = BuildBigDigitGlyphs();
  // The first index is the display row and the second the symbol, so this is the top row of the
  // digit 0.
  EXPECT_EQ(glyphs[0][0], Codes({0x00, 0x04, 0x04, 0x01}));
  EXPECT_EQ(glyphs[3][1], Codes({0x20, 0x05, 0x06, 0x05}));
  EXPECT_EQ(glyphs[3][2], Codes({0x00, 0x07, 0x05, 0x05}));
  EXPECT_EQ(glyphs[2][9], Codes({0x03, 0x04, 0x02, 0x06}));
  EXPECT_EQ(glyphs[1][kBigClockColon], Codes({0x20, 0x03, 0x02, 0x20}));
  for (const auto& row : glyphs) {
    for (const QString& glyph : row) EXPECT_EQ(glyph.size(), 4);
  }
}

TEST(BigClockCharacters, AreTheEightShapes) {
  const auto& characters = BigClockCharacters();
  // Each value is one pixel line from top to bottom with five pixels in its low bits: 0x1F is a
  // full line, 0x01 a single pixel.
  EXPECT_EQ(characters[0], (CustomCharacter{0x00, 0x00, 0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F}));
  EXPECT_EQ(characters[6], (CustomCharacter{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}));
  EXPECT_EQ(characters[7], (CustomCharacter{0x1F, 0x1E, 0x1C, 0x18, 0x1F, 0x1F, 0x1F, 0x1F}));
}

TEST(BigClockRows, ColonBlinksWithTheSeconds) {
  const BigDigitGlyphTable glyphs = BuildBigDigitGlyphs();
  const LcdScreen odd = BigClockRows(glyphs, QTime(9, 5, 7));
  const LcdScreen even = BigClockRows(glyphs, QTime(9, 5, 8));
  for (int row = 0; row < kLcdRows; ++row) {
    // Four digits and the colon take five pieces of four characters, exactly the 20 columns. On an
    // odd second four blanks replace the colon, so the digits after it do not move.
    EXPECT_EQ(odd[row], glyphs[row][0] + glyphs[row][9] + QStringLiteral("    ") + glyphs[row][0] +
                            glyphs[row][5]);
    EXPECT_EQ(even[row], glyphs[row][0] + glyphs[row][9] + glyphs[row][kBigClockColon] +
                             glyphs[row][0] + glyphs[row][5]);
    EXPECT_EQ(odd[row].size(), 20);
  }
  EXPECT_EQ(BigClockCaption(QTime(9, 5, 7)), QStringLiteral("09 05"));
  EXPECT_EQ(BigClockCaption(QTime(9, 5, 8)), QStringLiteral("09:05"));
  EXPECT_EQ(BigClockCaption(QTime(20, 15, 0)), QStringLiteral("20:15"));
}

}  // namespace
}  // namespace orvex
