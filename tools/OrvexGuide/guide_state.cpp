#include "guide_state.h"

#include "task_marks.h"

namespace orvex::guide {

bool GuideState::IsScheduled(ProgrammeRef ref) const {
  return schedule.Contains(ref) && scheduledKeys.contains(ProgrammeTaskKey(schedule, ref));
}

}  // namespace orvex::guide
