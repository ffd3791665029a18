#pragma once

#include <cstdint>

#include "platform/port_io.h"

namespace orvex::testing {

// The front panel's registers at the default base address 0x378.
inline constexpr std::uint32_t kPanelData = 0x378;
inline constexpr std::uint32_t kPanelStatus = 0x379;
inline constexpr std::uint32_t kPanelControl = 0x37A;

// One HD44780 transfer as the driver writes it: the byte, then the control register with the
// enable line low and high, register select 0 for a command and 1 for a character.
inline void SendCommand(platform::PortIo& port, std::uint8_t command) {
  port.WritePort(kPanelData, command);
  port.WritePort(kPanelControl, 0x0A);
  port.WritePort(kPanelControl, 0x0B);
}

inline void SendCharacter(platform::PortIo& port, std::uint8_t code) {
  port.WritePort(kPanelControl, 0x0E);
  port.WritePort(kPanelData, code);
  port.WritePort(kPanelControl, 0x0F);
}

}  // namespace orvex::testing
