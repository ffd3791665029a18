#pragma once

#include <QDateTime>
#include <QString>

namespace orvex::platform {

// The real-time clock's alarm, which starts the PC from power-off. Only root may set it, so it
// goes through a helper that the administrator installs (scripts/install-wake.sh).
class WakeAlarm {
 public:
  virtual ~WakeAlarm() = default;
  // False when the alarm was not set or cleared; `failure` then says why, in words that follow
  // "No wake-up: " in the journal.
  virtual bool Set(const QDateTime& when, QString* failure) = 0;
  virtual bool Clear(QString* failure) = 0;
};

}  // namespace orvex::platform
