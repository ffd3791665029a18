/*
 * Creates the windows over the base fixture's program on the first LoadMain, and drops them before
 * that program goes.
 */
#include "support/windows_fixture.h"

#include <QSignalSpy>

#include "windows/app/main_window.h"

namespace orvex::testing {

WindowsFixture::WindowsFixture() = default;

WindowsFixture::~WindowsFixture() {
  program->app.AppQuitting = true;
  windows = {};
}

void WindowsFixture::LoadMain() {
  if (forms.main == nullptr) {
    LoadWindows(*program, windows);
    forms = FormsOf(windows);
  }
  forms.main->frmmain_Load();
}

bool WindowsFixture::CloseMain() {
  // The spy must be listening before close() for the signal to count.
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);
  forms.main->close();
  return unloaded.count() == 1;
}

}  // namespace orvex::testing
