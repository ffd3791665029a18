#pragma once

class QWidget;

namespace orvex {

// Gives the window's frames the desktop's window-text colour for their captions, where a style
// would draw them in an accent colour of its own. Every window's load does this first.
void UseSystemTextColour(QWidget& window);

}  // namespace orvex
