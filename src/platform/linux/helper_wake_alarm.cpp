#include "platform/linux/helper_wake_alarm.h"

#include <QProcess>
#include <QStandardPaths>

namespace orvex::platform {

namespace {
// The helper only writes one sysfs file; systemctl waits for it, or for polkit to answer.
constexpr int kStartTimeoutMs = 30'000;
// systemctl's exit code for a unit that does not exist (LSB "not installed").
constexpr int kUnitNotInstalled = 5;
// systemctl's exit code when polkit refuses (LSB "insufficient privilege").
constexpr int kNotPermitted = 4;
}  // namespace

HelperWakeAlarm::HelperWakeAlarm(QString systemctl) : systemctl_(std::move(systemctl)) {}

QString HelperWakeAlarm::UnitName(const QString& instance) {
  return QStringLiteral("orvex-wake@") + instance + QStringLiteral(".service");
}

bool HelperWakeAlarm::Set(const QDateTime& when, QString* failure) {
  return StartUnit(QString::number(when.toSecsSinceEpoch()), failure);
}

bool HelperWakeAlarm::Clear(QString* failure) {
  return StartUnit(QStringLiteral("clear"), failure);
}

bool HelperWakeAlarm::StartUnit(const QString& instance, QString* failure) {
  const QString systemctl = systemctl_.isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("systemctl"))
                                : systemctl_;
  if (systemctl.isEmpty()) {
    *failure = QStringLiteral("systemctl is not available to start the wake-up helper");
    return false;
  }
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(systemctl,
                {QStringLiteral("start"), QStringLiteral("--no-ask-password"), UnitName(instance)});
  if (!process.waitForStarted()) {
    *failure = QStringLiteral("systemctl cannot be started: ") + process.errorString();
    return false;
  }
  if (!process.waitForFinished(kStartTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    *failure = QStringLiteral("the wake-up helper did not answer in time");
    return false;
  }
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;

  const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
  if (process.exitCode() == kUnitNotInstalled || errors.contains(QLatin1String(" not found"))) {
    *failure =
        QStringLiteral("the wake-up helper is not installed (scripts/install-wake.sh installs it)");
  } else if (process.exitCode() == kNotPermitted ||
             errors.contains(QLatin1String("Access denied")) ||
             errors.contains(QLatin1String("authentication required"))) {
    *failure = QStringLiteral("the wake-up helper may be used only from an active local session");
  } else {
    const QString reason = errors.section(QLatin1Char('\n'), 0, 0).trimmed();
    *failure = QStringLiteral("the wake-up helper failed") +
               (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
  }
  return false;
}

}  // namespace orvex::platform
