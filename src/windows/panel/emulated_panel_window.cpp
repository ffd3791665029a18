/*
 * Makes the holder of the emulated front panel's window and shows or hides that window each time
 * the LCD option is applied. The view is built, and placed at the lower right, the first time it
 * is needed.
 */
#include "windows/panel/emulated_panel_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/emulated_front_panel.h"
#include "program/program.h"
#include "widgets/emulated_panel_view.h"
#include "windows/common/window_on_demand.h"

namespace orvex {

namespace {
constexpr int kScreenMargin = 40;

// The main window starts near the top left; the panel goes to the bottom right, out of its way.
void PlaceBesideTheMainWindow(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The size must be settled first, as the position is reckoned from it: with a right edge of 1919
  // and a width of 400, left becomes 1479.
  window.adjustSize();
  const QRect available = screen->availableGeometry();
  window.move(available.right() - window.width() - kScreenMargin,
              available.bottom() - window.height() - kScreenMargin);
}
}  // namespace

std::unique_ptr<WindowOnDemand<EmulatedPanelView>> MakeEmulatedPanelWindow(Program& program) {
  auto panel = std::make_unique<WindowOnDemand<EmulatedPanelView>>([&program] {
    auto view = std::make_unique<EmulatedPanelView>(program.services.emulatedPanel);
    PlaceBesideTheMainWindow(*view);
    return view;
  });
  // Refers to the held object, not to the local pointer, which is moved out on return.
  WindowOnDemand<EmulatedPanelView>& window = *panel;
  QObject::connect(
      &program.events, &ProgramEvents::LcdOptionApplied, window.context(), [&program, &window] {
        const bool shown = program.panel.lcd.LcdInUse && program.services.emulatedPanel.Addressed();
        if (shown && !window.Get().isVisible()) {
          window.Get().show();
        } else if (!shown && window.built()) {
          // Asking built() first keeps a mere hide from creating the window.
          window.get()->hide();
        }
      });
  return panel;
}

}  // namespace orvex
