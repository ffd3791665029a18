#include "platform/linux/xdg_shell.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "platform/command_line.h"
#include "platform/processes.h"

namespace orvex::platform {

namespace {
// xdg-open gives up within a second when no handler is to be had; a handler it runs itself
// (a desktop without its own opener) keeps it running for as long as the document is open.
constexpr int kWatchMs = 5000;
constexpr int kWatchStepMs = 100;
}  // namespace

QUrl ShellOpenUrl(const QString& fileOrAddress) {
  const QUrl url(fileOrAddress, QUrl::StrictMode);
  // A one-letter scheme is a Windows drive, not an address.
  if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile()) return url;
  return QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath());
}

XdgShell::XdgShell(Processes& processes, QString opener)
    : processes_(processes), opener_(std::move(opener)) {}

OpenResult XdgShell::Open(const QString& fileOrAddress, std::function<void()> openerFailed) {
  if (fileOrAddress.isEmpty()) return OpenResult::kNotFound;
  const QUrl url = ShellOpenUrl(fileOrAddress);
  // The opener starts even for a missing file and fails later; the shell's "open" answers "not
  // found" at once.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return OpenResult::kNotFound;
  const QString opener = QStandardPaths::findExecutable(opener_);
  if (opener.isEmpty()) return OpenResult::kNoOpener;
  // A local file goes as its path: every opener takes that, not all take a file URL.
  const QString argument = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
  std::shared_ptr<Process> process = processes_.Start(
      QLatin1Char('"') + opener + QStringLiteral("\" ") + QuoteWindowsArgument(argument));
  if (!process) return OpenResult::kNoOpener;
  if (!openerFailed) return OpenResult::kOpened;

  auto* watch = new QTimer(&watches_);
  auto steps = std::make_shared<int>(kWatchMs / kWatchStepMs);
  QObject::connect(watch, &QTimer::timeout, watch,
                   [this, watch, process, steps, failed = std::move(openerFailed)] {
                     const int code = process->ExitCode();
                     const bool running = code == Process::kStillActive;
                     if (running && --*steps > 0) return;
                     watch->stop();
                     watch->deleteLater();
                     --watching_;
                     if (!running && code != 0) failed();
                   });
  ++watching_;
  watch->start(kWatchStepMs);
  return OpenResult::kOpened;
}

}  // namespace orvex::platform
