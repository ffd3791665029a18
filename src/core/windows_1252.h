#pragma once

#include <QChar>
#include <cstdint>

namespace orvex {

// The byte of a character in the Windows-1252 code page, "?" for a character it lacks. The
// front panel's LCD takes its characters in this code page.
std::uint8_t Windows1252Byte(QChar character);
// The character of a Windows-1252 byte; the five unassigned bytes read as themselves.
QChar Windows1252Char(std::uint8_t byte);

}  // namespace orvex
