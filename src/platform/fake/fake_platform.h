#pragma once

#include "platform/close_requests.h"
#include "platform/emulated_front_panel.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_dialogs.h"
#include "platform/fake/fake_named_mutexes.h"
#include "platform/fake/fake_power.h"
#include "platform/fake/fake_power_requests.h"
#include "platform/fake/fake_processes.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/fake_wake_alarm.h"
#include "platform/fake/fake_window_messages.h"
#include "platform/services.h"
#include "platform/sodium_protection.h"

namespace orvex::platform {

// Real services that take the place of fakes, for a test of a Linux service or a benchmark on
// the real clock; null keeps the fake.
struct RealServices {
  Clock* clock = nullptr;
  Processes* processes = nullptr;
  PortIo* port = nullptr;
};

// Every service as a fake, for one program context in a test. The program folder and the
// system folder are the caller's (usually subfolders of a QTemporaryDir).
class FakePlatform {
 public:
  // Platforms built with the same mutex table behave as two instances on one machine.
  FakePlatform(const QString& programFolder, const QString& systemFolder,
               std::shared_ptr<FakeNamedMutexes::Table> mutexTable =
                   std::make_shared<FakeNamedMutexes::Table>());

  const Services& services() const { return services_; }
  // The fakes' services with some of them replaced.
  Services ServicesWith(const RealServices& real);

  FakeClock clock;
  FakeSystemInfo system;
  FakeDialogs dialogs;
  FakeWindowMessages windowMessages;
  SodiumProtection dataProtection;
  FakePower power;
  FakeWakeAlarm wakeAlarm;
  FakePowerRequests powerRequests;
  CloseRequests closeRequests;
  FakeProcesses processes;
  FakeNamedMutexes namedMutexes;
  // The port is the emulated panel itself, its write log on: it shows every transfer.
  EmulatedFrontPanel panel;
  FakeShell shell;

 private:
  Services services_;
};

}  // namespace orvex::platform
