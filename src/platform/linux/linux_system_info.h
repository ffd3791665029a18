/*
 * Declares the system information service, whose executable path and program folder are fixed at
 * construction.
 */
#pragma once

#include "platform/system_info.h"

namespace orvex::platform {

class LinuxSystemInfo final : public SystemInfo {
 public:
  LinuxSystemInfo();
  QString ExecutablePath() const override { return executable_; }
  QString ProgramFolder() const override { return folder_; }
  QString SystemFolder() const override;
  QString UserName() const override;
  QString HostName() const override;

 private:
  // Both are set only by the constructor, so the inline getters need no lookup.
  QString executable_;
  QString folder_;
};

}  // namespace orvex::platform
