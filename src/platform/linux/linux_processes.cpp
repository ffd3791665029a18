#include "platform/linux/linux_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>

#include "platform/command_line.h"

extern char** environ;

namespace orvex::platform {

namespace {
constexpr int kWaitSliceMs = 1000;

bool IsProgramFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// The exit code of an ended child, reaping it; nothing while it runs.
std::optional<int> ReapIfEnded(pid_t pid) {
  int status = 0;
  const pid_t result = ::waitpid(pid, &status, WNOHANG);
  if (result == 0) return std::nullopt;
  if (result < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
}  // namespace

class LinuxProcess final : public Process {
 public:
  LinuxProcess(LinuxProcesses& owner, pid_t pid, int errorFd)
      : owner_(owner), pid_(pid), pidFd_(OpenPidFd(pid)), errorFd_(errorFd) {
    // Read as it comes, in whatever event loop runs (a message box's too), so that a program
    // that writes much never blocks on a full pipe.
    if (errorFd_ >= 0) {
      errorsReady_ = std::make_unique<QSocketNotifier>(errorFd_, QSocketNotifier::Read);
      QObject::connect(errorsReady_.get(), &QSocketNotifier::activated, errorsReady_.get(),
                       [this] { ReadErrorOutput(); });
    }
  }
  ~LinuxProcess() override {
    errorsReady_.reset();
    if (errorFd_ >= 0) ::close(errorFd_);
    if (!exitCode_ && !ReapIfEnded(pid_)) {
      owner_.Adopt(pid_, pidFd_);
    } else if (pidFd_ >= 0) {
      ::close(pidFd_);
    }
  }

  int ExitCode() override {
    if (!exitCode_) {
      ReadErrorOutput();
      exitCode_ = ReapIfEnded(pid_);
      if (exitCode_) ReadErrorOutput();
    }
    return exitCode_.value_or(kStillActive);
  }

  QString ErrorOutput() override {
    ReadErrorOutput();
    QByteArray kept = errorHead_;
    if (errorsDropped_) kept += "\n[...]\n";
    return QString::fromLocal8Bit(kept + errorTail_);
  }

  int pidFd() const { return pidFd_; }

 private:
  // The pipe is non-blocking: this takes what is there. Its first lines (a refusal) and its
  // last ones (the reason a long run ended) are kept; what lies between is dropped.
  void ReadErrorOutput() {
    if (errorFd_ < 0 || errorsAtEnd_) return;
    std::array<char, 4096> buffer{};
    ssize_t length = 0;
    while ((length = ::read(errorFd_, buffer.data(), buffer.size())) > 0) {
      const qsizetype toHead = std::min<qsizetype>(kKeptErrorHead - errorHead_.size(), length);
      errorHead_.append(buffer.data(), toHead);
      errorTail_.append(buffer.data() + toHead, length - toHead);
      if (errorTail_.size() > kKeptErrorTail) {
        errorTail_.remove(0, errorTail_.size() - kKeptErrorTail);
        errorsDropped_ = true;
      }
    }
    // At its end the pipe stays readable for ever: the notifier must not fire on it again.
    if (length == 0) {
      errorsAtEnd_ = true;
      if (errorsReady_) errorsReady_->setEnabled(false);
    }
  }

  static constexpr qsizetype kKeptErrorHead = 16 * 1024;
  static constexpr qsizetype kKeptErrorTail = 48 * 1024;

  LinuxProcesses& owner_;
  pid_t pid_;
  int pidFd_;
  int errorFd_;
  std::unique_ptr<QSocketNotifier> errorsReady_;
  QByteArray errorHead_;
  QByteArray errorTail_;
  bool errorsDropped_ = false;
  bool errorsAtEnd_ = false;
  std::optional<int> exitCode_;
};

LinuxProcesses::LinuxProcesses(QString programFolder) : programFolder_(std::move(programFolder)) {}

LinuxProcesses::~LinuxProcesses() = default;

QString LinuxProcesses::FindProgram(const QString& name) const {
  if (name.isEmpty()) return {};
  QStringList candidates;
  if (name.contains(QLatin1Char('/'))) {
    candidates << name;
  } else {
    candidates << QDir(programFolder_).filePath(name);
    for (const QString& folder :
         qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
      candidates << QDir(folder).filePath(name);
  }
  for (const QString& candidate : candidates) {
    if (IsProgramFile(candidate)) return candidate;
    if (candidate.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) &&
        IsProgramFile(candidate.chopped(4)))
      return candidate.chopped(4);
  }
  return {};
}

std::optional<LinuxProcesses::ResolvedCommand> LinuxProcesses::Resolve(
    const QString& commandLine) const {
  const QString text = commandLine.trimmed();
  QString programText;
  QString rest;
  if (text.startsWith(QLatin1Char('"'))) {
    const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
    programText = text.mid(1, close < 0 ? -1 : close - 1);
    rest = close < 0 ? QString() : text.mid(close + 1);
  } else {
    // As CreateProcess reads an unquoted path with blanks: the shortest prefix that names a file.
    programText = text.section(QLatin1Char(' '), 0, 0);
    rest = text.mid(programText.size());
    for (qsizetype end = text.indexOf(QLatin1Char(' '));;
         end = text.indexOf(QLatin1Char(' '), end + 1)) {
      const QString candidate = end < 0 ? text : text.left(end);
      if (!FindProgram(candidate).isEmpty()) {
        programText = candidate;
        rest = end < 0 ? QString() : text.mid(end);
        break;
      }
      if (end < 0) break;
    }
  }
  const QString program = FindProgram(programText);
  if (program.isEmpty()) return std::nullopt;
  // The arguments follow the rules for every token after the program name.
  QStringList arguments = SplitWindowsCommandLine(QStringLiteral("x ") + rest);
  arguments.removeFirst();
  return ResolvedCommand{program, arguments};
}

void LinuxProcesses::Adopt(pid_t pid, int pidFd) {
  Orphan orphan{pid, pidFd, nullptr};
  // Reaped the moment it ends while the event loop runs, so no program that nobody waits for
  // stays a zombie; without one, at the next start or look at the program list.
  if (pidFd >= 0) {
    orphan.ended = new QSocketNotifier(pidFd, QSocketNotifier::Read, &watchers_);
    QObject::connect(orphan.ended, &QSocketNotifier::activated, orphan.ended,
                     [this, pid] { ReapOrphan(pid); });
  }
  orphans_.push_back(orphan);
}

void LinuxProcesses::ReapOrphan(pid_t pid) {
  std::erase_if(orphans_, [pid](const Orphan& orphan) {
    if (orphan.pid != pid || !ReapIfEnded(pid)) return false;
    Release(orphan);
    return true;
  });
}

void LinuxProcesses::ReapFinishedOrphans() {
  std::erase_if(orphans_, [](const Orphan& orphan) {
    if (!ReapIfEnded(orphan.pid)) return false;
    Release(orphan);
    return true;
  });
}

void LinuxProcesses::Release(const Orphan& orphan) {
  if (orphan.ended != nullptr) orphan.ended->deleteLater();
  if (orphan.pidFd >= 0) ::close(orphan.pidFd);
}

std::unique_ptr<Process> LinuxProcesses::Start(const QString& commandLine,
                                               const StartOptions& options) {
  ReapFinishedOrphans();
  const std::optional<ResolvedCommand> command = Resolve(commandLine);
  if (!command) return nullptr;

  std::vector<QByteArray> argumentBytes;
  argumentBytes.push_back(QFile::encodeName(command->program));
  // A command line sent on standard input must not show in the process list as well.
  if (!options.commandLineOnStdin) {
    for (const QString& argument : command->arguments)
      argumentBytes.push_back(argument.toLocal8Bit());
  }
  std::vector<char*> argv;
  for (QByteArray& bytes : argumentBytes) argv.push_back(bytes.data());
  argv.push_back(nullptr);

  int input[2] = {-1, -1};
  if (options.commandLineOnStdin && ::pipe2(input, O_CLOEXEC) != 0) return nullptr;
  int errors[2] = {-1, -1};
  if (options.captureErrorOutput && ::pipe2(errors, O_CLOEXEC) != 0) {
    if (input[0] >= 0) ::close(input[0]), ::close(input[1]);
    return nullptr;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.commandLineOnStdin) {
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (options.captureErrorOutput) {
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    if (options.captureOutputToo)
      posix_spawn_file_actions_adddup2(&actions, errors[1], STDOUT_FILENO);
  }
  const QByteArray folder = QFile::encodeName(options.workingFolder);
  if (!options.workingFolder.isEmpty())
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());

  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (options.commandLineOnStdin) {
    ::close(input[0]);
    if (spawned == 0) {
      // A command line is far smaller than a pipe's buffer, so this never blocks.
      const QByteArray line = (commandLine + QLatin1Char('\n')).toLocal8Bit();
      [[maybe_unused]] const ssize_t written = ::write(input[1], line.constData(), line.size());
    }
    ::close(input[1]);
  }
  if (options.captureErrorOutput) {
    ::close(errors[1]);
    if (spawned == 0) {
      ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
    } else {
      ::close(errors[0]);
    }
  }
  if (spawned != 0) return nullptr;
  return std::make_unique<LinuxProcess>(*this, pid, options.captureErrorOutput ? errors[0] : -1);
}

void LinuxProcesses::WaitForProcess(Process& process) { WaitForProcess(process, {}); }

void LinuxProcesses::WaitForProcess(Process& process, const std::function<bool()>& stopWaiting) {
  auto& linuxProcess = static_cast<LinuxProcess&>(process);
  while (process.ExitCode() == Process::kStillActive && !(stopWaiting && stopWaiting())) {
    QEventLoop loop;
    QTimer::singleShot(kWaitSliceMs, &loop, &QEventLoop::quit);
    std::unique_ptr<QSocketNotifier> ended;
    if (linuxProcess.pidFd() >= 0) {
      ended = std::make_unique<QSocketNotifier>(linuxProcess.pidFd(), QSocketNotifier::Read);
      QObject::connect(ended.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    }
    loop.exec();
  }
}

QStringList LinuxProcesses::RunningProgramNames() {
  ReapFinishedOrphans();
  QStringList names;
  std::vector<ProcessSource::Listed> processes;
  if (!proc_.List(processes)) return names;
  for (const ProcessSource::Listed& process : processes) {
    const QString name = proc_.ReadName(process.pid);
    if (!name.isEmpty()) names << name;
  }
  return names;
}

bool LinuxProcesses::IsProgramRunning(const QString& name) {
  // Asked every second by the media-server check: where no pidfd watches a program nobody
  // waits for, it is no zombie for longer than that.
  ReapFinishedOrphans();
  return processTable_.IsRunning(name.toLower());
}

}  // namespace orvex::platform
