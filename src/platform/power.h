#pragma once

namespace orvex::platform {

class Power {
 public:
  virtual ~Power() = default;
  // Windows needs the shutdown privilege in the process token first; here polkit decides.
  virtual void EnableShutdownPrivilege() = 0;
  // Returns after the machine has resumed; false when the request was refused.
  virtual bool Hibernate() = 0;
  // Forced ignores programs that hold off the power-off.
  virtual bool PowerOff(bool forced) = 0;
};

}  // namespace orvex::platform
