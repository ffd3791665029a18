#include "program/folder_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace orvex {

namespace {
constexpr int kTriesAfterRefusal = 60;
}  // namespace

FolderWatch::FolderWatch(QString folder) : folder_(QDir::cleanPath(folder)) {}

FolderWatch::~FolderWatch() = default;

bool FolderWatch::TakeChange() {
  if (!watcher_) {
    watcher_ = std::make_unique<QFileSystemWatcher>();
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged,
                     [this] { changed_ = true; });
  }
  // Not watched yet, or the folder went away (which ends its watch): list it now, and from the
  // next time on only after a notice if the watch can be had now.
  if (watcher_->directories().isEmpty()) {
    // A folder that is there but cannot be watched (the system's watches are used up) is
    // tried again only now and then, as each failure is reported on the console.
    if (refusedTries_ > 0) {
      --refusedTries_;
    } else if (QFileInfo(folder_).isDir() && !watcher_->addPath(folder_)) {
      refusedTries_ = kTriesAfterRefusal;
    }
    changed_ = false;
    return true;
  }
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace orvex
