#include "windows/panel/emulated_panel_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/emulated_front_panel.h"
#include "program/program.h"
#include "widgets/emulated_panel_view.h"

namespace orvex {

namespace {
constexpr int kScreenMargin = 40;

// The main window starts near the top left; the panel goes to the bottom right, out of its way.
void PlaceBesideTheMainWindow(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  window.adjustSize();
  const QRect available = screen->availableGeometry();
  window.move(available.right() - window.width() - kScreenMargin,
              available.bottom() - window.height() - kScreenMargin);
}
}  // namespace

std::unique_ptr<EmulatedPanelView> MakeEmulatedPanelWindow(Program& program) {
  auto view = std::make_unique<EmulatedPanelView>(program.services.emulatedPanel);
  EmulatedPanelView* window = view.get();
  PlaceBesideTheMainWindow(*window);
  QObject::connect(&program.events, &ProgramEvents::LcdOptionApplied, window, [&program, window] {
    const bool shown = program.panel.lcd.LcdInUse && program.services.emulatedPanel.Addressed();
    if (shown && !window->isVisible()) {
      window->show();
    } else if (!shown) {
      window->hide();
    }
  });
  return view;
}

}  // namespace orvex
