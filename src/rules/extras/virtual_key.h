#pragma once

namespace orvex {

// The Windows virtual-key code of a Qt key (Qt::Key), as the key label shows it: 65 for A,
// 112 for F1. Keys of the number pad have codes of their own. 0 for a key without one.
int VirtualKeyCode(int qtKey, bool onKeypad = false);

}  // namespace orvex
