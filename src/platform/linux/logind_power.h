#pragma once

#include "platform/power.h"

namespace orvex::platform {

// Hibernation and power-off through systemd-logind on the system bus.
class LogindPower final : public Power {
 public:
  void EnableShutdownPrivilege() override {}
  bool Hibernate() override;
  bool PowerOff(bool forced) override;
};

}  // namespace orvex::platform
