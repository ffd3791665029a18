#include "grabber.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "child_reaper.h"
#include "common/quoting.h"

namespace orvex::cffav {

namespace {

// A grabber asked to end gets this long to do so before it is killed.
constexpr int kTerminateGraceMs = 5000;
constexpr int kPollMs = 1000;

// The grabber leads a process group of its own, so that what it started ends with it.
void Stop(QProcess& process) {
  const qint64 group = process.processId();
  if (group > 0) ::kill(static_cast<pid_t>(-group), SIGTERM);
  if (!process.waitForFinished(kTerminateGraceMs)) {
    if (group > 0) ::kill(static_cast<pid_t>(-group), SIGKILL);
    process.kill();
    process.waitForFinished();
  }
  if (group > 0) ::kill(static_cast<pid_t>(-group), SIGKILL);
}

}  // namespace

std::optional<QStringList> SplitGrabberCommand(const QString& command, QString* error) {
  for (const QChar c : command) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      *error = QStringLiteral("the grabber command holds a control character");
      return std::nullopt;
    }
  }
  const std::optional<QStringList> words = tools::SplitShellWords(command, error);
  if (!words) {
    *error = QStringLiteral("the grabber command cannot be split into words: ") + *error;
    return std::nullopt;
  }
  if (words->isEmpty() || words->first().isEmpty()) {
    *error = QStringLiteral("the grabber command is empty");
    return std::nullopt;
  }
  return words;
}

bool RunGrabber(const QStringList& command, const GrabLimits& limits, QByteArray* output,
                QString* error) {
  output->clear();
  const bool ran = RunGrabber(
      command, limits, [output](QByteArrayView piece) { output->append(piece); }, error);
  if (!ran) output->clear();
  return ran;
}

bool RunGrabber(const QStringList& command, const GrabLimits& limits,
                const std::function<void(QByteArrayView)>& output, QString* error) {
  const QString name = QFileInfo(command.first()).fileName();
  // Declared before the process, so that it ends what the grabber left only after the grabber.
  const ChildReaper reaper;
  QProcess process;
  process.setProgram(command.first());
  process.setArguments(command.mid(1));
  // A grabber that asks questions is not configured; with no input it ends instead of waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Its own group for Stop; and should we be killed, the grabber is asked to end too.
  const pid_t self = ::getpid();
  process.setChildProcessModifier([self] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != self) ::raise(SIGTERM);
  });
  process.start();
  if (!process.waitForStarted()) {
    *error = QStringLiteral("cannot start the grabber \"%1\": %2")
                 .arg(command.first(), process.errorString());
    return false;
  }

  const QDeadlineTimer deadline(qint64{limits.seconds} * 1000);
  qint64 written = 0;
  bool wroteText = false;  // more than blanks and line breaks
  for (;;) {
    // Sampled before the read, so that what an ended grabber wrote last is read too.
    const bool running = process.state() != QProcess::NotRunning;
    const QByteArray piece = process.readAllStandardOutput();
    written += piece.size();
    if (written > limits.bytes) {
      Stop(process);
      *error = QStringLiteral("the grabber \"%1\" wrote more than %2 MB and was stopped")
                   .arg(name)
                   .arg(limits.bytes / (1024 * 1024));
      return false;
    }
    if (!piece.isEmpty()) {
      wroteText = wroteText || !piece.trimmed().isEmpty();
      output(piece);
    }
    if (!running) break;
    if (deadline.hasExpired()) {
      Stop(process);
      *error =
          QStringLiteral("the grabber \"%1\" did not finish within %2 and was stopped")
              .arg(name, limits.seconds == 1 ? QStringLiteral("1 second")
                                             : QStringLiteral("%1 seconds").arg(limits.seconds));
      return false;
    }
    const int wait = static_cast<int>(std::min<qint64>(kPollMs, deadline.remainingTime()));
    // False at once when the grabber closed its output but runs on: then wait for its end.
    if (!process.waitForReadyRead(wait) && process.state() != QProcess::NotRunning) {
      process.waitForFinished(wait);
    }
  }

  if (process.exitStatus() != QProcess::NormalExit) {
    *error = QStringLiteral("the grabber \"%1\" ended abnormally").arg(name);
    return false;
  }
  if (process.exitCode() != 0) {
    *error = QStringLiteral("the grabber \"%1\" failed with exit code %2")
                 .arg(name)
                 .arg(process.exitCode());
    return false;
  }
  if (!wroteText) {
    *error = QStringLiteral("the grabber \"%1\" wrote no guide").arg(name);
    return false;
  }
  return true;
}

}  // namespace orvex::cffav
