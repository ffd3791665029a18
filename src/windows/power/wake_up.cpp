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
  program.power.WakeUpAt.reset();
  if (!plan.wakeAt) {
    // An alarm left from an earlier power-off would start the PC for nothing.
    alarm.Clear(&failure);
    program.log.WriteLog(NoWakeUpLogLine(plan.noWakeUpReason));
    return;
  }
  if (!alarm.Set(*plan.wakeAt, &failure)) {
    program.log.WriteLog(NoWakeUpLogLine(failure));
    return;
  }
  program.power.WakeUpAt = plan.wakeAt;
  program.log.WriteLog(WakeUpSetLogLine(*plan.wakeAt));
}

}  // namespace orvex
