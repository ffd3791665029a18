#pragma once

#include "support/forms.h"
#include "support/program_fixture.h"
#include "windows/app/startup.h"

namespace orvex::testing {

// The six windows over a fake program, created as start-up creates them. The main window is
// not loaded yet: a test prepares files and fakes, then calls LoadMain().
class WindowsFixture : public ProgramFixture {
 protected:
  WindowsFixture();
  ~WindowsFixture() override;

  void LoadMain();
  // Closes the main window as its close box does; true when the close was accepted.
  bool CloseMain();

  Forms forms;
  LoadedWindows windows;
};

}  // namespace orvex::testing
