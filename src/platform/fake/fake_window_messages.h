/*
 * Answers every registration with one fixed nonzero id, or zero while fail is set.
 */
#pragma once

#include "platform/window_messages.h"

namespace orvex::platform {

class FakeWindowMessages final : public WindowMessages {
 public:
  std::uint32_t Register(const QString&) override { return fail ? 0 : 0xC1A0; }
  bool fail = false;
};

}  // namespace orvex::platform
