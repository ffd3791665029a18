/*
 * Builds the Linux implementation of each service and gathers them in one Services value for the
 * rest of the program. Some services work through others: the process service takes the program
 * folder from the system information, the panel port joins the parallel port with the emulated
 * panel, and the shell uses the process service. The dialogs come from the caller and are only
 * passed through.
 */
#include "platform/linux/linux_platform.h"

#include "platform/emulated_front_panel.h"
#include "platform/linux/flock_named_mutexes.h"
#include "platform/linux/hashed_window_messages.h"
#include "platform/linux/helper_wake_alarm.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_system_info.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/logind_power_requests.h"
#include "platform/linux/panel_port.h"
#include "platform/linux/ppdev_port.h"
#include "platform/linux/signal_close_requests.h"
#include "platform/linux/system_clock.h"
#include "platform/linux/user_key_file.h"
#include "platform/linux/xdg_shell.h"
#include "platform/sodium_protection.h"

namespace orvex::platform {

// Members are initialized in the order the class declares them, not in the order written here, so
// whatever is dereferenced must be declared earlier: system_ before processes_, processes_ before
// shell_, both ports' parts before port_, and all of them before services_.
LinuxPlatform::LinuxPlatform(Dialogs& dialogs)
    : clock_(std::make_unique<SystemClock>()),
      system_(std::make_unique<LinuxSystemInfo>()),
      windowMessages_(std::make_unique<HashedWindowMessages>()),
      dataProtection_(std::make_unique<SodiumProtection>(
          [] { return LoadOrCreateUserKey(DefaultUserKeyFile()); })),
      power_(std::make_unique<LogindPower>()),
      wakeAlarm_(std::make_unique<HelperWakeAlarm>()),
      powerRequests_(std::make_unique<LogindPowerRequests>()),
      closeRequests_(std::make_unique<SignalCloseRequests>()),
      processes_(std::make_unique<LinuxProcesses>(system_->ProgramFolder())),
      namedMutexes_(std::make_unique<FlockNamedMutexes>(FlockNamedMutexes::DefaultLockFolder())),
      emulatedPanel_(std::make_unique<EmulatedFrontPanel>()),
      parallelPort_(std::make_unique<PpdevPort>()),
      port_(std::make_unique<PanelPort>(*parallelPort_, *emulatedPanel_)),
      shell_(std::make_unique<XdgShell>(*processes_)),
      services_{.clock = *clock_,
                .system = *system_,
                .dialogs = dialogs,
                .windowMessages = *windowMessages_,
                .dataProtection = *dataProtection_,
                .power = *power_,
                .wakeAlarm = *wakeAlarm_,
                .powerRequests = *powerRequests_,
                .closeRequests = *closeRequests_,
                .processes = *processes_,
                .namedMutexes = *namedMutexes_,
                .port = *port_,
                .emulatedPanel = *emulatedPanel_,
                .shell = *shell_} {}

// Defaulted here, where PpdevPort is included: the unique_ptr that deletes it needs the complete
// type, which the header only forward-declares.
LinuxPlatform::~LinuxPlatform() = default;

}  // namespace orvex::platform
