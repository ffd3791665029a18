#pragma once

#include "platform/fake/fake_platform.h"
#include "platform/linux/linux_processes.h"

namespace orvex::testing {

// The services of a FakePlatform with the real Linux processes in place of the scripted ones,
// for tests that run a real outside program.
class LinuxProcessesPlatform {
 public:
  explicit LinuxProcessesPlatform(platform::FakePlatform& fakes);

  const platform::Services& services() const { return services_; }

  platform::LinuxProcesses processes;

 private:
  platform::Services services_;
};

}  // namespace orvex::testing
