#include <QEvent>
#include <array>
#include <memory>
#include <vector>

#include "program/program.h"
#include "widgets/emulated_panel_view.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/app/startup.h"
#include "windows/common/window_on_demand.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/panel/emulated_panel_window.h"
#include "windows/power/shutdown_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

LoadedWindows::LoadedWindows() = default;
LoadedWindows::~LoadedWindows() = default;
LoadedWindows::LoadedWindows(LoadedWindows&&) noexcept = default;
LoadedWindows& LoadedWindows::operator=(LoadedWindows&&) noexcept = default;

namespace {

using StoredSettings = std::shared_ptr<const Settings>;

// Made with its load run over the settings as they read at its place in the start-up order.
template <class Window, class Load>
std::unique_ptr<WindowOnDemand<Window>> OnDemand(Program& program, StoredSettings stored,
                                                 Load load) {
  return std::make_unique<WindowOnDemand<Window>>([&program, stored, load] {
    auto window = std::make_unique<Window>(program);
    load(*window, *stored);
    return window;
  });
}

// Shows the info panel when the main window is minimized before the panel was ever needed; once
// built, the panel follows the main window itself.
class InfoPanelStandIn final : public QObject {
 public:
  InfoPanelStandIn(Program& program, WindowOnDemand<frmext>& panel, QWidget& main)
      : QObject(panel.context()), program_(program), panel_(panel) {
    main.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (panel_.built() || event->type() != QEvent::WindowStateChange) return false;
    const auto* main = static_cast<QWidget*>(watched);
    if ((main->windowState() & Qt::WindowMinimized) && program_.options.InfoPanel()) {
      panel_.Get().MainWindowStateChanged();
    }
    return false;
  }

 private:
  Program& program_;
  WindowOnDemand<frmext>& panel_;
};

// The settings dialog's answers to the front panel's driver check, in their order: the dialog
// built later shows what they left.
struct DriverChecks {
  std::vector<bool> results;
};

void LoadSettingsDialog(Program& program, const StoredSettings& stored, LoadedWindows& windows) {
  windows.settings = OnDemand<frmSettings>(
      program, stored,
      [](frmSettings& window, const Settings& settings) { window.frmSettings_Load(settings); });
  frmSettings::BindStoredOptions(program.options, *stored);
  WindowOnDemand<frmSettings>& dialog = *windows.settings;
  QObject* standIn = dialog.context();
  auto checks = std::make_shared<DriverChecks>();
  QObject::connect(&program.events, &ProgramEvents::LcdDriverChecked, standIn,
                   [&dialog, checks](bool available) {
                     if (dialog.built()) return;
                     // A check that repeats the last one changes nothing.
                     if (checks->results.empty() || checks->results.back() != available)
                       checks->results.push_back(available);
                   });
  dialog.OnBuilt([checks](frmSettings& window) {
    for (const bool available : checks->results) window.ShowLcdDriver(available);
    checks->results.clear();
  });
  QObject::connect(&program.events, &ProgramEvents::ShowSettingsRequested, standIn, [&dialog] {
    if (!dialog.built()) dialog.Get().ShowRequested();
  });
}

void LoadFavourites(Program& program, const StoredSettings& stored, LoadedWindows& windows) {
  windows.favs = OnDemand<frmFavs>(program, stored, [](frmFavs& window, const Settings& settings) {
    window.frmFavs_Load(settings);
  });
  frmFavs::BindStoredOptions(program.options, *stored);
  WindowOnDemand<frmFavs>& favs = *windows.favs;
  QObject* standIn = favs.context();
  // A rebuild writes the media player's files and the export's, so it runs whether the window
  // was shown or not; a refresh shows the window. The favourites' own keys (F2, F3, F12) come
  // only from the window itself.
  QObject::connect(&program.events, &ProgramEvents::FavouritesRebuildRequested, standIn, [&favs] {
    if (!favs.built()) favs.Get().FillFavList();
  });
  QObject::connect(&program.events, &ProgramEvents::TasksRefreshRequested, standIn, [&favs] {
    if (!favs.built()) favs.Get().RefreshTasks();
  });
}

void LoadTaskLists(Program& program, const StoredSettings& stored, LoadedWindows& windows) {
  windows.tasks = OnDemand<frmtasks>(
      program, stored,
      [](frmtasks& window, const Settings& settings) { window.frmtasks_Load(settings); });
  WindowOnDemand<frmtasks>& tasks = *windows.tasks;
  QObject::connect(&program.events, &ProgramEvents::JobListWindowRequested, tasks.context(),
                   [&tasks] {
                     if (!tasks.built()) tasks.Get().ShowInFront();
                   });
  windows.inf = OnDemand<frmInf>(program, stored, [](frmInf& window, const Settings& settings) {
    window.frmInf_Load(settings);
  });
  WindowOnDemand<frmInf>& inf = *windows.inf;
  QObject::connect(&program.events, &ProgramEvents::InfoListWindowRequested, inf.context(), [&inf] {
    if (!inf.built()) inf.Get().ShowInFront();
  });
}

void MakeCountdown(Program& program, LoadedWindows& windows) {
  windows.shutdown = std::make_unique<WindowOnDemand<frmShutdown>>(
      [&program] { return std::make_unique<frmShutdown>(program); });
  WindowOnDemand<frmShutdown>& countdown = *windows.shutdown;
  QObject::connect(&program.events, &ProgramEvents::ShutdownCountdownRequested, countdown.context(),
                   [&countdown](bool afterScheduled) {
                     if (!countdown.built()) countdown.Get().Open(afterScheduled);
                   });
}

// The main window's close writes every window's keys in the windows' order; one not built yet
// is built for it, so that it writes what it would have held.
void SaveInOrder(Program& program, LoadedWindows& windows) {
  QObject::connect(&program.events, &ProgramEvents::SavingSettings, windows.main.get(), [&windows] {
    windows.settings->Get().SaveSettings();
    windows.ext->Get().SaveSettings();
    windows.favs->Get().SaveSettings();
    windows.tasks->Get().SaveSettings();
  });
  // Then it closes the others in this order, not in the order they were made.
  QObject::connect(&program.events, &ProgramEvents::Unloading, windows.main.get(), [&windows] {
    const std::array<QWidget*, 5> order = {windows.ext->get(), windows.settings->get(),
                                           windows.favs->get(), windows.tasks->get(),
                                           windows.inf->get()};
    for (QWidget* window : order) {
      if (window != nullptr) window->close();
    }
  });
}

}  // namespace

void LoadWindows(Program& program, LoadedWindows& windows) {
  // Every window's load reads the file as it is now, the settings dialog's first; nothing in
  // between writes it.
  const StoredSettings stored = std::make_shared<const Settings>(program.settings.Frozen());
  LoadSettingsDialog(program, stored, windows);
  windows.ext = OnDemand<frmext>(program, stored, [](frmext& window, const Settings& settings) {
    window.frmext_Load(settings);
  });
  LoadFavourites(program, stored, windows);
  LoadTaskLists(program, stored, windows);

  windows.main = std::make_unique<frmmain>(program);
  MakeCountdown(program, windows);
  frmmain& main = *windows.main;
  windows.ext->OnBuilt([&main](frmext& panel) { panel.FollowMainWindow(main); });
  new InfoPanelStandIn(program, *windows.ext, main);
  windows.panelView = MakeEmulatedPanelWindow(program);
  SaveInOrder(program, windows);
}

}  // namespace orvex
