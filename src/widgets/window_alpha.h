#pragma once

class QWidget;

namespace orvex {

// Makes a window translucent: alpha 0 (invisible) to 255 (opaque). False when the window
// system cannot do it.
bool SetWindowAlpha(QWidget& window, int alpha);

}  // namespace orvex
