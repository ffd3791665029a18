/*
 * Carries a stop signal from handler context to the event loop: the handler writes one byte to a
 * pipe, the notifier on its read end wakes the loop, and Drain empties the pipe and emits
 * stopRequested. The pipe exists before the handlers are installed, and the destructor restores
 * the default actions before it closes the pipe.
 */
#include "unix_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace orvexrec {
namespace {

int gPipe[2] = {-1, -1};

void OnSignal(int signo) {
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

StopSignalWatcher::StopSignalWatcher(QObject* parent) : QObject(parent) {
  // On failure notifier_ stays null, so isValid() is false and no handler is installed.
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignalWatcher::Drain);
}

StopSignalWatcher::~StopSignalWatcher() {
  if (notifier_ == nullptr) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void StopSignalWatcher::Drain() {
  char buffer[16];
  // The pipe is non-blocking, so the loop ends once it is empty; signals that pile up before this
  // runs give one stopRequested.
  while (::read(gPipe[0], buffer, sizeof buffer) > 0) {
  }
  emit stopRequested();
}

}  // namespace orvexrec
