#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvex::platform {

// A started program. Destroying the handle does not end the program; it is reaped all the same
// as soon as it ends.
class Process {
 public:
  static constexpr int kStillActive = 259;

  virtual ~Process() = default;
  // kStillActive while the program runs.
  virtual int ExitCode() = 0;
  // What the program wrote to its standard error so far; empty unless it was started with
  // captureErrorOutput.
  virtual QString ErrorOutput() = 0;
};

struct StartOptions {
  // Empty: the program's own working folder.
  QString workingFolder;
  // The command line goes to the program's standard input instead of its arguments, so that
  // what it carries (an account password) never shows in a process list.
  bool commandLineOnStdin = false;
  // Its standard error is kept for ErrorOutput() instead of going to ours.
  bool captureErrorOutput = false;
  // With captureErrorOutput: its standard output is kept there too, in the order written (a
  // tool's summary lines and its reason for failing).
  bool captureOutputToo = false;
};

// Starting programs from a Windows command line, never through a shell: the text is split by
// the Windows rules; an unquoted path with blanks names the shortest prefix that is a file; a
// bare name is looked for in the program folder, then on PATH; a missing "x.exe" is tried as "x".
class Processes {
 public:
  virtual ~Processes() = default;
  // Nothing when the program cannot be started.
  virtual std::unique_ptr<Process> Start(const QString& commandLine,
                                         const StartOptions& options = {}) = 0;
  // Returns when the process has ended. Window events and timers keep running meanwhile; the
  // wait itself sleeps until the process ends or 1000 ms pass.
  virtual void WaitForProcess(Process& process) = 0;
  // The same, but gives up once stopWaiting says so; it is asked at least once a second.
  virtual void WaitForProcess(Process& process, const std::function<bool()>& stopWaiting) = 0;
  // Names of the running programs, read afresh from every process.
  virtual QStringList RunningProgramNames() = 0;
  // Whether a program of this name runs, letter case ignored; asking for "x.exe" also finds a
  // program named "x". Asked once a second, so an implementation may keep what it has seen.
  virtual bool IsProgramRunning(const QString& name) {
    const QString wanted = name.toLower();
    for (const QString& running : RunningProgramNames()) {
      const QString lower = running.toLower();
      if (lower == wanted) return true;
      if (wanted.endsWith(QLatin1String(".exe")) && lower == wanted.chopped(4)) return true;
    }
    return false;
  }
};

}  // namespace orvex::platform
