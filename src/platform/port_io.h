#pragma once

#include <cstdint>

namespace orvex::platform {

// Byte access to the I/O ports of the front panel's parallel port.
class PortIo {
 public:
  virtual ~PortIo() = default;
  // Whether ports can be reached at all; every other call does nothing useful when false.
  virtual bool Available() const = 0;
  virtual void WritePort(std::uint32_t address, std::uint8_t value) = 0;
  virtual std::uint8_t ReadPort(std::uint32_t address) = 0;
  // Whether the display behind the port needs the controller's execution delays between
  // transfers; an emulated controller is never busy.
  virtual bool NeedsTransferDelays(std::uint32_t address) const = 0;
};

}  // namespace orvex::platform
