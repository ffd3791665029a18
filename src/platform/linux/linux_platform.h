/*
 * Holds the services by their interfaces and hands them out together through one Services value.
 */
#pragma once

#include <memory>

#include "platform/services.h"

namespace orvex::platform {

// A forward declaration is enough for the unique_ptr member as long as constructor and destructor
// are defined where the type is complete.
class PpdevPort;

// Owns the real services. The dialogs need the window toolkit and come from the caller.
class LinuxPlatform {
 public:
  explicit LinuxPlatform(Dialogs& dialogs);
  ~LinuxPlatform();

  const Services& services() const { return services_; }

 private:
  // Declaration order matters: members are destroyed in reverse, so shell_ goes before processes_,
  // and port_ before the two ports it uses.
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SystemInfo> system_;
  std::unique_ptr<WindowMessages> windowMessages_;
  std::unique_ptr<DataProtection> dataProtection_;
  std::unique_ptr<Power> power_;
  std::unique_ptr<WakeAlarm> wakeAlarm_;
  std::unique_ptr<PowerRequests> powerRequests_;
  std::unique_ptr<CloseRequests> closeRequests_;
  std::unique_ptr<Processes> processes_;
  std::unique_ptr<NamedMutexes> namedMutexes_;
  std::unique_ptr<EmulatedFrontPanel> emulatedPanel_;
  std::unique_ptr<PpdevPort> parallelPort_;
  std::unique_ptr<PortIo> port_;
  std::unique_ptr<Shell> shell_;
  Services services_;
};

}  // namespace orvex::platform
