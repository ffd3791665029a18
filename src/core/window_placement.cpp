/*
 * Corrects each edge of a saved position on its own, so a good left survives a bad top.
 */
#include "core/window_placement.h"

namespace orvex {

namespace {
constexpr int kFallbackEdge = 500;
constexpr int kScreenMargin = 100;

int HalfRounded(int twips) { return (twips + 1) / 2; }
}  // namespace

WindowPosition CorrectWindowPosition(WindowPosition saved, int screenWidthTwips,
                                     int screenHeightTwips) {
  WindowPosition position = saved;
  if (position.left < 0) position.left = kFallbackEdge;
  if (position.top < 0) position.top = kFallbackEdge;
  // On a screen 15360 wide the limit is 15260: a left of 15260 stays, 15261 becomes 7680.
  if (position.left > screenWidthTwips - kScreenMargin)
    position.left = HalfRounded(screenWidthTwips);
  if (position.top > screenHeightTwips - kScreenMargin)
    position.top = HalfRounded(screenHeightTwips);
  return position;
}

}  // namespace orvex
