#pragma once

#include <QString>
#include <memory>

namespace orvex::platform {

// Held while the handle lives; released when it is destroyed or the process dies.
class NamedMutex {
 public:
  virtual ~NamedMutex() = default;
};

struct NamedMutexResult {
  // Null when the mutex could not be made at all.
  std::unique_ptr<NamedMutex> handle;
  // Another holder had it already; the handle then owns nothing and is only to be closed.
  bool alreadyExisted = false;
};

class NamedMutexes {
 public:
  virtual ~NamedMutexes() = default;
  // Creates the mutex owned by the caller, as CreateMutex with initial ownership does.
  virtual NamedMutexResult Create(const QString& name) = 0;
};

}  // namespace orvex::platform
