#pragma once

#include "platform/window_messages.h"

namespace orvex::platform {

// Without a window system that registers messages, ids are derived from the name, so every
// process gets the same id for the same name, as Windows gives it.
class HashedWindowMessages final : public WindowMessages {
 public:
  std::uint32_t Register(const QString& name) override;
};

}  // namespace orvex::platform
