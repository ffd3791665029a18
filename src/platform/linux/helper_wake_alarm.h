#pragma once

#include <QStringList>

#include "platform/wake_alarm.h"

namespace orvex::platform {

// Sets the alarm by starting the helper's system unit: "orvex-wake@EPOCH.service" sets it to
// EPOCH (seconds since 1970, UTC), "orvex-wake@clear.service" clears it. A polkit rule lets the
// active local user start exactly these units; nothing asks for a password.
class HelperWakeAlarm final : public WakeAlarm {
 public:
  // `systemctl`: the program to call; empty: systemctl as found on PATH. `failureFolder`: where
  // the helper leaves the reason of a refused request (INSTANCE.failure).
  explicit HelperWakeAlarm(QString systemctl = {},
                           QString failureFolder = QStringLiteral("/run/orvex-wake"));

  bool Set(const QDateTime& when, QString* failure) override;
  bool Clear(QString* failure) override;

  static QString UnitName(const QString& instance);

 private:
  bool StartUnit(const QString& instance, QString* failure);
  QString HelpersReason(const QString& instance, const QDateTime& asked) const;

  QString systemctl_;
  QString failureFolder_;
};

}  // namespace orvex::platform
