/*
 * Start picks a scripted program by its command line and creates a state object, which the started
 * list and the returned process share. A test, a timer or another program's onStart ends it
 * through Finish, whose signal wakes a waiting loop. Nothing is really launched, and exits after a
 * delay need a running event loop.
 */
#include "platform/fake/fake_processes.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace orvex::platform {

namespace {
// The longest pause between two calls of stopWaiting while the process runs on.
constexpr int kWaitSliceMs = 1000;

class FakeProcess final : public Process {
 public:
  explicit FakeProcess(std::shared_ptr<FakeProcessState> state) : state_(std::move(state)) {}
  int ExitCode() override { return state_->exitCode; }
  QString ErrorOutput() override {
    return state_->options.captureErrorOutput ? state_->errorOutput : QString();
  }
  FakeProcessState& state() { return *state_; }

 private:
  std::shared_ptr<FakeProcessState> state_;
};
}  // namespace

void FakeProcessState::Finish(int code) {
  // The first end counts: after Finish(3), a timer that later calls Finish(0) changes nothing and
  // sends no second signal.
  if (!running()) return;
  exitCode = code;
  emit finished();
}

void FakeProcesses::Script(const QString& containing, FakeProgram program) {
  scripts_.append({containing, std::move(program)});
}

std::unique_ptr<Process> FakeProcesses::Start(const QString& commandLine,
                                              const StartOptions& options) {
  commandLines << commandLine;
  FakeProgram program;
  for (const auto& [text, scripted] : scripts_) {
    if (commandLine.contains(text)) {
      program = scripted;
      break;
    }
  }
  // The command line is recorded by now, but a failed start leaves no entry in started and does
  // not run onStart.
  if (program.run == FakeProgram::Run::NotStartable) return nullptr;

  auto state = std::make_shared<FakeProcessState>();
  state->commandLine = commandLine;
  state->options = options;
  state->errorOutput = program.errorOutput;
  started << state;
  switch (program.run) {
    case FakeProgram::Run::ExitAtOnce:
      state->exitCode = program.exitCode;
      break;
    case FakeProgram::Run::ExitAfter:
      // The state is the timer's context object, so the raw pointer is not used once the state is
      // destroyed.
      QTimer::singleShot(program.afterMs, state.get(),
                         [raw = state.get(), code = program.exitCode] { raw->Finish(code); });
      break;
    case FakeProgram::Run::UntilFinished:
    case FakeProgram::Run::NotStartable:
      break;
  }
  // Runs after the state is in started, so the callback can already find this program or read its
  // command line as the last one.
  if (program.onStart) program.onStart();
  return std::make_unique<FakeProcess>(state);
}

void FakeProcesses::WaitForProcess(Process& process) { WaitForProcess(process, {}); }

void FakeProcesses::WaitForProcess(Process& process, const std::function<bool()>& stopWaiting) {
  // The cast is unchecked: the process must come from Start of this class.
  FakeProcessState& state = static_cast<FakeProcess&>(process).state();
  while (state.running() && !(stopWaiting && stopWaiting())) {
    QEventLoop loop;
    QTimer::singleShot(kWaitSliceMs, &loop, &QEventLoop::quit);
    QObject::connect(&state, &FakeProcessState::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

std::shared_ptr<FakeProcessState> FakeProcesses::Find(const QString& containing) const {
  // Newest first, so a program started twice yields its latest run.
  for (auto it = started.crbegin(); it != started.crend(); ++it) {
    if ((*it)->commandLine.contains(containing)) return *it;
  }
  return nullptr;
}

FakeProgram JobToolWritingJobFiles(const FakeProcesses& processes, const QString& taskFolder) {
  FakeProgram jt;
  jt.onStart = [&processes, taskFolder] {
    const QString line = processes.commandLines.last();
    // Opening for writing creates the file, empty. With folder "/tmp/t/", a line ending in " /saj
    // a.job" makes "/tmp/t/a.job".
    QFile(taskFolder + line.section(QStringLiteral(" /saj "), -1)).open(QIODevice::WriteOnly);
  };
  return jt;
}

}  // namespace orvex::platform
