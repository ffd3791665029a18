#pragma once

#include <QStringList>

#include "platform/power_requests.h"

namespace orvex::platform {

// Records the holds on sleep instead of taking them; queries come through Send().
class FakePowerRequests final : public PowerRequests {
 public:
  // "hold WHO: WHY" for each hold taken (again), "release" for each end.
  QStringList calls;
  // The reason of the hold in force; empty while none is held.
  QString heldReason;

 protected:
  void Hold(const QString& who, const QString& why) override {
    calls << QStringLiteral("hold %1: %2").arg(who, why);
    heldReason = why;
  }
  void Release() override {
    calls << QStringLiteral("release");
    heldReason.clear();
  }
};

}  // namespace orvex::platform
