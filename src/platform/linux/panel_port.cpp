/*
 * Sends each port access to the parallel port or the emulated panel, choosing anew on every call.
 */
#include "platform/linux/panel_port.h"

#include "platform/emulated_front_panel.h"
#include "platform/linux/ppdev_port.h"

namespace orvex::platform {

PanelPort::PanelPort(PpdevPort& parallel, EmulatedFrontPanel& emulated)
    : parallel_(parallel), emulated_(emulated) {}

PortIo& PanelPort::For(std::uint32_t address) const {
  // Answers() may open and claim the device, so even a question about transfer delays can do that.
  if (parallel_.Answers(address)) return parallel_;
  return emulated_;
}

void PanelPort::WritePort(std::uint32_t address, std::uint8_t value) {
  For(address).WritePort(address, value);
}

std::uint8_t PanelPort::ReadPort(std::uint32_t address) { return For(address).ReadPort(address); }

bool PanelPort::NeedsTransferDelays(std::uint32_t address) const {
  return For(address).NeedsTransferDelays(address);
}

}  // namespace orvex::platform
