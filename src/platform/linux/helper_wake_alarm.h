#pragma once

#include <QStringList>

#include "platform/wake_alarm.h"

namespace orvex::platform {

// Sets the alarm by starting the helper's system unit: "orvex-wake@EPOCH.service" sets it to
// EPOCH (seconds since 1970, UTC), "orvex-wake@clear.service" clears it. A polkit rule lets the
// active local user start exactly these units; nothing asks for a password.
class HelperWakeAlarm final : public WakeAlarm {
 public:
  // `systemctl`: the program to call; empty: systemctl as found on PATH.
  explicit HelperWakeAlarm(QString systemctl = {});

  bool Set(const QDateTime& when, QString* failure) override;
  bool Clear(QString* failure) override;

  static QString UnitName(const QString& instance);

 private:
  bool StartUnit(const QString& instance, QString* failure);

  QString systemctl_;
};

}  // namespace orvex::platform
