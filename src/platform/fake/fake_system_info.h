/*
 * Answers each query from a public field, so a test can change the machine's identity between two
 * calls. User and host names have defaults; the three paths are empty until set.
 */
#pragma once

#include "platform/system_info.h"

namespace orvex::platform {

class FakeSystemInfo final : public SystemInfo {
 public:
  QString ExecutablePath() const override { return executablePath; }
  QString ProgramFolder() const override { return programFolder; }
  QString SystemFolder() const override { return systemFolder; }
  QString UserName() const override { return userName; }
  QString HostName() const override { return hostName; }

  QString programFolder;
  QString executablePath;
  QString systemFolder;
  QString userName = QStringLiteral("viewer");
  QString hostName = QStringLiteral("TVPC");
};

}  // namespace orvex::platform
