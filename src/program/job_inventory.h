#pragma once

#include <QStringList>
#include <cstdint>

#include "program/folder_watch.h"
#include "rules/scheduling/next_recordings_cache.h"

namespace orvex {

// What the main timer keeps between its readings of the task folder (the job list itself is
// Program::jobList): the folder is listed again only when it reports a change.
struct JobInventory {
  explicit JobInventory(const QString& taskFolder) : watch(taskFolder) {}

  FolderWatch watch;
  // Counts the changes of the job list.
  std::uint64_t revision = 0;
  NextRecordingsCache next;
};

}  // namespace orvex
