/*
 * Checks the translation of Qt key codes into Windows virtual key codes. The keypad flag matters
 * because Qt uses one code for a digit or sign wherever it is typed, while Windows tells the
 * number pad's keys apart. Keys with no counterpart give 0.
 */
#include "rules/extras/virtual_key.h"

#include <gtest/gtest.h>
#include <qnamespace.h>

namespace orvex {
namespace {

struct KeyCase {
  int qtKey;
  bool keypad;
  int virtualKey;
};

TEST(VirtualKeyCodeTest, QtKeysGiveTheWindowsCodes) {
  // Runs of keys count up from their first code: F1 is 112, so F24 is 112 + 23 = 135, and keypad 7
  // is 96 + 7 = 103. The codes for shifted symbols assume a US layout, where the closing round
  // bracket shares the key of 0.
  const KeyCase cases[] = {
      {Qt::Key_A, false, 65},
      {Qt::Key_Z, false, 90},
      {Qt::Key_0, false, 48},
      {Qt::Key_9, false, 57},
      {Qt::Key_F1, false, 112},
      {Qt::Key_F5, false, 116},
      {Qt::Key_F12, false, 123},
      {Qt::Key_F24, false, 135},
      {Qt::Key_Backspace, false, 8},
      {Qt::Key_Tab, false, 9},
      {Qt::Key_Return, false, 13},
      {Qt::Key_Enter, false, 13},
      {Qt::Key_Shift, false, 16},
      {Qt::Key_Control, false, 17},
      {Qt::Key_Alt, false, 18},
      {Qt::Key_Escape, false, 27},
      {Qt::Key_Space, false, 32},
      {Qt::Key_PageUp, false, 33},
      {Qt::Key_Home, false, 36},
      {Qt::Key_Left, false, 37},
      {Qt::Key_Down, false, 40},
      {Qt::Key_Insert, false, 45},
      {Qt::Key_Delete, false, 46},
      {Qt::Key_Meta, false, 91},
      {Qt::Key_NumLock, false, 144},
      {Qt::Key_Semicolon, false, 186},
      {Qt::Key_Minus, false, 189},
      {Qt::Key_Period, false, 190},
      {Qt::Key_BracketLeft, false, 219},
      {Qt::Key_Apostrophe, false, 222},
      // A shifted symbol keeps the code of its key.
      {Qt::Key_Exclam, false, 49},
      {Qt::Key_Colon, false, 186},
      {Qt::Key_Question, false, 191},
      {Qt::Key_ParenRight, false, 48},
      // The number pad's own codes.
      {Qt::Key_0, true, 96},
      {Qt::Key_7, true, 103},
      {Qt::Key_Asterisk, true, 106},
      {Qt::Key_Plus, true, 107},
      {Qt::Key_Minus, true, 109},
      {Qt::Key_Period, true, 110},
      {Qt::Key_Slash, true, 111},
      {Qt::Key_Enter, true, 13},
      // Letters are letters wherever they are typed.
      {Qt::Key_A, true, 65},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyCode(c.qtKey, c.keypad), c.virtualKey)
        << "Qt key 0x" << std::hex << c.qtKey << (c.keypad ? " on the keypad" : "");
  }
}

// F25 lies just past the last function key that has a code, and Ä is a letter outside A to Z.
TEST(VirtualKeyCodeTest, AKeyWithoutAWindowsCodeGivesZero) {
  EXPECT_EQ(VirtualKeyCode(Qt::Key_unknown), 0);
  EXPECT_EQ(VirtualKeyCode(Qt::Key_F25), 0);
  EXPECT_EQ(VirtualKeyCode(Qt::Key_Adiaeresis), 0);
}

}  // namespace
}  // namespace orvex
