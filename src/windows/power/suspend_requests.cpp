/*
 * Answers the system's suspend queries for the main window and keeps a hold on sleep whose reason
 * follows the recorder. The reason is worked out when the hook is installed, so a recording that
 * begins or ends later has to be reported through RecordingStateChanged for it to stay true.
 */
#include "windows/power/suspend_requests.h"

#include <QWidget>

#include "platform/dialogs.h"
#include "program/program.h"
#include "rules/power/suspend_query.h"

namespace orvex {

namespace {
// The holder's name in the system's list of inhibitors.
const QString kHolder = QStringLiteral("Orvex Start");
}  // namespace

std::intptr_t MainWindowProc(Program& program, QWidget* mainWindow,
                             const platform::WindowProc& saved, std::uint32_t message,
                             std::uintptr_t wParam) {
  const SuspendQueryAnswer answer = AnswerSuspendQuery(
      message, wParam, program.options.MediaServerVeto(), program.power.MediaMvpRunning);
  if (!answer.isSuspendQuery) return saved ? saved(message, wParam) : 0;
  // Each query overwrites the flag, so the latest answer counts. It is stored before the box,
  // which returns only once it is answered.
  program.power.SuspendPending = answer.suspendPending;
  // Modal: the system waits for the answer meanwhile.
  if (answer.message) program.services.dialogs.MessageBox(mainWindow, *answer.message);
  return answer.result;
}

platform::WindowProc HookPowerRequests(Program& program, platform::WindowProc proc) {
  return program.services.powerRequests.Hook(
      std::move(proc), kHolder, SleepInhibitReason(program.recording.recorder.Recording));
}

void UnhookPowerRequests(Program& program, platform::WindowProc saved) {
  program.services.powerRequests.Unhook(std::move(saved));
}

void RecordingStateChanged(Program& program) {
  program.services.powerRequests.SetReason(
      SleepInhibitReason(program.recording.recorder.Recording));
}

}  // namespace orvex
