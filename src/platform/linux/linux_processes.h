#pragma once

#include <sys/types.h>

#include <QObject>

class QSocketNotifier;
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
  void WaitForProcess(Process& process, const std::function<bool()>& stopWaiting) override;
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
  // Takes over a program whose handle goes while it runs.
  void Adopt(pid_t pid, int pidFd);
  void ReapOrphan(pid_t pid);
  void ReapFinishedOrphans();

  QString programFolder_;
  // Programs whose handle is gone while they ran: watched through their pidfd and reaped when
  // they end, or reaped at the next start or look at the program list.
  struct Orphan {
    pid_t pid;
    int pidFd;
    QSocketNotifier* ended;
  };
  static void Release(const Orphan& orphan);
  std::vector<Orphan> orphans_;
  QObject watchers_;
  ProcFileSystem proc_;
  ProcessTable processTable_{proc_};
  friend class LinuxProcess;
};

}  // namespace orvex::platform
