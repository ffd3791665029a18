#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "common/tool_process.h"

namespace orvex::tools {

// An XDG base folder: the variable's value when it is absolute, else the documented default
// under HOME (".config", ".local/share").
QString XdgBaseFolder(const QProcessEnvironment& environment, const QString& variable,
                      const QString& homeRelativeDefault);

// Where the user's systemd units live: $XDG_CONFIG_HOME/systemd/user.
QString UserUnitFolder(const QProcessEnvironment& environment);

// Unit names allow few characters, so a unit is named after a hash of what it stands for:
// the prefix and the first `hashBytes` of the key's SHA-256 in hex.
QString HashedUnitName(const QString& prefix, const QString& key, int hashBytes);

// The .timer and .service pair of one user unit.
struct UserUnits {
  QString folder;
  QString name;  // without suffix

  QString TimerName() const { return name + QStringLiteral(".timer"); }
  QString ServiceName() const { return name + QStringLiteral(".service"); }
  QString TimerPath() const { return folder + u'/' + TimerName(); }
  QString ServicePath() const { return folder + u'/' + ServiceName(); }
  bool Exist() const;
};

// Replaces one unit file whole, so that the user manager never reads half of it.
bool WriteUnitFile(const QString& path, const QString& text, QString* error);

// Writes the service, then the timer, into the unit folder, which it makes when missing; on
// failure neither file is left behind.
bool WriteUnitPair(const UserUnits& units, const QString& serviceText, const QString& timerText,
                   QString* error);

void DeleteUnitFiles(const UserUnits& units);

// "systemctl --user ARGUMENTS", for at most `timeoutMs`.
ToolResult Systemctl(const QString& systemctl, const QStringList& arguments,
                     int timeoutMs = kToolTimeoutMs);

}  // namespace orvex::tools
