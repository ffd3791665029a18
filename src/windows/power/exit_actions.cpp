#include "windows/power/exit_actions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>

#include "windows/app/forms.h"
#include "windows/app/main_window.h"
#include "program/program.h"
#include "windows/app/settings_window.h"
#include "platform/processes.h"
#include "rules/power/exit_mode.h"

namespace orvex {

namespace {

// Letter case does not count, and a program named "mvpmedia" counts too.
constexpr QLatin1StringView kMediaMvpProgram{"mvpmedia.exe"};

// Posted as the system's close message would be: the close runs after the recording's
// handler has returned, when the recording is marked as finished.
void PostClose(Forms& forms) {
  QMetaObject::invokeMethod(forms.main, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace

void ApplyExitAction(Program& program, Forms& forms) {
  if (program.SkipExitActionOnce) {
    program.SkipExitActionOnce = false;
    return;
  }
  const bool scheduled = program.recorder.Scheduled;
  const int mode =
      (scheduled ? forms.main->cbExitModeSched : forms.main->cbExitModeNorm)->currentIndex();
  switch (static_cast<ExitMode>(mode)) {
    case ExitMode::NoAction:
      return;
    case ExitMode::CloseProgram:
      program.HibernateOnExit = false;
      PostClose(forms);
      return;
    case ExitMode::SuspendToDisk:
      program.HibernateOnExit =
          !(forms.settings->chkMediaMVPNotSuspend->isChecked() && program.MediaMvpRunning);
      PostClose(forms);
      return;
    case ExitMode::Shutdown:
      // The media server keeps the PC on whatever the veto setting says.
      if (program.MediaMvpRunning) {
        PostClose(forms);
      } else {
        OpenShutdownCountdown(program, forms, scheduled);
      }
      return;
    case ExitMode::ShutdownForced:
      OpenShutdownCountdown(program, forms, scheduled);
      return;
  }
}

bool IsMediaMvpRunning(Program& program) {
  return program.services.processes.IsProgramRunning(kMediaMvpProgram);
}

void OpenShutdownCountdown(Program&, Forms&, bool) {}

}  // namespace orvex
