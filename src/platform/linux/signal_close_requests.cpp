/*
 * Passes SIGTERM and SIGINT from the handler to the event loop through a pipe. The pipe is global
 * because a signal handler receives no object, and Drain() empties it before emitting.
 */
#include "platform/linux/signal_close_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>

namespace orvex::platform {

namespace {
std::array<int, 2> gPipe{-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(gPipe[1], &byte, 1);
}
}  // namespace

SignalCloseRequests::SignalCloseRequests(QObject* parent) : CloseRequests(parent) {
  // An existing pipe is reused by a later instance. Non-blocking ends keep the handler from
  // stalling on a full pipe and let Drain()'s loop end.
  if (gPipe[0] < 0 && ::pipe2(gPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalCloseRequests::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

SignalCloseRequests::~SignalCloseRequests() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}

void SignalCloseRequests::Drain() {
  std::array<char, 64> bytes{};
  while (::read(gPipe[0], bytes.data(), bytes.size()) > 0) {
  }
  emit closeRequested();
}

}  // namespace orvex::platform
