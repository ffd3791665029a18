/*
 * Wires real Linux processes into the fakes' services, building them first because the services
 * take their address.
 */
#include "support/linux_processes_platform.h"

#include "platform/system_info.h"

namespace orvex::testing {

LinuxProcessesPlatform::LinuxProcessesPlatform(platform::FakePlatform& fakes)
    : processes(fakes.system.ProgramFolder()),
      services_(fakes.ServicesWith({.processes = &processes})) {}

}  // namespace orvex::testing
