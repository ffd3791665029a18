#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace orvex::testing {

// The environment of a real program that a test starts: private folders below temp for all it
// keeps per user, Qt's offscreen platform, and no system bus, so that it holds no sleep
// inhibitor and can power nothing off.
inline QProcessEnvironment PrivateEnvironment(const QTemporaryDir& temp) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const QString path = temp.filePath(QLatin1String(name));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QLatin1String(name), path);
  }
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                     QStringLiteral("unix:path=/nonexistent/orvex-no-system-bus"));
  return environment;
}

}  // namespace orvex::testing
