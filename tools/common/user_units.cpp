/*
 * Locates the user's systemd unit folder, derives unit names, writes and deletes unit files, and
 * runs systemctl against the user manager. WriteUnitPair makes the folder and calls WriteUnitFile
 * for the service and then the timer, deleting both if either fails. Writing or deleting files
 * does not run systemctl; that is a separate call.
 */
#include "common/user_units.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace orvex::tools {

QString XdgBaseFolder(const QProcessEnvironment& environment, const QString& variable,
                      const QString& homeRelativeDefault) {
  const QString value = environment.value(variable);
  // An unset variable reads as an empty string, which is not absolute, so it falls through to the
  // default just as a relative path does.
  if (QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  QString home = environment.value(QStringLiteral("HOME"));
  if (home.isEmpty()) home = QDir::homePath();
  return QDir::cleanPath(home + u'/' + homeRelativeDefault);
}

QString UserUnitFolder(const QProcessEnvironment& environment) {
  return XdgBaseFolder(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config")) +
         QStringLiteral("/systemd/user");
}

QString HashedUnitName(const QString& prefix, const QString& key, int hashBytes) {
  const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
  // Each hash byte becomes two hex digits, so a hashBytes of 8 adds 16 characters to the prefix.
  return prefix + QString::fromLatin1(hash.left(hashBytes).toHex());
}

bool UserUnits::Exist() const { return QFile::exists(TimerPath()) || QFile::exists(ServicePath()); }

bool WriteUnitFile(const QString& path, const QString& text, QString* error) {
  QSaveFile file(path);
  // The text takes the place of the file at commit, so an earlier failure leaves an existing file
  // as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

bool WriteUnitPair(const UserUnits& units, const QString& serviceText, const QString& timerText,
                   QString* error) {
  if (!QDir().mkpath(units.folder)) {
    *error = QStringLiteral("cannot create %1").arg(units.folder);
    return false;
  }
  if (!WriteUnitFile(units.ServicePath(), serviceText, error) ||
      !WriteUnitFile(units.TimerPath(), timerText, error)) {
    // The service may already be in place when the timer fails. This also removes a pair that
    // stood there before the call.
    DeleteUnitFiles(units);
    return false;
  }
  return true;
}

void DeleteUnitFiles(const UserUnits& units) {
  QFile::remove(units.TimerPath());
  QFile::remove(units.ServicePath());
}

ToolResult Systemctl(const QString& systemctl, const QStringList& arguments, int timeoutMs) {
  return RunTool(systemctl, QStringList{QStringLiteral("--user")} + arguments, {}, timeoutMs);
}

}  // namespace orvex::tools
