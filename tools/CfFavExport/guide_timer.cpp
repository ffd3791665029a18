#include "guide_timer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "quoting.h"
#include "tool_process.h"

namespace orvex::cffav {

namespace {

constexpr int kNameHashBytes = 8;

struct UnitFiles {
  QString name;
  QString timerPath;
  QString servicePath;
};

UnitFiles UnitFilesFor(const TimerEnvironment& environment, const QString& guideFolder) {
  const QString name = GuideTimerName(guideFolder);
  return {name, QDir(environment.unitFolder).filePath(name + QStringLiteral(".timer")),
          QDir(environment.unitFolder).filePath(name + QStringLiteral(".service"))};
}

// A value in double quotes for a unit file line other than ExecStart=: "%" doubled against
// specifiers; "$" means nothing there.
QString QuoteUnitValue(const QString& value) {
  QString out = QStringLiteral("\"");
  for (const QChar c : value) {
    if (c == u'\\' || c == u'"') out += u'\\';
    if (c == u'%') out += u'%';
    out += c;
  }
  return out + u'"';
}

bool WriteUnitFile(const QString& path, const QString& text, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

jt::ToolResult Systemctl(const TimerEnvironment& environment, const QStringList& arguments) {
  return jt::RunTool(environment.systemctl, QStringList{QStringLiteral("--user")} + arguments);
}

void DeleteUnitFiles(const UnitFiles& units) {
  QFile::remove(units.timerPath);
  QFile::remove(units.servicePath);
}

QString NoUserManager(const QStringList& command, const QString& why) {
  return QStringLiteral(
             "no systemd user manager runs here (%1); run the grab daily from cron instead: "
             "\"crontab -e\" and add the line %2 (\"at tomorrow\" with the same command runs "
             "it once)")
      .arg(why, CronLine(command));
}

}  // namespace

TimerEnvironment ResolveTimerEnvironment(const QProcessEnvironment& environment) {
  TimerEnvironment result;
  QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
  if (!QDir::isAbsolutePath(config)) {
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty()) home = QDir::homePath();
    config = home + QStringLiteral("/.config");
  }
  result.unitFolder = QDir::cleanPath(config + QStringLiteral("/systemd/user"));
  result.path = environment.value(QStringLiteral("PATH"));
  const QStringList path = result.path.split(u':', Qt::SkipEmptyParts);
  if (!path.isEmpty()) {
    result.systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"), path);
  }
  return result;
}

QString GuideTimerName(const QString& guideFolder) {
  const QString folder = QDir::cleanPath(QFileInfo(guideFolder).absoluteFilePath());
  const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("orvex-guide-") + QString::fromLatin1(hash.left(kNameHashBytes).toHex());
}

QStringList GrabCommand(const QString& program, const QString& guideFolder) {
  return {program, QStringLiteral("--grab"),
          QStringLiteral("-cf:") + QDir::cleanPath(QFileInfo(guideFolder).absoluteFilePath())};
}

QString GrabServiceText(const QStringList& command, const QString& path) {
  // The user manager's own PATH is short; the grabber is found where the installing shell finds
  // it.
  const QString environment =
      path.isEmpty() || jt::HasControlCharacter(path)
          ? QString()
          : QStringLiteral("Environment=") + QuoteUnitValue(QStringLiteral("PATH=") + path) + u'\n';
  return QStringLiteral(
             "[Unit]\n"
             "Description=Orvex Start: fetch the TV guide\n"
             "\n"
             "[Service]\n"
             "Type=oneshot\n"
             "%1"
             "ExecStart=%2\n")
      .arg(environment, jt::SystemdCommandLine(command));
}

QString GrabTimerText(const QString& serviceName) {
  // Persistent: a PC that was off at the hour fetches at its next start. The delay spreads the
  // grabbers' visits to their sources.
  return QStringLiteral(
             "[Unit]\n"
             "Description=Orvex Start: fetch the TV guide daily\n"
             "\n"
             "[Timer]\n"
             "OnCalendar=daily\n"
             "Persistent=true\n"
             "RandomizedDelaySec=10min\n"
             "Unit=%1\n"
             "\n"
             "[Install]\n"
             "WantedBy=timers.target\n")
      .arg(serviceName);
}

QString CronLine(const QStringList& command) {
  // cron ends the command at an unescaped "%".
  return QStringLiteral("@daily ") +
         jt::ShellCommandLine(command).replace(u'%', QStringLiteral("\\%"));
}

bool InstallGuideTimer(const TimerEnvironment& environment, const QString& program,
                       const QString& guideFolder, QTextStream& out, QString* error) {
  const QStringList command = GrabCommand(program, guideFolder);
  if (jt::HasControlCharacter(command.join(u' '))) {
    *error = QStringLiteral("a unit file cannot name a folder with a control character");
    return false;
  }
  if (environment.systemctl.isEmpty()) {
    *error = NoUserManager(command, QStringLiteral("no systemctl on PATH"));
    return false;
  }
  const UnitFiles units = UnitFilesFor(environment, guideFolder);
  if (!QDir().mkpath(environment.unitFolder)) {
    *error = QStringLiteral("cannot create %1").arg(environment.unitFolder);
    return false;
  }
  if (!WriteUnitFile(units.servicePath, GrabServiceText(command, environment.path), error) ||
      !WriteUnitFile(units.timerPath, GrabTimerText(units.name + QStringLiteral(".service")),
                     error)) {
    DeleteUnitFiles(units);
    return false;
  }
  // A failing daemon-reload is how a missing user manager shows.
  const jt::ToolResult reload = Systemctl(environment, {QStringLiteral("daemon-reload")});
  if (!reload.succeeded) {
    DeleteUnitFiles(units);
    *error = NoUserManager(command, reload.failure);
    return false;
  }
  const jt::ToolResult enable = Systemctl(
      environment,
      {QStringLiteral("enable"), QStringLiteral("--now"), units.name + QStringLiteral(".timer")});
  if (!enable.succeeded) {
    DeleteUnitFiles(units);
    Systemctl(environment, {QStringLiteral("daemon-reload")});
    *error = enable.failure;
    return false;
  }
  out << QStringLiteral(
             "The timer %1.timer fetches the guide into %2 once a day, and at the next start "
             "after a day the PC was off (%3); \"systemctl --user list-timers\" shows it.\n")
             .arg(units.name, QDir::toNativeSeparators(guideFolder),
                  QDir::toNativeSeparators(units.timerPath));
  return true;
}

bool RemoveGuideTimer(const TimerEnvironment& environment, const QString& guideFolder,
                      QTextStream& out, QString* error) {
  const UnitFiles units = UnitFilesFor(environment, guideFolder);
  if (!QFile::exists(units.timerPath) && !QFile::exists(units.servicePath)) {
    out << QStringLiteral("No guide timer was installed for %1.\n")
               .arg(QDir::toNativeSeparators(guideFolder));
    return true;
  }
  if (!environment.systemctl.isEmpty()) {
    Systemctl(environment, {QStringLiteral("disable"), QStringLiteral("--now"),
                            units.name + QStringLiteral(".timer")});
  }
  if ((QFile::exists(units.timerPath) && !QFile::remove(units.timerPath)) ||
      (QFile::exists(units.servicePath) && !QFile::remove(units.servicePath))) {
    *error = QStringLiteral("cannot delete the units %1.timer and .service in %2")
                 .arg(units.name, environment.unitFolder);
    return false;
  }
  if (!environment.systemctl.isEmpty()) Systemctl(environment, {QStringLiteral("daemon-reload")});
  out << QStringLiteral("The guide timer %1.timer is removed.\n").arg(units.name);
  return true;
}

}  // namespace orvex::cffav
