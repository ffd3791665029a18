#pragma once

namespace orvex {

// A saved window position in twips, brought back onto the screen.
struct WindowPosition {
  int left = 0;
  int top = 0;
};

// Negative edges become 500; an edge beyond the screen less 100 becomes the screen's middle.
WindowPosition CorrectWindowPosition(WindowPosition saved, int screenWidthTwips,
                                     int screenHeightTwips);

}  // namespace orvex
