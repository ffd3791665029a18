/*
 * Turns the facts about an ended recording into a plan of flags and carries out nothing itself;
 * the caller acts on the plan.
 */
#include "rules/power/exit_action.h"

#include "rules/power/exit_mode.h"

namespace orvex {

ExitActionPlan PlanExitAction(const ExitActionInput& input) {
  ExitActionPlan plan;
  if (input.skipOnce) {
    // The other fields keep their defaults, so neither mode is looked at, and the caller is told
    // to drop the flag so that it covers one ending only.
    plan.clearSkipOnce = true;
    return plan;
  }
  const int mode = input.scheduled ? input.modeSched : input.modeNorm;
  switch (mode) {
    case static_cast<int>(ExitMode::CloseProgram):
      plan.hibernate = HibernateChange::Clear;
      plan.close = true;
      break;
    case static_cast<int>(ExitMode::SuspendToDisk):
      // Only the veto and a running MediaMVP together clear the hibernation; the program closes
      // either way.
      plan.hibernate = input.mediaServerVeto && input.mediaMvpRunning ? HibernateChange::Clear
                                                                      : HibernateChange::Set;
      plan.close = true;
      break;
    case static_cast<int>(ExitMode::Shutdown):
      // The media server keeps the PC on whatever the veto setting says.
      if (input.mediaMvpRunning) {
        plan.close = true;
      } else {
        plan.openCountdown = true;
      }
      break;
    case static_cast<int>(ExitMode::ShutdownForced):
      plan.openCountdown = true;
      break;
    default:
      // No Action, and a value no entry has.
      break;
  }
  plan.countdownAfterScheduled = plan.openCountdown && input.scheduled;
  return plan;
}

}  // namespace orvex
