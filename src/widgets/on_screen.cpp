/*
 * Keeps a window's frame inside its screen's available area. An event filter owned by the window
 * calls Fit when the window is shown, moved soon after, or resized while visible. Fit moves it and
 * stores the resulting position as a property, which StillWhereFitted later compares with the
 * current one.
 */
#include "widgets/on_screen.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace orvex {

namespace {

constexpr char kFittedAt[] = "orvexFittedAt";
// The window system places a window and adds its frame within moments of the show; a move
// after that is the user's. A window that grows (its layout settles, a list fills) is kept on
// the screen at any time.
constexpr int kPlacingMs = 2000;

// The area's start is applied last, so it wins when both limits cannot hold: in an area from 0 to
// 1920, start 1800 with length 400 becomes 1520, while length 2000 gives a limit of -80 and so 0.
int FitAxis(int start, int length, int areaStart, int areaLength) {
  const int last = areaStart + areaLength - length;
  return std::max(areaStart, std::min(start, last));
}

QRect AvailableArea(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  // A centre that lies on no screen falls back to the window's own screen, then to the primary
  // one.
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void Fit(QWidget& window) {
  const QRect available = AvailableArea(window);
  if (available.isEmpty()) return;
  const QRect frame = window.frameGeometry();
  const QPoint fitted = FitOntoScreen(frame, available);
  if (fitted == frame.topLeft()) return;
  // The move can bring a Move event back here through the filter; the frame then already fits, and
  // the nested call returns above.
  window.move(window.pos() + (fitted - frame.topLeft()));
  window.setProperty(kFittedAt, window.pos());
}

class OnScreenKeeper final : public QObject {
 public:
  explicit OnScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        shown_.start();
        Fit(window_);
        break;
      case QEvent::Move:
        if (shown_.isValid() && shown_.elapsed() < kPlacingMs) Fit(window_);
        break;
      case QEvent::Resize:
        if (window_.isVisible()) Fit(window_);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& window_;
  QElapsedTimer shown_;
};

}  // namespace

QPoint FitOntoScreen(const QRect& frame, const QRect& available) {
  return {FitAxis(frame.x(), frame.width(), available.x(), available.width()),
          FitAxis(frame.y(), frame.height(), available.y(), available.height())};
}

// The window is the keeper's parent and deletes it, so nothing needs to hold the pointer.
void KeepOnScreen(QWidget& window) { new OnScreenKeeper(window); }

bool StillWhereFitted(const QWidget& window) {
  const QVariant fitted = window.property(kFittedAt);
  return fitted.isValid() && fitted.toPoint() == window.pos();
}

}  // namespace orvex
