#include "platform/linux/logind_power.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>

namespace orvex::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// logind's PowerOffWithFlags: without this flag root ignores inhibitors.
constexpr quint64 kRootCheckInhibitors = 1;
// The timer runs on the monotonic clock, which stands still while the machine sleeps.
constexpr int kResumeWaitMs = 60'000;

const QString kNoBus = QStringLiteral("the system bus is not available");

// logind's own words, or polkit's through it ("Interactive authentication required.").
QString Reason(const QDBusError& error) {
  const QString message = error.message().trimmed();
  return message.isEmpty() ? error.name() : message;
}

class SleepWatcher : public QObject {
  Q_OBJECT
 public:
  explicit SleepWatcher(QEventLoop& loop) : loop_(loop) {}

 public slots:
  void PrepareForSleep(bool starting) {
    if (!starting) loop_.quit();
  }

 private:
  QEventLoop& loop_;
};
}  // namespace

bool LogindPower::Hibernate(QString* failure) {
  QDBusConnection& bus = bus_;
  if (!bus.isConnected()) {
    *failure = kNoBus;
    return false;
  }
  QEventLoop loop;
  SleepWatcher watcher(loop);
  bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), &watcher,
              SLOT(PrepareForSleep(bool)));
  QDBusInterface manager(kService, kPath, kManager, bus);
  const QDBusReply<void> reply = manager.call(QStringLiteral("Hibernate"), false);
  if (!reply.isValid()) {
    *failure = Reason(reply.error());
    return false;
  }
  // Windows returns from hibernation only after the resume; logind answers at once.
  QTimer::singleShot(kResumeWaitMs, &loop, &QEventLoop::quit);
  loop.exec();
  return true;
}

bool LogindPower::PowerOff(bool forced, QString* failure) {
  QDBusConnection& bus = bus_;
  if (!bus.isConnected()) {
    *failure = kNoBus;
    return false;
  }
  QDBusInterface manager(kService, kPath, kManager, bus);
  const QDBusReply<void> reply =
      forced ? manager.call(QStringLiteral("PowerOffWithFlags"), quint64{0})
             : manager.call(QStringLiteral("PowerOffWithFlags"), kRootCheckInhibitors);
  if (reply.isValid()) return true;
  *failure = Reason(reply.error());
  return false;
}

}  // namespace orvex::platform

#include "logind_power.moc"
