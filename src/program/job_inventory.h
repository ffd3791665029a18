#pragma once

#include <QPointer>
#include <QStringList>
#include <cstdint>

#include "program/folder_watch.h"
#include "rules/scheduling/next_recordings_cache.h"

namespace orvex {

// The task folder's job list as the main timer last read it. The folder is listed again only
// when it reports a change, or when the shown list was edited from elsewhere.
struct JobInventory {
  explicit JobInventory(const QString& taskFolder) : watch(taskFolder) {}

  FolderWatch watch;
  QStringList jobs;
  // Counts the changes of `jobs`.
  std::uint64_t revision = 0;
  NextRecordingsCache next;
  // The model of the list box that shows the jobs, and whether someone else changed it.
  QPointer<QObject> shownModel;
  bool shownEdited = false;
};

}  // namespace orvex
