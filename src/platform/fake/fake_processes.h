#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/processes.h"

namespace orvex::platform {

// How a scripted program behaves once started.
struct FakeProgram {
  enum class Run { ExitAtOnce, ExitAfter, UntilFinished, NotStartable };
  Run run = Run::ExitAtOnce;
  int afterMs = 0;
  int exitCode = 0;
  // What it writes to its standard error, kept when started with captureErrorOutput.
  QString errorOutput;
  // Called right after the start, e.g. to end another program as a stop command does.
  std::function<void()> onStart;
};

// A started fake program; the test may end it at any time.
class FakeProcessState : public QObject {
  Q_OBJECT
 public:
  QString commandLine;
  StartOptions options;
  int exitCode = Process::kStillActive;
  QString errorOutput;

  void Finish(int code = 0);
  bool running() const { return exitCode == Process::kStillActive; }

 signals:
  void finished();
};

// Plays scripted programs and records every command line started.
class FakeProcesses final : public Processes {
 public:
  std::unique_ptr<Process> Start(const QString& commandLine, const StartOptions& options) override;
  void WaitForProcess(Process& process) override;
  void WaitForProcess(Process& process, const std::function<bool()>& stopWaiting) override;
  QStringList RunningProgramNames() override { return runningPrograms; }

  // The first rule whose text the command line contains decides; otherwise it exits at once.
  void Script(const QString& containing, FakeProgram program);

  QStringList commandLines;
  QList<std::shared_ptr<FakeProcessState>> started;
  QStringList runningPrograms;

  // The last started program whose command line contains the text, or null.
  std::shared_ptr<FakeProcessState> Find(const QString& containing) const;

 private:
  QList<std::pair<QString, FakeProgram>> scripts_;
};

// A job tool that registers every job as jt does, by writing the job file named after "/saj"
// into the task folder (which ends in a separator); script it for "jt.exe".
FakeProgram JobToolWritingJobFiles(const FakeProcesses& processes, const QString& taskFolder);

}  // namespace orvex::platform
