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
template <class Window>
class WindowOnDemand;

// The windows, owned for the run. The main window is made at start; the secondary windows
// and the countdown when something first needs them (shown, asked to work, or asked for their
// settings at exit). Until then each one's load step has read its settings at its place in the
// start-up order, and the options view gives what its controls would show.
struct LoadedWindows {
  LoadedWindows();
  ~LoadedWindows();
  LoadedWindows(LoadedWindows&&) noexcept;
  LoadedWindows& operator=(LoadedWindows&&) noexcept;

  std::unique_ptr<WindowOnDemand<frmSettings>> settings;
  std::unique_ptr<WindowOnDemand<frmext>> ext;
  std::unique_ptr<WindowOnDemand<frmFavs>> favs;
  std::unique_ptr<WindowOnDemand<frmtasks>> tasks;
  std::unique_ptr<WindowOnDemand<frmInf>> inf;
  std::unique_ptr<frmmain> main;
  // Loaded only when an exit action asks for the countdown.
  std::unique_ptr<WindowOnDemand<frmShutdown>> shutdown;
  // Built when it is first shown.
  std::unique_ptr<WindowOnDemand<EmulatedPanelView>> panelView;
};

// Runs the load steps of the secondary windows in their order, then creates the main window,
// which the caller loads.
void LoadWindows(Program& program, LoadedWindows& windows);

// The whole run: start-up, the event loop until the main window has closed, and the exit.
// Returns the process's exit code.
int RunProgram(Program& program, const QStringList& arguments);

}  // namespace orvex
