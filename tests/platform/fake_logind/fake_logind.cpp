// A stand-in for systemd-logind's manager on a private bus, for tests of the program's logind
// calls and for trying the program without a machine that could power off. It takes the name
// org.freedesktop.login1 on the bus of DBUS_SYSTEM_BUS_ADDRESS, prints one line per call or
// released inhibitor on standard output, and refuses to power off or hibernate.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <list>

namespace {

// One entry of the ListInhibitors reply. The order of the fields is the order on the wire, four
// strings and two unsigned 32-bit numbers, so both stream operators have to keep to it.
struct Inhibitor {
  QString what, who, why, mode;
  quint32 uid = 0;
  quint32 pid = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Inhibitor& inhibitor) {
  argument.beginStructure();
  argument << inhibitor.what << inhibitor.who << inhibitor.why << inhibitor.mode << inhibitor.uid
           << inhibitor.pid;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Inhibitor& inhibitor) {
  argument.beginStructure();
  argument >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> inhibitor.uid >>
      inhibitor.pid;
  argument.endStructure();
  return argument;
}

// Flushes after every line, because standard output to a pipe is buffered in blocks and a reader
// waiting for the line would not get it.
void Say(const QString& line) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

}  // namespace

// Specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace,
// and ahead of the registration in main.
Q_DECLARE_METATYPE(Inhibitor)

class Manager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  // Closes only the descriptors; the notifiers are children of the manager and go with it.
  ~Manager() override {
    for (Held& held : held_) ::close(held.readEnd);
  }

 public slots:
  // Hands the caller the write end of a pipe and watches the read end. The inhibitor lasts as long
  // as a copy of the write end is open, so it also ends when its holder dies without releasing it.
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                  const QString& mode) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
      return {};
    }
    const QString text =
        what + QLatin1Char('|') + who + QLatin1Char('|') + why + QLatin1Char('|') + mode;
    Say(QStringLiteral("inhibit ") + text);
    // The reference stays valid while other entries come and go, because a std::list does not move
    // its elements.
    Held& held = held_.emplace_back();
    const QString caller = message().service();
    // The user and process ids are asked from the bus by the caller's unique name, since the
    // caller does not pass them.
    held.inhibitor = {what,
                      who,
                      why,
                      mode,
                      connection().interface()->serviceUid(caller).value(),
                      connection().interface()->servicePid(caller).value()};
    held.readEnd = ends[0];
    // The holder's end closing makes the read end readable: the inhibitor is gone.
    held.notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    // The handler finds its entry by descriptor number. That number is unique among the held ones,
    // because an entry is erased in the same step in which its descriptor is closed.
    const int readEnd = ends[0];
    connect(held.notifier, &QSocketNotifier::activated, this, [this, readEnd, text] {
      Say(QStringLiteral("release ") + text);
      for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->readEnd != readEnd) continue;
        // The notifier is stopped before its descriptor closes, and deleted later because this
        // code runs inside its own signal.
        it->notifier->setEnabled(false);
        it->notifier->deleteLater();
        ::close(it->readEnd);
        held_.erase(it);
        break;
      }
    });
    // QDBusUnixFileDescriptor duplicates the descriptor, so the original has to be closed here;
    // left open, it would keep the read end from ever seeing the holder go.
    QDBusUnixFileDescriptor writeEnd(ends[1]);  // a copy travels to the caller
    ::close(ends[1]);
    return writeEnd;
  }

  QList<Inhibitor> ListInhibitors() {
    QList<Inhibitor> list;
    for (const Held& held : held_) list << held.inhibitor;
    return list;
  }

  // The flag prints as 0 or 1, so a call that is not interactive gives "poweroff 0".
  void PowerOff(bool interactive) { Refuse(QStringLiteral("poweroff %1").arg(interactive)); }
  void PowerOffWithFlags(quint64 flags) {
    Refuse(QStringLiteral("poweroff-with-flags %1").arg(flags));
  }
  void Hibernate(bool interactive) { Refuse(QStringLiteral("hibernate %1").arg(interactive)); }

 private:
  struct Held {
    Inhibitor inhibitor;
    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
  };

  // Works only during a D-Bus call, whose context sendErrorReply uses; the error takes the place
  // of the slot's normal empty reply.
  void Refuse(const QString& call) {
    Say(call);
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("a stand-in powers nothing off"));
  }

  std::list<Held> held_;
};

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  // Both the structure and its list have to be known to QtDBus before ListInhibitors can be
  // answered.
  qDBusRegisterMetaType<Inhibitor>();
  qDBusRegisterMetaType<QList<Inhibitor>>();
  QDBusConnection bus = QDBusConnection::systemBus();
  Manager manager;
  // The object is registered before the name is taken, so a client that sees the name can already
  // call it.
  if (!bus.isConnected() ||
      !bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
    Say(QStringLiteral("failed"));
    return 1;
  }
  // Printed only once the name is owned, so whoever started the program can wait for this line
  // before calling.
  Say(QStringLiteral("ready"));
  return application.exec();
}

#include "fake_logind.moc"
