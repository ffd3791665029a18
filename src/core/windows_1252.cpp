/*
 * Converts single characters to and from Windows-1252 with one table, indexed by byte in one
 * direction and searched in the other. Outside 0x80 to 0x9F the code and the byte are the same
 * number.
 */
#include "core/windows_1252.h"

#include <array>

namespace orvex {

namespace {

constexpr std::uint8_t kFirstDifferent = 0x80;
constexpr std::uint8_t kLastDifferent = 0x9F;
constexpr char16_t kUnassigned = 0;

// Bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1; the rest is Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC,      kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,
    kUnassigned, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178};

}  // namespace

std::uint8_t Windows1252Byte(QChar character) {
  const char16_t code = character.unicode();
  if (code < kFirstDifferent || (code > kLastDifferent && code <= 0xFF)) {
    return static_cast<std::uint8_t>(code);
  }
  // The index plus 0x80 is the byte: U+201A stands at index 2 and gives 0x82. U+0081 is in no
  // entry, so it gives '?' although byte 0x81 reads as U+0081.
  for (std::size_t index = 0; index < kHighControls.size(); ++index) {
    if (kHighControls[index] != kUnassigned && kHighControls[index] == code) {
      return static_cast<std::uint8_t>(kFirstDifferent + index);
    }
  }
  return '?';
}

QChar Windows1252Char(std::uint8_t byte) {
  if (byte < kFirstDifferent || byte > kLastDifferent) return QChar(byte);
  const char16_t code = kHighControls[byte - kFirstDifferent];
  return QChar(code == kUnassigned ? char16_t{byte} : code);
}

}  // namespace orvex
