#pragma once

#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/app/startup.h"
#include "windows/common/window_on_demand.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/power/shutdown_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex::testing {

// The windows as a test reaches them once start-up has created them. A secondary window is
// built when the test first asks for it, as the program builds it when first needed.
struct Forms {
  LoadedWindows* windows = nullptr;
  frmmain* main = nullptr;

  frmSettings* settings() const { return &windows->settings->Get(); }
  frmext* ext() const { return &windows->ext->Get(); }
  frmFavs* favs() const { return &windows->favs->Get(); }
  frmtasks* tasks() const { return &windows->tasks->Get(); }
  frmInf* inf() const { return &windows->inf->Get(); }
  frmShutdown* shutdown() const { return &windows->shutdown->Get(); }
};

inline Forms FormsOf(LoadedWindows& windows) { return {&windows, windows.main.get()}; }

}  // namespace orvex::testing
