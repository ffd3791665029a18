#pragma once

#include <QStringList>
#include <functional>

#include "platform/wake_alarm.h"

namespace orvex::platform {

// Records what the program asked of the wake alarm; never touches the real-time clock.
class FakeWakeAlarm final : public WakeAlarm {
 public:
  bool Set(const QDateTime& when, QString* failure) override {
    calls << QStringLiteral("set ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return Answer(failure);
  }
  bool Clear(QString* failure) override {
    calls << QStringLiteral("clear");
    return Answer(failure);
  }

  QStringList calls;
  // Non-empty: every call fails with this reason, as when the helper is not installed.
  QString failure;
  // Runs inside each call, to see what else has happened by then.
  std::function<void()> whileCalled;

 private:
  bool Answer(QString* out) {
    if (whileCalled) whileCalled();
    if (failure.isEmpty()) return true;
    *out = failure;
    return false;
  }
};

}  // namespace orvex::platform
