#pragma once

#include <QObject>
#include <QUrl>

#include "platform/shell.h"

namespace orvex::platform {

class Processes;

// The "open" action through xdg-open (xdg-utils), which hands the document to the desktop's
// handler. Started as any program is, never through a shell, and not waited for: it is watched
// for a few seconds, long enough to see it give up for want of a handler.
class XdgShell final : public Shell {
 public:
  explicit XdgShell(Processes& processes, QString opener = QStringLiteral("xdg-open"));

  OpenResult Open(const QString& fileOrAddress, std::function<void()> openerFailed = {}) override;
  // Whether an opener is still watched.
  bool Watching() const { return watching_ > 0; }

 private:
  Processes& processes_;
  QString opener_;
  // Parent of the watches still running.
  QObject watches_;
  int watching_ = 0;
};

// What to hand to the opener: an absolute address as it is, anything else as a local file.
QUrl ShellOpenUrl(const QString& fileOrAddress);

}  // namespace orvex::platform
