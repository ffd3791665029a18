/*
 * Recognises the two Windows messages that ask for permission to suspend and prepares the refusal
 * for each, along with whether the suspend is to be made up for later.
 */
#include "rules/power/suspend_query.h"

#include "platform/power_requests.h"

namespace orvex {

SuspendQueryAnswer AnswerSuspendQuery(std::uint32_t message, std::uintptr_t wParam,
                                      bool mediaServerVeto, bool mediaMvpRunning) {
  SuspendQueryAnswer answer;
  if (message == platform::kWmPower && wParam == platform::kPwrSuspendRequest) {
    answer.result = platform::kPwrFail;
  } else if (message == platform::kWmPowerBroadcast && wParam == platform::kPbtApmQuerySuspend) {
    answer.result = platform::kBroadcastQueryDeny;
  } else {
    // Any other message leaves with the defaults, so its suspendPending of false is no new value
    // to store.
    return answer;
  }
  answer.isSuspendQuery = true;
  // The veto changes only the follow-up; the refusal in result is already set and stays.
  if (mediaServerVeto && mediaMvpRunning) {
    answer.suspendPending = false;
    answer.message = QStringLiteral("Suspend rejected, because MediaMVP is running.");
  } else {
    answer.suspendPending = true;
  }
  return answer;
}

QString SleepInhibitReason(bool recording) {
  return recording ? QStringLiteral("Recording TV")
                   : QStringLiteral("Serves suspend requests after a recording");
}

}  // namespace orvex
