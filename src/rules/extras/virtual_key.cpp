/*
 * Translates Qt key numbers to Windows virtual-key codes, by arithmetic where the codes run in
 * sequence and by table elsewhere. VirtualKeyCode tries the number pad's codes first when asked
 * to, then letters and digits, then function keys, and last the general table. A pad key without
 * an entry of its own falls through to the general steps.
 */
#include "rules/extras/virtual_key.h"

#include <qnamespace.h>

#include <QtGlobal>

namespace orvex {

namespace {

// One row of either table. Several Qt keys may share a code, as Tab and Backtab do, so the tables
// cannot be read backwards to a single key.
struct KeyCode {
  int qtKey;
  int virtualKey;
};

// Keys whose code is not their character. Shifted symbols keep the code of their key on a US
// keyboard, as the Windows codes name keys, not characters.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Select, 0x29},
    {Qt::Key_Printer, 0x2A},
    {Qt::Key_Execute, 0x2B},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_Sleep, 0x5F},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Exclam, 0x31},
    {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_Ampersand, 0x37},
    {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39},
    {Qt::Key_ParenRight, 0x30},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
    {Qt::Key_VolumeMute, 0xAD},
    {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},
    {Qt::Key_MediaNext, 0xB0},
    {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_MediaPlay, 0xB3},
};

// The number pad's own codes: digits from VK_NUMPAD0, then the operators and the decimal key.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},   {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E},  {Qt::Key_Slash, 0x6F},
    {Qt::Key_Enter, 0x0D},    {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
    {Qt::Key_End, 0x23},      {Qt::Key_Down, 0x28},   {Qt::Key_PageDown, 0x22},
    {Qt::Key_Left, 0x25},     {Qt::Key_Clear, 0x0C},  {Qt::Key_Right, 0x27},
    {Qt::Key_Home, 0x24},     {Qt::Key_Up, 0x26},     {Qt::Key_PageUp, 0x21},
};

// Code of the pad's 0; the other digits follow in order, so 7 on the pad is 0x60 + 7 = 0x67.
constexpr int kNumpad0 = 0x60;
// Code of F1; F5 is 0x70 + 4 = 0x74, or 116.
constexpr int kF1 = 0x70;
// Number of function keys with a code in this run, which ends at F24 with 0x70 + 23 = 0x87.
constexpr int kLastFunctionKey = 24;

// Searches from the top and returns the first match. As 0 stands for "not found", no table row may
// use 0 as its code. N is deduced from the array, so tables of different lengths work without
// passing a size.
template <std::size_t N>
int Find(const KeyCode (&table)[N], int qtKey) {
  for (const KeyCode& entry : table) {
    if (entry.qtKey == qtKey) return entry.virtualKey;
  }
  return 0;
}

}  // namespace

int VirtualKeyCode(int qtKey, bool onKeypad) {
  if (onKeypad) {
    // Has to come before the general digit test, which would give 7 on the pad the code 0x37 of
    // the main keyboard's 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kNumpad0 + (qtKey - Qt::Key_0);
    // A miss is not final: Qt::Key_Equal on the pad has no row here and gets 0xBB from the general
    // table.
    if (const int code = Find(kKeypadKeys, qtKey); code != 0) return code;
  }
  // Letters and digits are their own codes, as the Qt keys are their characters.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;
  // The upper bound is exclusive: F24 is Qt::Key_F1 + 23 and passes, while F25 goes on to the
  // table, has no row there and yields 0.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kLastFunctionKey)
    return kF1 + (qtKey - Qt::Key_F1);
  return Find(kKeys, qtKey);
}

}  // namespace orvex
