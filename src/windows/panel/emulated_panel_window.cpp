#include "windows/panel/emulated_panel_window.h"

#include "platform/emulated_front_panel.h"
#include "program/program.h"
#include "widgets/emulated_panel_view.h"

namespace orvex {

std::unique_ptr<EmulatedPanelView> MakeEmulatedPanelWindow(Program& program) {
  auto view = std::make_unique<EmulatedPanelView>(program.services.emulatedPanel);
  EmulatedPanelView* window = view.get();
  QObject::connect(&program.events, &ProgramEvents::LcdOptionApplied, window, [&program, window] {
    const bool shown = program.lcd.LcdInUse && program.services.emulatedPanel.Addressed();
    if (shown && !window->isVisible()) {
      window->show();
    } else if (!shown) {
      window->hide();
    }
  });
  return view;
}

}  // namespace orvex
