#pragma once

#include <QSet>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "rules/scheduling/missed_recordings.h"

namespace orvex {

class Program;
class frmMissed;

// Tasks whose time passed while the PC was off: each is logged once a run, and offered once a
// run for removal in the notice, which a scheduled start never shows, so that it reaches its
// exit action unattended.
class MissedRecordings {
 public:
  // The notice belongs to the owner window.
  MissedRecordings(Program& program, QWidget* owner);

  // Looks at the job list when it has changed since the last look; the first call
  // always looks. Whether it looked.
  bool CheckJobList();
  frmMissed* notice() const { return notice_; }

 private:
  void Remove(const QList<MissedRecording>& tasks);

  Program& program_;
  frmMissed* notice_;
  // The job list's revision looked at last.
  std::optional<std::uint64_t> lookedAt_;
  QSet<QString> logged_;
  QSet<QString> offered_;
};

}  // namespace orvex
