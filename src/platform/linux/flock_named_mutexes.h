#pragma once

#include "platform/named_mutex.h"

namespace orvex::platform {

// A named mutex is an exclusive flock on a lock file named after it in the user's runtime
// folder; the kernel drops the lock when the holder dies.
class FlockNamedMutexes final : public NamedMutexes {
 public:
  explicit FlockNamedMutexes(QString lockFolder);
  NamedMutexResult Create(const QString& name) override;

  static QString DefaultLockFolder();

 private:
  QString lockFolder_;
};

}  // namespace orvex::platform
