#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace orvex::cffav {

// Where the user's systemd units live and how to reach the user manager: from XDG_CONFIG_HOME
// (or HOME) and the systemctl on PATH.
struct TimerEnvironment {
  QString unitFolder;
  QString systemctl;  // empty when there is none
  QString path;       // the PATH the grab runs with
};

TimerEnvironment ResolveTimerEnvironment(const QProcessEnvironment& environment);

// One timer per guide folder: "orvex-guide-" and a hash of the folder's absolute path.
QString GuideTimerName(const QString& guideFolder);

// The command the timer runs: this program with --grab and the guide folder.
QStringList GrabCommand(const QString& program, const QString& guideFolder);

QString GrabServiceText(const QStringList& command, const QString& path);
QString GrabTimerText(const QString& serviceName);

// The crontab line that does the timer's work where no systemd user manager runs.
QString CronLine(const QStringList& command);

// Writes the service and timer units and enables the timer; on failure nothing of them is left.
bool InstallGuideTimer(const TimerEnvironment& environment, const QString& program,
                       const QString& guideFolder, QTextStream& out, QString* error);
// Disables the timer and deletes its units.
bool RemoveGuideTimer(const TimerEnvironment& environment, const QString& guideFolder,
                      QTextStream& out, QString* error);

}  // namespace orvex::cffav
