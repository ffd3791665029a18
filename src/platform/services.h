#pragma once

namespace orvex::platform {

class Clock;
class CloseRequests;
class DataProtection;
class Dialogs;
class EmulatedFrontPanel;
class NamedMutexes;
class PortIo;
class Power;
class PowerRequests;
class Processes;
class Shell;
class SystemInfo;
class WakeAlarm;
class WindowMessages;

// The operating-system services the program uses, handed to it at start-up. The program gets
// the Linux ones (linux/linux_platform.h), tests get fakes (fake/fake_platform.h).
struct Services {
  Clock& clock;
  SystemInfo& system;
  Dialogs& dialogs;
  WindowMessages& windowMessages;
  DataProtection& dataProtection;
  Power& power;
  WakeAlarm& wakeAlarm;
  PowerRequests& powerRequests;
  CloseRequests& closeRequests;
  Processes& processes;
  NamedMutexes& namedMutexes;
  // The front panel's port, and the emulated panel that answers when no parallel port does.
  PortIo& port;
  EmulatedFrontPanel& emulatedPanel;
  Shell& shell;
};

}  // namespace orvex::platform
