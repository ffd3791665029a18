#pragma once

#include <QStringList>
#include <memory>

namespace orvex {

class EmulatedPanelView;
class Program;
class frmFavs;
class frmInf;
class frmSettings;
class frmShutdown;
class frmext;
class frmmain;
class frmtasks;

// The windows, owned for the run.
struct LoadedWindows {
  LoadedWindows();
  ~LoadedWindows();
  LoadedWindows(LoadedWindows&&) noexcept;
  LoadedWindows& operator=(LoadedWindows&&) noexcept;

  std::unique_ptr<frmSettings> settings;
  std::unique_ptr<frmext> ext;
  std::unique_ptr<frmFavs> favs;
  std::unique_ptr<frmtasks> tasks;
  std::unique_ptr<frmInf> inf;
  std::unique_ptr<frmmain> main;
  // Loaded only when an exit action asks for the countdown.
  std::unique_ptr<frmShutdown> shutdown;
  std::unique_ptr<EmulatedPanelView> panelView;
};

// Creates the six windows in their order, running the Load handlers of all but the main
// window, which is created last and loaded by the caller; then the countdown window, which an
// exit action loads.
void LoadWindows(Program& program, LoadedWindows& windows);

// The whole run: start-up, the event loop until the main window has closed, and the exit.
// Returns the process's exit code.
int RunProgram(Program& program, const QStringList& arguments);

}  // namespace orvex
