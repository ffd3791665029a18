#include "recorder.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

namespace orvexrec {
namespace {

constexpr int kGraceMs = 3000;

}  // namespace

Recorder::Recorder(QString ffmpegPath, QStringList arguments, QObject* parent)
    : QObject(parent), ffmpegPath_(std::move(ffmpegPath)), arguments_(std::move(arguments)) {
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  // Should we be killed outright, ffmpeg must not record on without end: it gets SIGINT, which
  // it takes as a stop and still finishes the file.
  const pid_t self = ::getpid();
  process_.setChildProcessModifier([self] {
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    if (::getppid() != self) ::raise(SIGINT);
  });
  escalation_.setSingleShot(true);
  escalation_.setInterval(kGraceMs);
  connect(&escalation_, &QTimer::timeout, this, &Recorder::Escalate);
  connect(&process_, &QProcess::started, this, &Recorder::OnStarted);
  connect(&process_, &QProcess::finished, this, &Recorder::OnFinished);
  connect(&process_, &QProcess::errorOccurred, this, &Recorder::OnError);
}

void Recorder::Start() { process_.start(ffmpegPath_, arguments_); }

void Recorder::Stop() {
  if (stopping_ || done_) return;
  stopping_ = true;
  if (process_.state() == QProcess::Running) OnStarted();
  // Still starting: OnStarted sends the "q" once ffmpeg runs.
}

void Recorder::OnStarted() {
  if (!stopping_) return;
  process_.write("q");
  escalation_.start();
}

void Recorder::Escalate() {
  if (process_.state() == QProcess::NotRunning) return;
  if (!terminated_) {
    std::fprintf(stderr, "OrvexRec: ffmpeg did not stop on \"q\", sending SIGTERM\n");
    terminated_ = true;
    process_.terminate();
    escalation_.start();
  } else {
    std::fprintf(stderr, "OrvexRec: ffmpeg did not stop on SIGTERM, killing it\n");
    process_.kill();
  }
}

void Recorder::OnFinished(int exitCode, QProcess::ExitStatus status) {
  if (done_) return;
  done_ = true;
  escalation_.stop();
  const bool clean = status == QProcess::NormalExit && (exitCode == 0 || stopping_);
  if (!clean) {
    std::fprintf(stderr, "OrvexRec: ffmpeg ended with %s %d\n",
                 status == QProcess::NormalExit ? "exit code" : "a crash, code", exitCode);
  }
  emit finished(clean ? 0 : 1);
}

void Recorder::OnError(QProcess::ProcessError error) {
  if (error != QProcess::FailedToStart || done_) return;
  done_ = true;
  std::fprintf(stderr, "OrvexRec: cannot start %s: %s\n", qPrintable(ffmpegPath_),
               qPrintable(process_.errorString()));
  emit finished(1);
}

}  // namespace orvexrec
