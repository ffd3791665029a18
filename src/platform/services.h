#pragma once

namespace orvex::platform {

class Clock;
class CloseRequests;
class DataProtection;
class Dialogs;
class NamedMutexes;
class Power;
class Processes;
class Shell;
class SystemInfo;
class WindowMessages;

// The operating-system services the program uses, handed to it at start-up. The program gets
// the Linux ones (linux/linux_services.h), tests get fakes (fake/fake_services.h).
struct Services {
  Clock& clock;
  SystemInfo& system;
  Dialogs& dialogs;
  WindowMessages& windowMessages;
  DataProtection& dataProtection;
  Power& power;
  CloseRequests& closeRequests;
  Processes& processes;
  NamedMutexes& namedMutexes;
  Shell& shell;
};

}  // namespace orvex::platform
