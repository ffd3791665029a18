#include "widgets/desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvex {

QUrl ShellOpenUrl(const QString& fileOrAddress) {
  const QUrl url(fileOrAddress, QUrl::StrictMode);
  // A one-letter scheme is a Windows drive, not an address.
  if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile()) return url;
  return QUrl::fromLocalFile(fileOrAddress);
}

bool DesktopShell::Open(const QString& fileOrAddress) {
  if (fileOrAddress.isEmpty()) return false;
  const QUrl url = ShellOpenUrl(fileOrAddress);
  // The desktop's opener starts even for a missing file and fails later, unseen; the shell's
  // "open" answers "not found" at once.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace orvex
