#include "platform/power_requests.h"

namespace orvex::platform {

WindowProc PowerRequests::Hook(WindowProc proc, const QString& who, const QString& why) {
  WindowProc previous = std::move(proc_);
  proc_ = std::move(proc);
  who_ = who;
  hooked_ = true;
  Hold(who_, why);
  return previous;
}

void PowerRequests::Unhook(WindowProc saved) {
  proc_ = saved ? std::move(saved) : WindowProc(&PowerRequests::SystemProc);
  if (!hooked_) return;
  hooked_ = false;
  Release();
}

void PowerRequests::SetReason(const QString& why) {
  if (hooked_) Hold(who_, why);
}

std::intptr_t PowerRequests::Send(std::uint32_t message, std::uintptr_t wParam) const {
  // A copy: the procedure's modal message box may let the window unhook it meanwhile.
  const WindowProc proc = proc_;
  return proc(message, wParam);
}

// PWR_OK and TRUE alike: granted.
std::intptr_t PowerRequests::SystemProc(std::uint32_t, std::uintptr_t) { return kPwrOk; }

}  // namespace orvex::platform
