/*
 * Sets alpha as a fraction of 255, then reads the opacity back: a full step's difference counts as
 * failure.
 */
#include "widgets/window_alpha.h"

#include <QWidget>

namespace orvex {

namespace {
constexpr double kOpaque = 255.0;
constexpr double kStep = 1.0 / kOpaque;
}  // namespace

bool SetWindowAlpha(QWidget& window, int alpha) {
  const double opacity = static_cast<double>(alpha) / kOpaque;
  window.setWindowOpacity(opacity);
  return qAbs(window.windowOpacity() - opacity) < kStep;
}

}  // namespace orvex
