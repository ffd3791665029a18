#pragma once

#include <QDBusConnection>

#include "platform/power.h"

namespace orvex::platform {

// Hibernation and power-off through systemd-logind on the system bus.
class LogindPower final : public Power {
 public:
  explicit LogindPower(QDBusConnection bus = QDBusConnection::systemBus()) : bus_(std::move(bus)) {}

  void EnableShutdownPrivilege() override {}
  bool Hibernate(QString* failure) override;
  bool PowerOff(bool forced, QString* failure) override;

 private:
  QDBusConnection bus_;
};

}  // namespace orvex::platform
