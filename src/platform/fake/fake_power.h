#pragma once

#include <QStringList>
#include <functional>

#include "platform/power.h"

namespace orvex::platform {

// Records what the program asked of the machine's power; never touches it.
class FakePower final : public Power {
 public:
  void EnableShutdownPrivilege() override { calls << QStringLiteral("privilege"); }
  bool Hibernate() override;
  bool PowerOff(bool forced) override {
    calls << (forced ? QStringLiteral("poweroff forced") : QStringLiteral("poweroff"));
    return powerOffGranted;
  }

  QStringList calls;
  // False: the system refuses to power off.
  bool powerOffGranted = true;
  // Runs inside Hibernate(), as the time the machine spends asleep.
  std::function<void()> whileAsleep;
};

inline bool FakePower::Hibernate() {
  calls << QStringLiteral("hibernate");
  if (whileAsleep) whileAsleep();
  return true;
}

}  // namespace orvex::platform
