#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include "platform/power_requests.h"

namespace orvex::platform {

// Holds a systemd-logind sleep inhibitor in block mode while the program's procedure is hooked.
// Without the bus, or when logind refuses, nothing is held and nothing is reported: the program
// runs on as it would without the hook.
class LogindPowerRequests final : public PowerRequests {
 public:
  explicit LogindPowerRequests(QDBusConnection bus = QDBusConnection::systemBus());
  ~LogindPowerRequests() override;

  // Whether logind granted the inhibitor in force.
  bool IsHolding() const { return inhibitor_.isValid(); }

 protected:
  void Hold(const QString& who, const QString& why) override;
  void Release() override;

 private:
  QDBusConnection bus_;
  // logind keeps the inhibitor as long as this descriptor is open.
  QDBusUnixFileDescriptor inhibitor_;
};

}  // namespace orvex::platform
