#include "platform/fake/fake_platform.h"

namespace orvex::platform {

FakePlatform::FakePlatform(const QString& programFolder, const QString& systemFolder,
                           std::shared_ptr<FakeNamedMutexes::Table> mutexTable)
    : dataProtection([key = SodiumProtection::NewKey()] { return key; }),
      namedMutexes(std::move(mutexTable)),
      services_{.clock = clock,
                .system = system,
                .dialogs = dialogs,
                .windowMessages = windowMessages,
                .dataProtection = dataProtection,
                .power = power,
                .powerRequests = powerRequests,
                .closeRequests = closeRequests,
                .processes = processes,
                .namedMutexes = namedMutexes,
                .port = panel,
                .emulatedPanel = panel,
                .shell = shell} {
  system.programFolder = programFolder;
  system.executablePath = programFolder + QStringLiteral("/orvex-start");
  system.systemFolder = systemFolder;
}

}  // namespace orvex::platform
