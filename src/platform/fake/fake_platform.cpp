/*
 * Wires the fakes of one program context into a Services value, built once in the constructor and
 * again for each caller that swaps in real ones. The member services_ is declared last, so every
 * fake exists before ServicesWith uses it.
 */
#include "platform/fake/fake_platform.h"

namespace orvex::platform {

// The key is made once, when the lambda is created, so every call returns the same one.
FakePlatform::FakePlatform(const QString& programFolder, const QString& systemFolder,
                           std::shared_ptr<FakeNamedMutexes::Table> mutexTable)
    : dataProtection([key = SodiumProtection::NewKey()] { return key; }),
      namedMutexes(std::move(mutexTable)),
      services_(ServicesWith({})) {
  system.programFolder = programFolder;
  system.executablePath = programFolder + QStringLiteral("/orvex-start");
  system.systemFolder = systemFolder;
  panel.KeepWriteLog(true);
}

// A real port replaces only the port; emulatedPanel stays this object's panel.
Services FakePlatform::ServicesWith(const RealServices& real) {
  return {.clock = real.clock != nullptr ? *real.clock : clock,
          .system = system,
          .dialogs = dialogs,
          .windowMessages = windowMessages,
          .dataProtection = dataProtection,
          .power = power,
          .wakeAlarm = wakeAlarm,
          .powerRequests = powerRequests,
          .closeRequests = closeRequests,
          .processes = real.processes != nullptr ? *real.processes : processes,
          .namedMutexes = namedMutexes,
          .port = real.port != nullptr ? *real.port : panel,
          .emulatedPanel = panel,
          .shell = shell};
}

}  // namespace orvex::platform
