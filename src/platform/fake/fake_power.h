#pragma once

#include <QStringList>
#include <functional>

#include "platform/power.h"

namespace orvex::platform {

// Records what the program asked of the machine's power; never touches it.
class FakePower final : public Power {
 public:
  void EnableShutdownPrivilege() override { calls << QStringLiteral("privilege"); }
  bool Hibernate(QString* failure) override;
  bool PowerOff(bool forced, QString* failure) override {
    calls << (forced ? QStringLiteral("poweroff forced") : QStringLiteral("poweroff"));
    return Answer(failure);
  }

  QStringList calls;
  // Non-empty: the system refuses every power-off and hibernation with this reason.
  QString refusal;
  // Runs inside Hibernate(), as the time the machine spends asleep.
  std::function<void()> whileAsleep;

 private:
  bool Answer(QString* failure) const {
    if (refusal.isEmpty()) return true;
    *failure = refusal;
    return false;
  }
};

inline bool FakePower::Hibernate(QString* failure) {
  calls << QStringLiteral("hibernate");
  if (!refusal.isEmpty()) return Answer(failure);
  if (whileAsleep) whileAsleep();
  return true;
}

}  // namespace orvex::platform
