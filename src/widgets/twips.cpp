#include "widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/settings.h"
#include "core/window_placement.h"
#include "widgets/on_screen.h"

namespace orvex {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

double Dpi(bool horizontal) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kFallbackDpi;
  const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0 ? dpi : kFallbackDpi;
}

int Rounded(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

int TwipsPerPixelX() { return Rounded(kTwipsPerInch / Dpi(true)); }
int TwipsPerPixelY() { return Rounded(kTwipsPerInch / Dpi(false)); }
int PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
int PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }
int TwipsToPixelsX(int twips) { return Rounded(static_cast<double>(twips) / TwipsPerPixelX()); }
int TwipsToPixelsY(int twips) { return Rounded(static_cast<double>(twips) / TwipsPerPixelY()); }

QSize ScreenSizeTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize pixels = screen != nullptr ? screen->size() : QSize(1024, 768);
  return {PixelsToTwipsX(pixels.width()), PixelsToTwipsY(pixels.height())};
}

void RestoreWindowPlacement(QWidget& window, const Settings& settings, const PlacementKeys& keys) {
  const QSize screen = ScreenSizeTwips();
  const WindowPosition position = CorrectWindowPosition(
      {settings.ReadInt(keys.left), settings.ReadInt(keys.top)}, screen.width(), screen.height());
  window.move(TwipsToPixelsX(position.left), TwipsToPixelsY(position.top));
  if (keys.width && keys.height) {
    window.resize(TwipsToPixelsX(settings.ReadInt(*keys.width)),
                  TwipsToPixelsY(settings.ReadInt(*keys.height)));
  }
}

namespace {

// Twips do not map one to one onto pixels (500 twips are 33 pixels, which are 495 twips). An
// edge that has not moved since it was restored keeps its stored twips, so a window that nobody
// moved does not creep by a few twips at every run.
void SaveEdge(const Settings& settings, Key key, int pixels, int (*toPixels)(int),
              int (*toTwips)(int)) {
  const int stored = settings.ReadInt(key);
  settings.Write(key, toPixels(stored) == pixels ? stored : toTwips(pixels));
}

}  // namespace

void SaveWindowPlacement(const QWidget& window, const Settings& settings,
                         const PlacementKeys& keys) {
  // Moved onto a smaller screen than the one it was stored on, and not moved since: the stored
  // place is still the user's, for the next time the larger screen is there.
  if (StillWhereFitted(window)) {
    settings.Write(keys.left, settings.ReadInt(keys.left));
    settings.Write(keys.top, settings.ReadInt(keys.top));
  } else {
    SaveEdge(settings, keys.left, window.x(), TwipsToPixelsX, PixelsToTwipsX);
    SaveEdge(settings, keys.top, window.y(), TwipsToPixelsY, PixelsToTwipsY);
  }
  if (keys.width && keys.height) {
    SaveEdge(settings, *keys.width, window.width(), TwipsToPixelsX, PixelsToTwipsX);
    SaveEdge(settings, *keys.height, window.height(), TwipsToPixelsY, PixelsToTwipsY);
  }
}

}  // namespace orvex
