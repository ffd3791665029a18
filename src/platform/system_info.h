#pragma once

#include <QString>

namespace orvex::platform {

// Facts about this process and its user that the program reads once.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Full path of the running executable.
  virtual QString ExecutablePath() const = 0;
  // Folder of the executable without a trailing separator, except for the root "/".
  virtual QString ProgramFolder() const = 0;
  // The program's system folder, the counterpart of the Windows folder; jobs live in its tasks/.
  virtual QString SystemFolder() const = 0;
  virtual QString UserName() const = 0;
  virtual QString HostName() const = 0;
};

}  // namespace orvex::platform
