#pragma once

#include <optional>

#include "scheduling/add_job.h"

namespace orvex {

class Program;
struct Forms;
struct JobRequest;

struct AddJobResult {
  // jt.exe was started; whether it accepted the job is not known.
  bool started = false;
  // The check that refused the request before anything was written or started.
  std::optional<JobFailure> refusal;
};

// Makes one task from the filled request: checks it, writes its info file and registers its
// job through jt.exe. Origin -1 is a task made in the main window, 0 one from the favourites
// list. A failed check shows its message and leaves nothing behind.
AddJobResult AddJob(Program& program, Forms& forms, const JobRequest& request, int origin,
                    bool withAdditionalTime);

}  // namespace orvex
