#pragma once

#include <QUrl>

#include "platform/shell.h"

namespace orvex {

// The real "open" action: QDesktopServices, which hands the document to the desktop's handler
// (xdg-open) as a detached program, so nothing is left to reap.
class DesktopShell final : public platform::Shell {
 public:
  bool Open(const QString& fileOrAddress) override;
};

// The address to open: an absolute address as it is, anything else as a local file.
QUrl ShellOpenUrl(const QString& fileOrAddress);

}  // namespace orvex
