#pragma once

#include "platform/port_io.h"

namespace orvex::platform {

class EmulatedFrontPanel;
class PpdevPort;

// The front panel's port as the program uses it: the parallel port when one answers at the
// address, the emulated panel otherwise.
class PanelPort final : public PortIo {
 public:
  PanelPort(PpdevPort& parallel, EmulatedFrontPanel& emulated);

  bool Available() const override { return true; }
  void WritePort(std::uint32_t address, std::uint8_t value) override;
  std::uint8_t ReadPort(std::uint32_t address) override;
  bool NeedsTransferDelays(std::uint32_t address) const override;

 private:
  PortIo& For(std::uint32_t address) const;

  PpdevPort& parallel_;
  EmulatedFrontPanel& emulated_;
};

}  // namespace orvex::platform
