#include "windows/power/exit_actions.h"

#include <QMetaObject>

#include "platform/processes.h"
#include "program/program.h"
#include "rules/power/exit_mode.h"

namespace orvex {

namespace {

constexpr QLatin1StringView kMediaMvpProgram{"mvpmedia.exe"};
constexpr QLatin1StringView kMediaMvpProgramBare{"mvpmedia"};

// Posted as the system's close message would be: the close runs after the recording's
// handler has returned, when the recording is marked as finished.
void PostClose(Program& program) { emit program.events.CloseRequested(); }

}  // namespace

void ApplyExitAction(Program& program) {
  if (program.SkipExitActionOnce) {
    program.SkipExitActionOnce = false;
    return;
  }
  const bool scheduled = program.recorder.Scheduled;
  const int mode = scheduled ? program.options.ExitModeSched() : program.options.ExitModeNorm();
  switch (static_cast<ExitMode>(mode)) {
    case ExitMode::NoAction:
      return;
    case ExitMode::CloseProgram:
      program.HibernateOnExit = false;
      PostClose(program);
      return;
    case ExitMode::SuspendToDisk:
      program.HibernateOnExit = !(program.options.MediaServerVeto() && program.MediaMvpRunning);
      PostClose(program);
      return;
    case ExitMode::Shutdown:
      // The media server keeps the PC on whatever the veto setting says.
      if (program.MediaMvpRunning) {
        PostClose(program);
      } else {
        OpenShutdownCountdown(program, scheduled);
      }
      return;
    case ExitMode::ShutdownForced:
      OpenShutdownCountdown(program, scheduled);
      return;
  }
}

bool IsMediaMvpRunning(Program& program) {
  for (const QString& name : program.services.processes.RunningProgramNames()) {
    const QString lower = name.toLower();
    if (lower == kMediaMvpProgram || lower == kMediaMvpProgramBare) return true;
  }
  return false;
}

void OpenShutdownCountdown(Program&, bool) {}

}  // namespace orvex
