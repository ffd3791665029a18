#pragma once

#include "windows/app/startup.h"

namespace orvex::testing {

// The six windows as a test reaches them, filled in once start-up has created them.
struct Forms {
  frmSettings* settings = nullptr;
  frmext* ext = nullptr;
  frmFavs* favs = nullptr;
  frmtasks* tasks = nullptr;
  frmInf* inf = nullptr;
  frmmain* main = nullptr;
  frmShutdown* shutdown = nullptr;
};

inline Forms FormsOf(const LoadedWindows& windows) {
  return {windows.settings.get(), windows.ext.get(), windows.favs.get(),
          windows.tasks.get(),    windows.inf.get(), windows.main.get(),
          windows.shutdown.get()};
}

}  // namespace orvex::testing
