#include "recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvexrec {
namespace {

constexpr int kGraceMs = 3000;
constexpr int kWatchdogMs = 1000;
constexpr int kMaxReconnectDelaySecs = 5;
constexpr qsizetype kKeptLines = 20;
constexpr int kSecondSignalMs = 200;
constexpr int kFifoWakeMs = 100;
// A program that writes without line ends has the end of its current line kept, this long.
constexpr qsizetype kMaxLineBytes = 1024;

// A line up to its first NUL or other control character: what follows is no reason to show.
QByteArray UpToControl(const QByteArray& line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return line.left(i).trimmed();
  }
  return line;
}

void WriteErrorLine(const QByteArray& line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  std::fputc('\n', stderr);
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

Recorder::Running::~Running() {
  if (fifo >= 0) ::close(fifo);
}

Recorder::Recorder(RecordingPlan plan, QObject* parent) : QObject(parent), plan_(std::move(plan)) {
  limit_.setSingleShot(true);
  connect(&limit_, &QTimer::timeout, this, &Recorder::Stop);
  watchdog_.setInterval(kWatchdogMs);
  connect(&watchdog_, &QTimer::timeout, this, &Recorder::CheckData);
  escalation_.setSingleShot(true);
  escalation_.setInterval(kGraceMs);
  connect(&escalation_, &QTimer::timeout, this, &Recorder::Escalate);
  fifoWake_.setInterval(kFifoWakeMs);
  connect(&fifoWake_, &QTimer::timeout, this, [this] {
    const int wake =
        ::open(QFile::encodeName(fifoToWake_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (wake >= 0) ::close(wake);
  });
  reconnect_.setSingleShot(true);
  connect(&reconnect_, &QTimer::timeout, this,
          [this] { Apply(DecideEnd(Facts(EndFacts::Event::kReadAgainDue), plan_)); });
}

Recorder::~Recorder() {
  for (auto& step : steps_) {
    if (step->process->state() != QProcess::NotRunning) {
      step->process->kill();
      step->process->waitForFinished(kGraceMs);
    }
  }
}

void Recorder::Start() {
  if (plan_.writeOutput && !OpenOutput()) return;
  if (plan_.limitSecs) limit_.start(*plan_.limitSecs * 1000);
  if (plan_.behaviour.watchForData) watchdog_.start();
  sinceData_.start();
  StartSteps();
}

bool Recorder::OpenOutput() {
  // Made empty here, once: every start of the programs adds to it.
  const int fd = ::open(QFile::encodeName(plan_.outputFile).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  const Failure failure = reasons::WriteFailed(plan_.outputFile, ErrnoText(errno));
  Finish(failure.exitCode, failure.reason);
  return false;
}

qint64 Recorder::FileSize() const { return QFileInfo(plan_.outputFile).size(); }

void Recorder::StartSteps() {
  steps_.clear();
  lossByTimeout_ = false;
  locked_ = false;
  attempt_.start();
  for (const PlanStep& planned : plan_.steps) {
    auto step = std::make_unique<Running>();
    step->process = std::make_unique<QProcess>();
    QProcess& process = *step->process;
    // Should we be killed outright, no program may record on without end: SIGINT ends ffmpeg
    // and dvbv5-zap as a stop does. Our own SIGPIPE setting is not theirs.
    const pid_t self = ::getpid();
    process.setChildProcessModifier([self] {
      ::signal(SIGPIPE, SIG_DFL);
      ::prctl(PR_SET_PDEATHSIG, SIGINT);
      if (::getppid() != self) ::raise(SIGINT);
    });
    Running* raw = step.get();
    connect(&process, &QProcess::readyReadStandardError, this,
            [this, raw] { OnErrorOutput(*raw); });
    connect(
        &process, &QProcess::finished, this,
        [this, raw](int code, QProcess::ExitStatus status) { OnStepEnded(*raw, code, status); });
    connect(&process, &QProcess::errorOccurred, this,
            [this, raw, planned](QProcess::ProcessError e) {
              if (e != QProcess::FailedToStart) return;
              raw->lastLines << QStringLiteral("cannot start %1: %2")
                                    .arg(planned.program, raw->process->errorString());
              OnStepEnded(*raw, 127, QProcess::NormalExit);
            });
    connect(&process, &QProcess::started, this, [this, raw] {
      // A stop asked for while the program was still starting.
      if (stopping_ && raw == steps_.front().get()) AskToStop();
    });
    if (!steps_.empty() && steps_.back()->feedsNext)
      steps_.back()->process->setStandardOutputProcess(&process);
    step->feedsNext = planned.feedsNext;
    // Read and write, so that the open neither waits for a reader nor for a writer.
    step->fifoPath = planned.writesFifo;
    if (!planned.writesFifo.isEmpty())
      step->fifo = ::open(QFile::encodeName(planned.writesFifo).constData(),
                          O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (!planned.feedsNext) ReadOutputAsMessages(*step);
    steps_.push_back(std::move(step));
  }
  QProcess& last = *steps_.back()->process;
  if (plan_.writeOutput) {
    last.setStandardOutputFile(plan_.outputFile, QIODevice::Append);
  } else {
    // The last program writes the file; what it says on standard output is a message too.
    ReadOutputAsMessages(*steps_.back());
  }
  for (qsizetype i = 0; i < plan_.steps.size(); ++i)
    steps_[i]->process->start(plan_.steps[i].program, plan_.steps[i].arguments);
}

void Recorder::ReadOutputAsMessages(Running& step) {
  if (step.process->processChannelMode() == QProcess::MergedChannels) return;
  step.process->setProcessChannelMode(QProcess::MergedChannels);
  Running* raw = &step;
  connect(step.process.get(), &QProcess::readyReadStandardOutput, this,
          [this, raw] { OnErrorOutput(*raw); });
}

void Recorder::OnErrorOutput(Running& step) {
  // With merged channels Qt warns on every read of the error channel, which is empty then.
  QByteArray text = step.partialLine;
  text += step.process->processChannelMode() == QProcess::MergedChannels
              ? step.process->readAllStandardOutput()
              : step.process->readAllStandardError();
  const bool first = !steps_.empty() && steps_.front().get() == &step;
  text.replace('\r', '\n');
  qsizetype start = 0;
  for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', start)) {
    const QByteArray line = UpToControl(text.mid(start, end - start).trimmed());
    start = end + 1;
    if (line.isEmpty()) continue;
    WriteErrorLine(line);
    step.lastLines << QString::fromLocal8Bit(line);
    if (first && plan_.behaviour.locked && plan_.behaviour.locked(step.lastLines.last()))
      locked_ = true;
    if (step.lastLines.size() > kKeptLines) step.lastLines.removeFirst();
  }
  // Only the end of an endless line is kept, so each read costs what it brought.
  step.partialLine = text.mid(std::max(start, text.size() - kMaxLineBytes));
}

void Recorder::CheckData() {
  // The file's growth is the data.
  const qint64 size = FileSize();
  if (size > fileSize_) {
    fileSize_ = size;
    if (firstBytes_.size() < kFirstBytes) {
      QFile file(plan_.outputFile);
      if (file.open(QIODevice::ReadOnly)) firstBytes_ = file.read(kFirstBytes);
    }
    hadData_ = true;
    sinceData_.restart();
    reconnectDelaySecs_ = 1;
  }
  bool anyRunning = false;
  for (const auto& step : steps_) anyRunning = anyRunning || !step->ended;
  if (anyRunning) Apply(DecideEnd(Facts(EndFacts::Event::kWatch), plan_));
}

void Recorder::Stop() {
  if (done_) return;
  const bool wasStopping = stopping_;
  stopping_ = true;
  bool anyRunning = false;
  for (const auto& step : steps_) anyRunning = anyRunning || !step->ended;
  if (!anyRunning) {
    // Between two reads of a lost source: the file holds all there is.
    reconnect_.stop();
    Apply(DecideEnd(Facts(EndFacts::Event::kStopBetweenReads), plan_));
    return;
  }
  if (!wasStopping) AskToStop();
}

void Recorder::AskToStop() {
  if (steps_.empty()) return;
  Running& first = *steps_.front();
  if (first.process->state() == QProcess::Running) {
    const auto pid = static_cast<pid_t>(first.process->processId());
    switch (plan_.steps.front().stop) {
      case PlanStep::StopWay::kQuitKey:
        first.process->write("q");
        break;
      case PlanStep::StopWay::kInterruptTwice: {
        // Apart: two signals sent at once arrive as one.
        QPointer<QProcess> process = first.process.get();
        QTimer::singleShot(kSecondSignalMs, this, [process, pid] {
          if (process && process->state() == QProcess::Running) ::kill(pid, SIGINT);
        });
      }
        [[fallthrough]];
      case PlanStep::StopWay::kInterrupt:
        ::kill(pid, SIGINT);
        break;
    }
  }
  escalationStep_ = 0;
  escalation_.start(plan_.stopGraceMs);
}

void Recorder::Escalate() {
  for (const auto& step : steps_) {
    if (step->process->state() == QProcess::NotRunning) continue;
    const QString name = QFileInfo(step->process->program()).fileName();
    if (escalationStep_ == 0) {
      std::fprintf(stderr, "OrvexRec: %s did not stop, sending SIGTERM\n", qPrintable(name));
      step->process->terminate();
    } else {
      std::fprintf(stderr, "OrvexRec: %s did not stop on SIGTERM, killing it\n", qPrintable(name));
      step->process->kill();
    }
  }
  if (escalationStep_++ == 0) escalation_.start();
}

void Recorder::KillSteps() {
  for (const auto& step : steps_) {
    if (step->process->state() != QProcess::NotRunning) step->process->kill();
  }
}

void Recorder::OnStepEnded(Running& step, int exitCode, QProcess::ExitStatus status) {
  if (step.ended) return;
  step.ended = true;
  if (step.fifo >= 0) {
    ::close(step.fifo);
    step.fifo = -1;
    // A reader that comes to open the FIFO only now would wait there for a writer: one that
    // comes and goes, until the reader has ended, lets it see the end.
    fifoToWake_ = step.fifoPath;
    fifoWake_.start();
  }
  step.exitCode = exitCode;
  step.crashed = status != QProcess::NormalExit;
  if (!step.partialLine.trimmed().isEmpty()) {
    step.partialLine += '\n';
    OnErrorOutput(step);
  }
  bool allEnded = true;
  for (const auto& other : steps_) allEnded = allEnded && other->ended;
  if (allEnded) {
    escalation_.stop();
    fifoWake_.stop();
    // What came since the last look counts too.
    CheckData();
    OnAllStepsEnded();
  } else if (!escalation_.isActive()) {
    // One program of a pipeline gone: the others follow on their own, or are made to.
    escalationStep_ = 0;
    escalation_.start();
  }
}

void Recorder::OnAllStepsEnded() {
  if (done_) return;
  if (readAsPlaylist_) return ReadAsPlaylistNow();
  Apply(DecideEnd(Facts(EndFacts::Event::kProgramsEnded), plan_));
}

EndFacts Recorder::Facts(EndFacts::Event event) const {
  EndFacts facts;
  facts.event = event;
  facts.stopRequested = stopping_;
  facts.decided = failure_;
  facts.hadData = hadData_;
  facts.endedBySilence = lossByTimeout_;
  facts.silentMs = sinceData_.elapsed();
  facts.attemptMs = attempt_.elapsed();
  facts.fileSize = FileSize();
  facts.firstBytes = firstBytes_;
  facts.locked = locked_;
  for (qsizetype i = 0; i < static_cast<qsizetype>(steps_.size()); ++i) {
    const Running& step = *steps_[i];
    facts.programs.append({QFileInfo(plan_.steps[i].program).fileName(), step.exitCode,
                           step.crashed, step.lastLines});
  }
  return facts;
}

void Recorder::Apply(const EndDecision& decision) {
  if (std::holds_alternative<EndRead>(decision)) {
    lossByTimeout_ = true;
    KillSteps();
  } else if (const auto* fail = std::get_if<StopAndFail>(&decision)) {
    failure_ = fail->failure;
    stopping_ = true;
    AskToStop();
  } else if (const auto* finish = std::get_if<FinishRecording>(&decision)) {
    Finish(finish->exitCode, finish->reason);
  } else if (std::holds_alternative<ReadAsPlaylist>(decision)) {
    plan_.steps = plan_.behaviour.playlistSteps;
    plan_.behaviour.playlistSteps.clear();
    readAsPlaylist_ = true;
    bool anyRunning = false;
    for (const auto& step : steps_) anyRunning = anyRunning || !step->ended;
    if (anyRunning) return KillSteps();
    ReadAsPlaylistNow();
  } else if (const auto* again = std::get_if<ReadAgain>(&decision)) {
    if (again->now) return StartSteps();
    std::fprintf(stderr, "OrvexRec: the stream dropped, reading it again in %d s\n",
                 reconnectDelaySecs_);
    reconnect_.start(reconnectDelaySecs_ * 1000);
    reconnectDelaySecs_ = std::min(reconnectDelaySecs_ * 2, kMaxReconnectDelaySecs);
  }
}

void Recorder::ReadAsPlaylistNow() {
  readAsPlaylist_ = false;
  std::fprintf(stderr, "OrvexRec: the stream is an HLS playlist; reading it as one\n");
  if (!OpenOutput()) return;
  fileSize_ = 0;
  hadData_ = false;
  firstBytes_.clear();
  sinceData_.restart();
  StartSteps();
}

void Recorder::Finish(int exitCode, QString reason) {
  if (done_) return;
  done_ = true;
  limit_.stop();
  watchdog_.stop();
  escalation_.stop();
  reconnect_.stop();
  fifoWake_.stop();
  // A stream that never came leaves no empty recording behind; a device such as /dev/full
  // is no recording of ours.
  if (exitCode != kExitOk && plan_.behaviour.removeEmptyFile) {
    const QFileInfo file(plan_.outputFile);
    if (file.isFile() && !file.isSymLink() && file.size() == 0) QFile::remove(plan_.outputFile);
  }
  // Queued: the event loop may not run yet when the very start fails.
  QTimer::singleShot(0, this, [this, exitCode, reason] { emit finished(exitCode, reason); });
}

}  // namespace orvexrec
