#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

#include "platform/linux/process_table.h"
#include "platform/processes.h"

namespace orvex::platform {

class LinuxProcesses final : public Processes {
 public:
  explicit LinuxProcesses(QString programFolder);
  ~LinuxProcesses() override;

  std::unique_ptr<Process> Start(const QString& commandLine, const StartOptions& options) override;
  void WaitForProcess(Process& process) override;
  QStringList RunningProgramNames() override;
  // Looks only at the processes started since the last call.
  bool IsProgramRunning(const QString& name) override;

  // The program and its arguments that a command line names, or nothing when no program is
  // found. Exposed for tests.
  struct ResolvedCommand {
    QString program;
    QStringList arguments;
  };
  std::optional<ResolvedCommand> Resolve(const QString& commandLine) const;

 private:
  QString FindProgram(const QString& name) const;
  void ReapFinishedOrphans();

  QString programFolder_;
  // Programs whose handle is gone while they ran; reaped once they end.
  std::vector<pid_t> orphans_;
  ProcFileSystem proc_;
  ProcessTable processTable_{proc_};
  friend class LinuxProcess;
};

}  // namespace orvex::platform
