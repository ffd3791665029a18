#pragma once

#include "platform/close_requests.h"

class QSocketNotifier;

namespace orvex::platform {

// Turns SIGTERM and SIGINT into closeRequested() on the event loop (a self-pipe: the signal
// handler only writes one byte).
class SignalCloseRequests final : public CloseRequests {
  Q_OBJECT
 public:
  explicit SignalCloseRequests(QObject* parent = nullptr);
  ~SignalCloseRequests() override;

 private:
  void Drain();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvex::platform
