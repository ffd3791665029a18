#include "windows/power/wake_up.h"

#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/wake_alarm.h"
#include "program/program.h"
#include "rules/power/wake_up.h"
#include "rules/scheduling/task_inventory.h"

namespace orvex {

void SetWakeUpForNextRecording(Program& program) {
  // The folder itself, not the main timer's last reading: a task may have been added since.
  const WakeUpPlan plan =
      PlanWakeUp(ReadTaskJobs(program.paths.TaskFolder()), program.services.clock.Now(),
                 IntegerValue(program.options.WakeMargin()));
  platform::WakeAlarm& alarm = program.services.wakeAlarm;
  QString failure;
  if (!plan.wakeAt) {
    // An alarm left from an earlier power-off would start the PC for nothing.
    alarm.Clear(&failure);
    program.log.WriteLog(NoWakeUpLogLine(plan.noWakeUpReason));
    return;
  }
  program.log.WriteLog(alarm.Set(*plan.wakeAt, &failure) ? WakeUpSetLogLine(*plan.wakeAt)
                                                         : NoWakeUpLogLine(failure));
}

}  // namespace orvex
