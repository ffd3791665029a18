#include "child_reaper.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QThread>

namespace orvex::cffav {

namespace {

// What a grabber left behind gets this long to end on SIGTERM.
constexpr int kGraceMs = 2000;
constexpr int kPollMs = 20;

struct ProcessEntry {
  pid_t parent = 0;
  bool zombie = false;
};

// Every process of /proc with its parent: "pid (comm) state ppid ...", comm may hold anything.
QHash<pid_t, ProcessEntry> ProcessTable() {
  QHash<pid_t, ProcessEntry> table;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& entry : entries) {
    bool ok = false;
    const pid_t pid = entry.toInt(&ok);
    if (!ok) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) continue;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2) continue;
    table.insert(pid, {static_cast<pid_t>(fields[1].toInt()), fields[0] == "Z"});
  }
  return table;
}

// This process's descendants, nearest first; `live` leaves out the zombies.
QList<pid_t> Descendants(const QHash<pid_t, ProcessEntry>& table, bool live) {
  QList<pid_t> found;
  QList<pid_t> parents{::getpid()};
  while (!parents.isEmpty()) {
    const pid_t parent = parents.takeFirst();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
      if (it->parent != parent) continue;
      parents << it.key();
      if (!live || !it->zombie) found << it.key();
    }
  }
  return found;
}

// Collects the exit of each ended child: an orphan that ended is a zombie of ours.
void ReapChildren(const QHash<pid_t, ProcessEntry>& table) {
  const pid_t self = ::getpid();
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    if (it->parent == self) ::waitpid(it.key(), nullptr, WNOHANG);
  }
}

void SignalAll(const QList<pid_t>& pids, int signal) {
  for (const pid_t pid : pids) ::kill(pid, signal);
}

}  // namespace

ChildReaper::ChildReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

ChildReaper::~ChildReaper() {
  QHash<pid_t, ProcessEntry> table = ProcessTable();
  QList<pid_t> left = Descendants(table, true);
  SignalAll(left, SIGTERM);
  const QDeadlineTimer grace(kGraceMs);
  // A process stuck in the kernel cannot even be killed: the tool does not wait for it forever.
  const QDeadlineTimer giveUp(3 * kGraceMs);
  bool killed = false;
  while (!giveUp.hasExpired()) {
    ReapChildren(table);
    table = ProcessTable();
    left = Descendants(table, true);
    if (left.isEmpty()) {
      if (Descendants(table, false).isEmpty()) break;
    } else if (grace.hasExpired() || killed) {
      // Also those started since: a dying child may still have forked.
      SignalAll(left, SIGKILL);
      killed = true;
    }
    QThread::msleep(kPollMs);
  }
}

}  // namespace orvex::cffav
