#pragma once

#include <QString>
#include <memory>

class QFileSystemWatcher;

namespace orvex {

// Tells whether a folder's entries may have changed since it was last listed, from the
// system's change notices. Where no watch is to be had (the folder is missing, the system
// gives no more watches) the answer is always yes, and the watch is tried again each time.
class FolderWatch {
 public:
  explicit FolderWatch(QString folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // True when the folder is to be listed now; then false until a change is reported.
  bool TakeChange();
  // The program changed the folder itself: the next question says yes without waiting for the
  // system's notice.
  void MarkChanged() { changed_ = true; }

 private:
  QString folder_;
  // Made at the first question, when the event loop that carries the notices exists.
  std::unique_ptr<QFileSystemWatcher> watcher_;
  bool changed_ = true;
  // Questions left before a watch the system refused is asked for again.
  int refusedTries_ = 0;
};

}  // namespace orvex
