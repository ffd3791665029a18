#pragma once

#include <QString>

namespace orvex::platform {

class Power {
 public:
  virtual ~Power() = default;
  // Windows needs the shutdown privilege in the process token first; here polkit decides.
  virtual void EnableShutdownPrivilege() = 0;
  // Returns after the machine has resumed. False when the request was refused; `failure` then
  // holds the system's reason.
  virtual bool Hibernate(QString* failure) = 0;
  // Forced ignores programs that hold off the power-off.
  virtual bool PowerOff(bool forced, QString* failure) = 0;
};

}  // namespace orvex::platform
