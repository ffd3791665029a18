#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace orvex {

struct SuspendQueryAnswer {
  // False: not a suspend query; the message goes on to the saved procedure.
  bool isSuspendQuery = false;
  // The refusal in the message's own terms.
  std::intptr_t result = 0;
  // The new SuspendPending.
  bool suspendPending = false;
  // Shown before the answer when the media server vetoes.
  std::optional<QString> message;
};

// Every suspend query is refused. Unless the media server vetoes, the refused suspend becomes a
// close-and-hibernate once no recording runs.
SuspendQueryAnswer AnswerSuspendQuery(std::uint32_t message, std::uintptr_t wParam,
                                      bool mediaServerVeto, bool mediaMvpRunning);

// The reason the sleep inhibitor shows in the system's list.
QString SleepInhibitReason(bool recording);

}  // namespace orvex
