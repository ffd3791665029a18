#pragma once

#include "app/forms.h"
#include "app/settings_window.h"

namespace orvex::testing {

// The settings dialog, the catalogue and the recorder are built apart from the main window; a
// test that needs their behaviour checks for them first. The settings dialog's controls come
// with them.
inline bool RecordingPartsBuilt(const Forms& forms) {
  return forms.settings != nullptr && forms.settings->lblRecTool != nullptr;
}

}  // namespace orvex::testing
