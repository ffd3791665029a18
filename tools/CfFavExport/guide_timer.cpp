/*
 * Schedules a daily run of the guide grab as a pair of systemd user units, a service and a timer,
 * and takes it away again. The unit name is derived from the guide folder alone, so removal finds
 * what installation wrote without any stored record. Installation settles the command first, then
 * writes both units, reloads the user manager and enables the timer, in that order, and a failed
 * reload or enable deletes the files again. Where the user manager cannot be reached, the error
 * text carries a ready crontab line for the same command.
 */
#include "guide_timer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/quoting.h"
#include "common/user_units.h"

namespace orvex::cffav {

namespace {

// Goes into the name of each timer: with another value, removal would look for a different name
// than the one an installed timer has.
constexpr int kNameHashBytes = 8;

tools::UserUnits UnitsFor(const TimerEnvironment& environment, const QString& guideFolder) {
  return {QDir::cleanPath(environment.unitFolder), GuideTimerName(guideFolder)};
}

tools::ToolResult Systemctl(const TimerEnvironment& environment, const QStringList& arguments) {
  return tools::Systemctl(environment.systemctl, arguments);
}

QString NoUserManager(const QStringList& command, const QString& why) {
  return QStringLiteral(
             "no systemd user manager runs here (%1); run the grab daily from cron instead: "
             "\"crontab -e\" and add the line %2 (\"at tomorrow\" with the same command runs "
             "it once)")
      .arg(why, CronLine(command));
}

}  // namespace

// The search list is taken from the given environment. It is searched only when it has entries,
// because findExecutable falls back to the PATH of the running process when its list is empty.
TimerEnvironment ResolveTimerEnvironment(const QProcessEnvironment& environment) {
  TimerEnvironment result;
  result.unitFolder = tools::UserUnitFolder(environment);
  result.path = environment.value(QStringLiteral("PATH"));
  const QStringList path = result.path.split(u':', Qt::SkipEmptyParts);
  if (!path.isEmpty()) {
    result.systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"), path);
  }
  return result;
}

// Made absolute and cleaned before hashing, so "guide/" and "./guide" seen from the same directory
// share one timer. Symbolic links are not resolved: a folder reached through a link gets a name of
// its own.
QString GuideTimerName(const QString& guideFolder) {
  const QString folder = QDir::cleanPath(QFileInfo(guideFolder).absoluteFilePath());
  return tools::HashedUnitName(QStringLiteral("orvex-guide-"), folder, kNameHashBytes);
}

// The folder must be absolute, since systemd and cron do not start the command in the caller's
// current directory. Prefix and folder form one argument, so a space in the folder does not split
// it.
QStringList GrabCommand(const QString& program, const QString& guideFolder) {
  return {program, QStringLiteral("--grab"),
          QStringLiteral("-cf:") + QDir::cleanPath(QFileInfo(guideFolder).absoluteFilePath())};
}

QString GrabServiceText(const QStringList& command, const QString& path) {
  // The user manager's own PATH is short; the grabber is found where the installing shell finds
  // it.
  const QString environment = path.isEmpty() || tools::HasControlCharacter(path)
                                  ? QString()
                                  : QStringLiteral("Environment=") +
                                        tools::QuoteUnitValue(QStringLiteral("PATH=") + path) +
                                        u'\n';
  // Both values go in with one arg call, which does not look for place markers in inserted text: a
  // "%2" inside PATH stays as it is. An empty first value leaves no blank line, as the Environment
  // line brings its own line break.
  return QStringLiteral(
             "[Unit]\n"
             "Description=Orvex Start: fetch the TV guide\n"
             "\n"
             "[Service]\n"
             "Type=oneshot\n"
             "%1"
             "ExecStart=%2\n")
      .arg(environment, tools::SystemdCommandLine(command));
}

// Only the timer has an [Install] section: enabling it ties it to timers.target, and the timer in
// turn starts the service named here.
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

// The escape is added after the shell quoting, so that the quoting does not treat the backslash as
// part of the argument: "50%" ends up as "50\%".
QString CronLine(const QStringList& command) {
  // cron ends the command at an unescaped "%".
  return QStringLiteral("@daily ") +
         tools::ShellCommandLine(command).replace(u'%', QStringLiteral("\\%"));
}

bool InstallGuideTimer(const TimerEnvironment& environment, const QString& program,
                       const QString& guideFolder, QTextStream& out, QString* error) {
  const QStringList command = GrabCommand(program, guideFolder);
  // Checked before the search for systemctl, so the crontab line offered below is also built only
  // from a command without line breaks.
  if (tools::HasControlCharacter(command.join(u' '))) {
    *error = QStringLiteral("a unit file cannot name a folder with a control character");
    return false;
  }
  if (environment.systemctl.isEmpty()) {
    *error = NoUserManager(command, QStringLiteral("no systemctl on PATH"));
    return false;
  }
  const tools::UserUnits units = UnitsFor(environment, guideFolder);
  if (!tools::WriteUnitPair(units, GrabServiceText(command, environment.path),
                            GrabTimerText(units.ServiceName()), error)) {
    return false;
  }
  // A failing daemon-reload is how a missing user manager shows.
  const tools::ToolResult reload = Systemctl(environment, {QStringLiteral("daemon-reload")});
  if (!reload.succeeded) {
    tools::DeleteUnitFiles(units);
    *error = NoUserManager(command, reload.failure);
    return false;
  }
  const tools::ToolResult enable = Systemctl(
      environment, {QStringLiteral("enable"), QStringLiteral("--now"), units.TimerName()});
  if (!enable.succeeded) {
    tools::DeleteUnitFiles(units);
    // The manager has already loaded the units by now, so it must reload to forget the deleted
    // files.
    Systemctl(environment, {QStringLiteral("daemon-reload")});
    *error = enable.failure;
    return false;
  }
  out << QStringLiteral(
             "The timer %1.timer fetches the guide into %2 once a day, and at the next start "
             "after a day the PC was off (%3); \"systemctl --user list-timers\" shows it.\n")
             .arg(units.name, QDir::toNativeSeparators(guideFolder),
                  QDir::toNativeSeparators(units.TimerPath()));
  if (tools::HasControlCharacter(environment.path)) {
    // A unit line cannot carry it: the grab runs with the user manager's own PATH.
    out << QStringLiteral(
        "warning: PATH holds a line break or another control character, which a unit file "
        "cannot carry; the grab runs with the user manager's own PATH, so give the grabber "
        "command with its full path if that PATH does not find it.\n");
  }
  return true;
}

bool RemoveGuideTimer(const TimerEnvironment& environment, const QString& guideFolder,
                      QTextStream& out, QString* error) {
  const tools::UserUnits units = UnitsFor(environment, guideFolder);
  // Removing a timer that is not there counts as success, so the call can be repeated.
  if (!units.Exist()) {
    out << QStringLiteral("No guide timer was installed for %1.\n")
               .arg(QDir::toNativeSeparators(guideFolder));
    return true;
  }
  if (!environment.systemctl.isEmpty()) {
    // Runs while the unit files still exist, because systemctl reads the [Install] section to find
    // the links to undo. Its result is ignored: the files are deleted either way.
    Systemctl(environment, {QStringLiteral("disable"), QStringLiteral("--now"), units.TimerName()});
  }
  // A missing file is no error, so half a pair can be cleared too.
  if ((QFile::exists(units.TimerPath()) && !QFile::remove(units.TimerPath())) ||
      (QFile::exists(units.ServicePath()) && !QFile::remove(units.ServicePath()))) {
    *error = QStringLiteral("cannot delete the units %1.timer and .service in %2")
                 .arg(units.name, environment.unitFolder);
    return false;
  }
  if (!environment.systemctl.isEmpty()) Systemctl(environment, {QStringLiteral("daemon-reload")});
  out << QStringLiteral("The guide timer %1.timer is removed.\n").arg(units.name);
  return true;
}

}  // namespace orvex::cffav
