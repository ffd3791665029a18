#include "support/linux_processes_platform.h"

#include "platform/system_info.h"

namespace orvex::testing {

LinuxProcessesPlatform::LinuxProcessesPlatform(platform::FakePlatform& fakes)
    : processes(fakes.system.ProgramFolder()),
      services_{.clock = fakes.clock,
                .system = fakes.system,
                .dialogs = fakes.dialogs,
                .windowMessages = fakes.windowMessages,
                .dataProtection = fakes.dataProtection,
                .power = fakes.power,
                .powerRequests = fakes.powerRequests,
                .closeRequests = fakes.closeRequests,
                .processes = processes,
                .namedMutexes = fakes.namedMutexes,
                .port = fakes.panel,
                .emulatedPanel = fakes.panel,
                .shell = fakes.shell} {}

}  // namespace orvex::testing
