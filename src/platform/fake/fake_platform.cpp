#include "platform/fake/fake_platform.h"

namespace orvex::platform {

FakePlatform::FakePlatform(const QString& programFolder, const QString& systemFolder)
    : dataProtection([key = SodiumProtection::NewKey()] { return key; }),
      services_{.clock = clock,
                .system = system,
                .dialogs = dialogs,
                .windowMessages = windowMessages,
                .dataProtection = dataProtection,
                .power = power,
                .closeRequests = closeRequests} {
  system.programFolder = programFolder;
  system.executablePath = programFolder + QStringLiteral("/orvex-start");
  system.systemFolder = systemFolder;
}

}  // namespace orvex::platform
