#pragma once

#include <QComboBox>
#include <QLabel>

#include "core/windows_1252.h"
#include "platform/emulated_front_panel.h"
#include "rules/panel/big_clock.h"
#include "support/recording_setup.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/panel/display_window.h"
#include "windows/panel/front_panel.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex::testing {

// The windows over the emulated panel, with a recording tool of three channels and the settings
// a test adds.
class PanelWindowFixture : public WindowsFixture {
 protected:
  void Start(const QByteArray& moreSettings = {}) {
    const QString tool = MakeToolFolder(temp.filePath(QStringLiteral("tool")));
    WriteFile(
        ProgramFile(QStringLiteral("Orvex Start.ini")),
        RecordingSettings(tool, MadeFolder(temp, QStringLiteral("recordings")), moreSettings));
    LoadMain();
    main = forms.main;
    // Start-up initialises the panel once the windows are loaded; the settings dialog is
    // built after it, as when the user first opens it.
    InitFrontPanel(*program);
    settings = forms.settings();
  }

  // Times the controller as a real one: every busy wait reads the counter, a microsecond apart.
  void TimeTheController() {
    program->app.PerfFrequency = 10'000'000;
    fakes.clock.SetPerfStepPerRead(10);
    fakes.panel.SimulateTiming(&fakes.clock);
  }

  QString Row(int row) const {
    QString text;
    for (const std::uint8_t code : fakes.panel.Row(row)) text += Windows1252Char(code);
    return text;
  }

  std::array<QString, 4> Rows() const { return {Row(0), Row(1), Row(2), Row(3)}; }

  // One poll of tmr100 per call.
  void Poll(int times = 1) {
    for (int poll = 0; poll < times; ++poll) main->tmr100_Timer();
  }

  frmmain* main = nullptr;
  frmSettings* settings = nullptr;
};

}  // namespace orvex::testing
