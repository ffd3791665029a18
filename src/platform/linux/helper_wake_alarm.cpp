#include "platform/linux/helper_wake_alarm.h"

#include <QDateTime>
#include <QFile>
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
// The helper's reason is one short line; more is not its.
constexpr qint64 kMaxReasonBytes = 300;
}  // namespace

HelperWakeAlarm::HelperWakeAlarm(QString systemctl, QString failureFolder)
    : systemctl_(std::move(systemctl)), failureFolder_(std::move(failureFolder)) {}

QString HelperWakeAlarm::HelpersReason(const QString& instance, const QDateTime& asked) const {
  QFile file(failureFolder_ + QLatin1Char('/') + instance + QStringLiteral(".failure"));
  // A reason older than the request belongs to an earlier one.
  if (file.fileTime(QFileDevice::FileModificationTime) < asked.addSecs(-1)) return {};
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString reason = QString::fromUtf8(file.read(kMaxReasonBytes)).section(QLatin1Char('\n'), 0, 0);
  // The journal takes one line of text.
  for (QChar& c : reason) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  return reason.trimmed();
}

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
  const QDateTime asked = QDateTime::currentDateTimeUtc();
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
    *failure = QStringLiteral(
        "the wake-up helper may be used only from an active local session, or by the users "
        "that scripts/install-wake.sh --user names");
  } else {
    // systemctl says only that the job failed; the helper says why.
    QString reason = HelpersReason(instance, asked);
    if (reason.isEmpty()) reason = errors.section(QLatin1Char('\n'), 0, 0).trimmed();
    *failure = QStringLiteral("the wake-up helper failed") +
               (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
  }
  return false;
}

}  // namespace orvex::platform
