#include "windows/power/exit_actions.h"

#include "platform/dialogs.h"
#include "platform/power.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/power/exit_action.h"
#include "rules/power/power_refusal.h"
#include "rules/power/shutdown_countdown.h"
#include "windows/power/wake_up.h"

namespace orvex {

namespace {
// Letter case does not count, and a program named "mvpmedia" counts too.
constexpr QLatin1StringView kMediaMvpProgram{"mvpmedia.exe"};
}  // namespace

void ApplyExitAction(Program& program) {
  const Options& options = program.options;
  ExitActionInput input;
  input.skipOnce = program.SkipExitActionOnce;
  input.scheduled = program.recorder.Scheduled;
  input.modeSched = options.ExitModeSched();
  input.modeNorm = options.ExitModeNorm();
  input.mediaMvpRunning = program.MediaMvpRunning;
  input.mediaServerVeto = options.MediaServerVeto();
  const ExitActionPlan plan = PlanExitAction(input);

  if (plan.clearSkipOnce) program.SkipExitActionOnce = false;
  if (plan.hibernate != HibernateChange::Keep) {
    program.HibernateOnExit = plan.hibernate == HibernateChange::Set;
  }
  // Posted as the system's close message would be: the close runs after the recording's
  // handler has returned, when the recording is marked as finished.
  if (plan.close) emit program.events.CloseRequested();
  if (plan.openCountdown) OpenShutdownCountdown(program, plan.countdownAfterScheduled);
}

bool IsMediaMvpRunning(Program& program) {
  return program.services.processes.IsProgramRunning(kMediaMvpProgram);
}

void OpenShutdownCountdown(Program& program, bool afterScheduled) {
  emit program.events.ShutdownCountdownRequested(afterScheduled);
}

void PowerOffWindows(Program& program, unsigned flags) {
  // Windows wakes the PC for its scheduled jobs by itself; here the alarm is set beforehand.
  SetWakeUpForNextRecording(program);
  platform::Power& power = program.services.power;
  power.EnableShutdownPrivilege();
  QString failure;
  if (power.PowerOff((flags & kEwxForce) != 0, &failure)) return;
  // The countdown window stays open with its Cancel; the notice does not wait, so nothing
  // unattended stops at it.
  const QString line = PowerOffRefusedLine(failure);
  program.log.WriteLog(line);
  ShowPowerRefusal(program, line);
}

void ShowPowerRefusal(Program& program, const QString& text) {
  platform::MessageBoxRequest notice;
  notice.text = text;
  notice.icon = platform::MessageIcon::Warning;
  program.services.dialogs.ShowNotice(nullptr, notice);
}

}  // namespace orvex
