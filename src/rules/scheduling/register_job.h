#pragma once

#include <QString>
#include <optional>

#include "rules/scheduling/add_job.h"

namespace orvex {

namespace platform {
class Processes;
}

// What became of a planned job: made (its info file written and jt's job registered), or
// refused with the message the window shows; nothing of a refused job is left behind.
struct JobRegistration {
  bool made = false;
  QString message;  // empty when made
  // jt registered the job but its scheduler will not wake the PC for it.
  std::optional<QString> wakeNotice;
};

// Writes the planned job's info file and registers the job through jt, waiting for jt's answer.
// Every program that makes tasks goes through here, so a task looks the same wherever it was
// made. The caller keeps anything that lists the task folders from running meanwhile.
JobRegistration RegisterJob(platform::Processes& processes, const MadeJob& job);

}  // namespace orvex
