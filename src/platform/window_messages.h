#pragma once

#include <QString>
#include <cstdint>

namespace orvex::platform {

// Registered window messages: a stable id from 0xC000 to 0xFFFF for each name, 0 on failure.
class WindowMessages {
 public:
  virtual ~WindowMessages() = default;
  virtual std::uint32_t Register(const QString& name) = 0;
};

}  // namespace orvex::platform
