#pragma once

#include <QSize>
#include <optional>

#include "core/setting_keys.h"

class QWidget;

namespace orvex {

class Settings;

// Windows keeps window geometry in twips, 1440 per inch, so 15 per pixel at 96 DPI.
int TwipsPerPixelX();
int TwipsPerPixelY();
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
// The primary screen in twips.
QSize ScreenSizeTwips();

struct PlacementKeys {
  Key left;
  Key top;
  std::optional<Key> width = std::nullopt;
  std::optional<Key> height = std::nullopt;
};

// Moves the window to its saved place, corrected onto the screen, and gives it the saved size
// where it has one.
void RestoreWindowPlacement(QWidget& window, const Settings& settings, const PlacementKeys& keys);
// Writes the window's edges (and size) in twips as they stand.
void SaveWindowPlacement(const QWidget& window, const Settings& settings,
                         const PlacementKeys& keys);

}  // namespace orvex
