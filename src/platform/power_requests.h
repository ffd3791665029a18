#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace orvex::platform {

// The system's power queries in the numbers of the Windows messages.
inline constexpr std::uint32_t kWmPower = 0x0048;
inline constexpr std::uintptr_t kPwrSuspendRequest = 1;
inline constexpr std::intptr_t kPwrOk = 1;
inline constexpr std::intptr_t kPwrFail = -1;
inline constexpr std::uint32_t kWmPowerBroadcast = 0x0218;
inline constexpr std::uintptr_t kPbtApmQuerySuspend = 0;
inline constexpr std::intptr_t kBroadcastQueryDeny = 0x424D5144;

// The procedure that answers a message sent to the main window.
using WindowProc = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam)>;

// Where the system's suspend requests reach the main window. While the program's procedure is
// hooked in, the system's sleep is held off (on Linux by a logind block inhibitor), so that a
// suspend from the desktop or the power key is refused.
class PowerRequests {
 public:
  virtual ~PowerRequests() = default;

  // Installs proc and returns the procedure it replaces. `who` and `why` name the holder of the
  // hold on sleep and its reason, as the system's lists show them.
  WindowProc Hook(WindowProc proc, const QString& who, const QString& why);
  // Puts the saved procedure back; the hold on sleep ends.
  void Unhook(WindowProc saved);
  // Takes the hold again under a new reason; nothing while not hooked.
  void SetReason(const QString& why);
  bool IsHooked() const { return hooked_; }

  // A query as the system sends it: the answer of the procedure in place. The system's own
  // procedure grants every request. logind does not tell the holder of an inhibitor about the
  // attempts it refused, so on Linux this is the test seam through which queries come.
  std::intptr_t Send(std::uint32_t message, std::uintptr_t wParam) const;

 protected:
  // Takes the hold on sleep, or takes it again with a new reason.
  virtual void Hold(const QString& who, const QString& why) = 0;
  virtual void Release() = 0;

 private:
  static std::intptr_t SystemProc(std::uint32_t message, std::uintptr_t wParam);

  WindowProc proc_ = &PowerRequests::SystemProc;
  bool hooked_ = false;
  QString who_;
};

}  // namespace orvex::platform
