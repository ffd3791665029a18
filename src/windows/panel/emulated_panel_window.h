#pragma once

#include <memory>

namespace orvex {

class EmulatedPanelView;
class Program;
template <class Window>
class WindowOnDemand;

// The emulated front panel's window, shown while the LCD option is on and no parallel port
// answers in its place. It is built the first time it is shown: it draws from the emulated
// panel's registers, so a late build shows what an early one would.
std::unique_ptr<WindowOnDemand<EmulatedPanelView>> MakeEmulatedPanelWindow(Program& program);

}  // namespace orvex
