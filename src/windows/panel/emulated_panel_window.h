#pragma once

#include <memory>

namespace orvex {

class EmulatedPanelView;
class Program;

// The emulated front panel's window, shown while the LCD option is on and no parallel port
// answers in its place.
std::unique_ptr<EmulatedPanelView> MakeEmulatedPanelWindow(Program& program);

}  // namespace orvex
