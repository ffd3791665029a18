// Runs the built jt against stand-in systemctl and at scripts in a temporary home, so no test
// ever reaches the real schedulers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "common/quoting.h"

namespace {

// CommandLine passes this as the second value of /sc. The text must not turn up in anything jt
// prints or leaves on disk.
const QString kPassword = QStringLiteral("S3cr3t-pw");
const QString kJobName = QStringLiteral("051224_201000~News~News__Night_Edition.job");
// Every character that quoting has to keep away from systemd and the shell.
const QString kNastyJobName = QStringLiteral("051224_201000~It's (a) $HOME %h `id`~\"q\";x\\y.job");

// The values of a registration line that tests vary. A test names just the fields it changes, as
// in Register({.disabled = "1"}), and the rest keep a job that runs once, wakes the PC and is
// deleted afterwards.
struct JobLine {
  QString jobName = kJobName;
  QString parameters = QStringLiteral("/sched /data/inf/a b.inf");
  QString deleteWhenDone = QStringLiteral("1");
  QString disabled = QStringLiteral("0");
  QString systemRequired = QStringLiteral("1");
};

struct JtResult {
  int exitCode = -1;
  QString output;
  QString errors;
};

// A file that cannot be opened reads as an empty string, so a check for empty text cannot tell a
// missing file from an empty one.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Skipping empty parts drops the piece after the last line feed, so "a\nb\n" gives two entries.
// Blank lines inside the file vanish too.
QStringList ReadLines(const QString& path) {
  return ReadText(path).split(u'\n', Qt::SkipEmptyParts);
}

void WriteScript(const QString& path, const QString& body) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(("#!/bin/sh\n" + body).toUtf8());
  // Closing flushes the script before it is made executable and run.
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Gives each test its own folder tree, with scripts in place of systemctl, at and the application,
// and a running process named atd. The scripts record their calls under logs/ and look there for
// flag files that make them fail or hang, so a test steers them by creating files. jt finds the
// tree through the variables in environment_, which a test may change between runs.
class JtTest : public testing::Test {
 protected:
  // The folders come first because the scripts and logs are written into them. The systemctl
  // script goes by argument position: in "--user enable --now x.timer", $2 is the verb and $4 the
  // unit. It logs a call before it looks at the flags, so failed calls are recorded as well, and
  // it tests for a hang before a failure and for a failure before the wake refusal.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* folder : {"home", "data", "config", "bin", "logs", "Orvex Start"}) {
      ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
    }
    // With logs/fail-wake it answers as the user manager of systemd 252 does, which lacks
    // CAP_WAKE_ALARM: the start of a wake timer fails.
    // Its version is the one in logs/version; with logs/hang-enable its enable hangs.
    WriteScript(
        Path("bin/systemctl"),
        QStringLiteral("if [ \"$1\" = --version ]; then echo \"systemd $(cat '%6') (Debian)\"; "
                       "exit 0; fi\n"
                       "printf '%s\\n' \"$*\" >> '%1'\n"
                       "[ -e '%7' ] && [ \"$2\" = enable ] && exec sleep 60\n"
                       "[ -e '%2'\"$2\" ] && exit 1\n"
                       "if [ -e '%3' ] && [ \"$2\" = enable ] && "
                       "grep -qx 'WakeSystem=true' '%4/'\"$4\"; then\n"
                       "  printf '%s\\n' \"$4: Failed to enter waiting state: Operation "
                       "not permitted\" >> '%5'\n"
                       "  echo \"Job for $4 failed.\" >&2\n"
                       "  exit 1\n"
                       "fi\n"
                       "exit 0\n")
            .arg(Path("logs/systemctl.log"), Path("logs/fail-systemctl-"), Path("logs/fail-wake"),
                 Path("config/systemd/user"), Path("logs/journal"), Path("logs/version"),
                 Path("logs/hang-enable")));
    // The shell's $(cat ...) strips the line feed, so the script answers "systemd 252 (Debian)".
    WriteFileText(Path("logs/version"), QStringLiteral("252\n"));
    // The PC's wake-capable clock, and a running at daemon: a process of that name.
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("rtc0")));
    WriteFileText(Path("rtc0/wakealarm"), QString());
    // A process takes its name from the file it was started from, so a copy of sleep called
    // bin/atd shows up as atd. A process with another name does not count, as
    // RefusesAJobThatNoSchedulerWouldRun checks.
    ASSERT_TRUE(
        QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), Path("bin/atd")));
    atd_.start(Path("bin/atd"), {QStringLiteral("600")});
    ASSERT_TRUE(atd_.waitForStarted());
    // The process id is known only once the process has started, hence the wait above.
    WriteFileText(Path("logs/atd.pid"), QString::number(atd_.processId()) + u'\n');
    // Arguments and input are logged before the failure flag is checked, so a refused job still
    // leaves its line in logs/at.stdin. Both logs grow over the whole test: the second
    // registration's line is at index 1.
    WriteScript(Path("bin/at"),
                QStringLiteral("printf '%s\\n' \"$*\" >> '%1'\n"
                               "cat >> '%2'\n"
                               "[ -e '%3' ] && exit 1\n"
                               "exit 0\n")
                    .arg(Path("logs/at.args"), Path("logs/at.stdin"), Path("logs/fail-at")));
    // Writes one line per argument, so parameters that were split at a space would show as extra
    // lines. The argument log is emptied on each run, while app.cwd stays behind as the sign that
    // the application ran. The during-run script comes last, when everything else is already
    // recorded.
    WriteScript(Path("Orvex Start/orvex-start"),
                QStringLiteral("pwd > '%1'\n"
                               ": > '%2'\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%2'; done\n"
                               "printf '%s\\n' \"${DISPLAY-}\" > '%3'\n"
                               "printf '%s\\n' \"${ORVEX_PLANTED-}\" > '%5'\n"
                               "if [ -f '%4' ]; then . '%4'; fi\n")
                    .arg(Path("logs/app.cwd"), Path("logs/app.argv"), Path("logs/app.display"),
                         Path("logs/during-run.sh"), Path("logs/app.planted")));

    environment_ = QProcessEnvironment::systemEnvironment();
    // Without this the desktop session of whoever runs the tests would end up in the job files.
    // Only the DISPLAY of :42 set below is left for jt to record.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR",
                             "DBUS_SESSION_BUS_ADDRESS"}) {
      environment_.remove(QString::fromLatin1(name));
    }
    environment_.insert(QStringLiteral("HOME"), Path("home"));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
    environment_.insert(QStringLiteral("JT_SYSTEMCTL"), Path("bin/systemctl"));
    environment_.insert(QStringLiteral("JT_AT"), Path("bin/at"));
    environment_.insert(QStringLiteral("JT_ATD_PIDFILE"), Path("logs/atd.pid"));
    environment_.insert(QStringLiteral("JT_WAKEALARM"), Path("rtc0/wakealarm"));
    environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":42"));
  }

  void TearDown() override {
    // Some tests have already stopped the process, in which case both calls do nothing. Otherwise
    // the wait lets it end before its folder is removed.
    atd_.kill();
    atd_.waitForFinished();
  }

  // Replaces the whole content, so a test can call it again for the same path. A failed ASSERT
  // leaves only this helper, not the test that called it.
  static void WriteFileText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
  }

  QString Path(const QString& relative) const { return root_.filePath(relative); }
  QString JobPath(const QString& name = kJobName) const {
    return Path(QStringLiteral("data/orvex-start/tasks/") + name);
  }
  QString UnitFolder() const { return Path(QStringLiteral("config/systemd/user")); }

  // Builds the line that jt reads from standard input, with the first /sj directly after a closing
  // quote. The parameters go between quotes without any escaping, even if they contain quotes
  // themselves. The values are filled in by a single arg() call, so a "%1" inside a value would
  // not be taken for a marker.
  QString CommandLine(const JobLine& job) const {
    const QString folder = Path(QStringLiteral("Orvex Start"));
    return QStringLiteral(
               "jt.exe /sj applicationname=\"%1/orvex-start\"/sj workingdirectory=\"%1\" "
               "parameters=\"%2\" DeleteWhenDone=%3 SystemRequired=%4 /ctj disabled=%5 type=once "
               "startdate=12/24/2005 starttime=20:10 /sc \"tv\" \"%6\" /saj %7\n")
        .arg(folder, job.parameters, job.deleteWhenDone, job.systemRequired, job.disabled,
             kPassword, job.jobName);
  }

  // Without arguments jt takes its command from the input; closing the write channel gives it the
  // end of that input. Waiting stops after Qt's default of 30 seconds and then counts as a
  // failure. Whatever was printed is added to streams_, so the password check covers each run of
  // the test.
  JtResult RunJt(const QStringList& arguments, const QString& input = {}) {
    QProcess jt;
    jt.setProcessEnvironment(environment_);
    jt.start(QStringLiteral(JT_PROGRAM), arguments);
    EXPECT_TRUE(jt.waitForStarted());
    jt.write(input.toUtf8());
    jt.closeWriteChannel();
    EXPECT_TRUE(jt.waitForFinished());
    JtResult result{jt.exitCode(), QString::fromUtf8(jt.readAllStandardOutput()),
                    QString::fromUtf8(jt.readAllStandardError())};
    streams_ += result.output + result.errors;
    return result;
  }

  JtResult Register(const JobLine& job = {}) { return RunJt({}, CommandLine(job)); }
  // Uses the same arguments as the ExecStart line of the service, which
  // RegistersAPersistentSystemdUserTimer checks, so it stands for the timer going off.
  JtResult Fire(const QString& name = kJobName) {
    return RunJt({QStringLiteral("--run"), JobPath(name)});
  }

  // Runs a line that the stand-in at received, as atd would.
  void FireAtLine(const QString& line) {
    QProcess shell;
    shell.setProcessEnvironment(environment_);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    ASSERT_TRUE(shell.waitForFinished());
    streams_ += QString::fromUtf8(shell.readAllStandardError());
    // This also holds for a line whose job has since been replaced: it must do nothing and still
    // succeed.
    ASSERT_EQ(shell.exitCode(), 0);
  }

  // Creates the flag the scripts look for: "at" makes at refuse, "wake" makes systemctl refuse
  // timers with WakeSystem=true, and "systemctl-enable" makes each enable fail. No helper takes a
  // flag back, so it holds for the rest of the test.
  void Fail(const QString& what) {
    QFile flag(Path(QStringLiteral("logs/fail-") + what));
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
  }

  // Shell lines the application runs before it ends.
  void DuringRun(const QString& lines) {
    // The script stays for later runs until it is overwritten. The application sources it, so jt
    // is still waiting for its child while these lines change the job files.
    QFile script(Path("logs/during-run.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(lines.toUtf8());
  }

  // Sorted by name, so with one job the service comes before the timer. A folder that does not
  // exist gives an empty list.
  QStringList UnitFiles() const { return QDir(UnitFolder()).entryList(QDir::Files); }
  // Gives the text only if there is exactly one timer, and an empty string otherwise. A check that
  // a line is absent therefore also passes when there is no timer.
  QString TimerText() const {
    const QStringList timers =
        QDir(UnitFolder()).entryList({QStringLiteral("*.timer")}, QDir::Files);
    return timers.size() == 1 ? ReadText(UnitFolder() + u'/' + timers[0]) : QString();
  }
  // The multiline option lets ^ and $ match at the ends of each line instead of only at those of
  // the whole file. The result is still quoted for systemd, so tests pass it through
  // ReadSystemdCommandLine before comparing.
  QString ExecStart() const {
    const QStringList services =
        QDir(UnitFolder()).entryList({QStringLiteral("*.service")}, QDir::Files);
    if (services.size() != 1) return {};
    const auto match =
        QRegularExpression(QStringLiteral("^ExecStart=(.*)$"), QRegularExpression::MultilineOption)
            .match(ReadText(UnitFolder() + u'/' + services[0]));
    return match.captured(1);
  }
  QStringList SystemctlCalls() const { return ReadLines(Path("logs/systemctl.log")); }
  QStringList AppArguments() const { return ReadLines(Path("logs/app.argv")); }
  // app.cwd is the first file the application writes. It outlasts the run, so a test that fires
  // twice has to call ForgetAppRun in between or it would see the earlier run.
  bool AppRan() const { return QFile::exists(Path("logs/app.cwd")); }
  void ForgetAppRun() const { QFile::remove(Path("logs/app.cwd")); }

  // Searches the output collected so far and each file below the root, hidden ones included. As
  // the scripts log their arguments and the input of at, a password handed to a scheduler would be
  // found there too. Call it after the last run of interest.
  void ExpectPasswordNowhere() const {
    EXPECT_FALSE(streams_.contains(kPassword)) << streams_.toStdString();
    QDirIterator files(root_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      EXPECT_FALSE(ReadText(file).contains(kPassword)) << file.toStdString();
    }
  }

  // Declared before atd_ and so destroyed after it: the process runs from a file inside this
  // folder.
  QTemporaryDir root_;
  QProcess atd_;
  QProcessEnvironment environment_;
  QString streams_;  // everything jt printed during the test
};

TEST_F(JtTest, RegistersAPersistentSystemdUserTimer) {
  const JtResult result = Register();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_TRUE(result.errors.isEmpty()) << result.errors.toStdString();

  const QString job = ReadText(JobPath());
  // The month comes first on the command line, so 12/24/2005 has to be stored as 2005-12-24.
  // DISPLAY=:42 is the value from environment_, taken over at registration.
  for (const char* entry :
       {"Application=", "WorkingDirectory=", "Parameters=/sched /data/inf/a b.inf\n",
        "StartDate=2005-12-24\n", "StartTime=20:10\n", "DeleteWhenDone=1\n", "SystemRequired=1\n",
        "Disabled=0\n", "Account=tv\n", "DISPLAY=:42\n"}) {
    EXPECT_TRUE(job.contains(QString::fromLatin1(entry))) << entry << "\n" << job.toStdString();
  }

  const QStringList units = UnitFiles();
  ASSERT_EQ(units.size(), 2) << units.join(u' ').toStdString();
  // Both units share one base name; completeBaseName cuts off just the last suffix, so dots within
  // the name survive.
  const QString unit = QFileInfo(units[0]).completeBaseName();
  const QString timer = ReadText(UnitFolder() + u'/' + unit + QStringLiteral(".timer"));
  for (const char* line : {"OnCalendar=2005-12-24 20:10:00\n", "AccuracySec=1s\n",
                           "Persistent=false\n", "WakeSystem=true\n", "WantedBy=timers.target\n"}) {
    EXPECT_TRUE(timer.contains(QString::fromLatin1(line))) << line;
  }
  // Reading the line back the way systemd splits it compares real arguments, not one particular
  // way of quoting them.
  EXPECT_EQ(orvex::tools::ReadSystemdCommandLine(ExecStart()),
            QStringList({QStringLiteral(JT_PROGRAM), QStringLiteral("--run"), JobPath()}));
  // The reload has to come before the enable so that the manager knows the new unit files. A
  // version query would not appear here, because the script answers it before it logs.
  EXPECT_EQ(SystemctlCalls(), QStringList({QStringLiteral("--user daemon-reload"),
                                           "--user enable --now " + unit + ".timer"}));
  EXPECT_FALSE(QFile::exists(Path("logs/at.args")));
  ExpectPasswordNowhere();
}

TEST_F(JtTest, AUserManagerThatRefusesWakeTimersGetsAPlainTimerAndANotice) {
  Fail(QStringLiteral("wake"));
  const JtResult result = Register();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_EQ(result.errors.count(QStringLiteral("will not wake the PC")), 1)
      << result.errors.toStdString();
  // The count of one above matters because two attempts are made: the notice must not be repeated
  // for the second.
  EXPECT_TRUE(result.errors.startsWith(QStringLiteral("jt: "))) << result.errors.toStdString();
  EXPECT_TRUE(result.errors.contains(QStringLiteral("install-wake.sh")));
  EXPECT_TRUE(ReadText(Path("logs/journal")).contains(QStringLiteral("Operation not permitted")));

  // Still registered: its job file and a timer that fires while the PC is on.
  EXPECT_TRUE(QFile::exists(JobPath()));
  const QString timer = TimerText();
  EXPECT_TRUE(timer.contains(QStringLiteral("OnCalendar=2005-12-24 20:10:00\n")))
      << timer.toStdString();
  EXPECT_FALSE(timer.contains(QStringLiteral("WakeSystem"))) << timer.toStdString();
  const QString unit = QFileInfo(UnitFiles().value(0)).completeBaseName();
  // The first enable fails on the wake timer. jt then writes the timer without WakeSystem, and
  // since the file has changed, the manager has to reload before the second enable.
  EXPECT_EQ(SystemctlCalls(), QStringList({QStringLiteral("--user daemon-reload"),
                                           "--user enable --now " + unit + ".timer",
                                           QStringLiteral("--user daemon-reload"),
                                           "--user enable --now " + unit + ".timer"}));
  EXPECT_FALSE(QFile::exists(Path("logs/at.args")));
  ExpectPasswordNowhere();
}

TEST_F(JtTest, TheWillNotWakeNoticeNamesTheRealCause) {
  struct Case {
    const char* what;
    const char* version;
    bool clock;
    QString cause;
  };
  const Case cases[] = {
      {"no wake-capable clock", "252", false,
       QStringLiteral("will not wake the PC: this PC has no wake-capable clock\n")},
      {"systemd before 254", "252", true,
       QStringLiteral("will not wake the PC: the user's service manager may not set wake alarms "
                      "(systemd before 254). Run scripts/install-wake.sh once as root to allow "
                      "it.\n")},
      {"the manager's own error", "256", true,
       QStringLiteral("will not wake the PC: the user's service manager refused the wake timer: "
                      "\"systemctl --user enable --now ")},
  };
  Fail(QStringLiteral("wake"));
  // The cases share one fixture, so each registration replaces the job of the case before it while
  // the wake refusal stays on.
  for (const Case& c : cases) {
    WriteFileText(Path("logs/version"), QString::fromLatin1(c.version) + u'\n');
    // The clock file is removed or put back explicitly, so a case does not depend on what the
    // previous one left.
    if (!c.clock) QFile::remove(Path("rtc0/wakealarm"));
    if (c.clock) WriteFileText(Path("rtc0/wakealarm"), QString());
    const JtResult result = Register();
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // The last cause is only the start of the message, since the unit's name follows it.
    EXPECT_TRUE(result.errors.contains(c.cause)) << c.what << ": " << result.errors.toStdString();
    // Only the second case may mention 254. The first also reports version 252, but there the
    // missing clock is the cause and goes before the version. Comparing with a std::string
    // compares the characters rather than two pointers.
    EXPECT_EQ(result.errors.contains(QStringLiteral("254")),
              c.version == std::string("252") && c.clock)
        << c.what;
    EXPECT_FALSE(TimerText().contains(QStringLiteral("WakeSystem"))) << c.what;
  }
}

TEST_F(JtTest, AHungEnableKeepsTheWakeUpAndSaysItTimedOut) {
  // 500 ms shows up in the message as 0.5 s. The hanging enable sleeps for 60 s, longer than RunJt
  // waits, so without a time limit in jt the test would fail there.
  environment_.insert(QStringLiteral("JT_TOOL_TIMEOUT_MS"), QStringLiteral("500"));
  Fail(QStringLiteral("wake"));
  // The hang is checked before the wake refusal in the script, so enable never gets as far as
  // refusing and the time-out is the only failure jt can see.
  WriteFileText(Path("logs/hang-enable"), QString());
  // With at to take the job, the notice says why the user manager has it not.
  const JtResult result = Register();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_TRUE(result.errors.contains(QStringLiteral("did not answer within 0.5 s")))
      << result.errors.toStdString();
  EXPECT_TRUE(result.errors.contains(QStringLiteral("at cannot wake a sleeping PC")));
  EXPECT_FALSE(result.errors.contains(QStringLiteral("254"))) << result.errors.toStdString();
  // The units are gone because at has taken the job; had they stayed, two schedulers could fire
  // it.
  EXPECT_TRUE(UnitFiles().isEmpty());
  // No second try without the wake-up: the one enable, then the timer's removal.
  EXPECT_EQ(SystemctlCalls().filter(QRegularExpression(QStringLiteral("^--user enable "))).size(),
            1);

  // Without at the registration fails with the time-out as its reason.
  atd_.kill();
  // Waiting makes sure the process has really ended before jt looks for it.
  atd_.waitForFinished();
  const JtResult refused = Register();
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_TRUE(refused.errors.contains(QStringLiteral("did not answer within 0.5 s")))
      << refused.errors.toStdString();
  // Each scheduler's reason is given: the time-out for the user manager and the missing daemon for
  // at.
  EXPECT_TRUE(refused.errors.contains(QStringLiteral("at: atd is not running")));
  // The refused registration leaves the earlier one, at's, as it was.
  EXPECT_TRUE(QFile::exists(JobPath()));
}

TEST_F(JtTest, RefusesAJobThatNoSchedulerWouldRun) {
  const QString refusal = QStringLiteral(
      "jt: no scheduler runs the job: the user's service manager does not answer and atd is not "
      "running\n");
  Fail(QStringLiteral("systemctl-daemon-reload"));
  // Has to be read before the kill, since QProcess reports 0 once the process has ended.
  const qint64 gone = atd_.processId();
  atd_.kill();
  atd_.waitForFinished();
  // A pid file left by an atd that has gone, and one that names another program.
  for (const QString& pid :
       {QString::number(gone), QString::number(QCoreApplication::applicationPid()), QString()}) {
    // The empty string stands for having no pid file. The other two name a process that has ended
    // and this test program, which is alive but is not called atd.
    if (pid.isEmpty()) {
      QFile::remove(Path("logs/atd.pid"));
    } else {
      WriteFileText(Path("logs/atd.pid"), pid + u'\n');
    }
    const JtResult result = Register();
    EXPECT_EQ(result.exitCode, 1);
    // The whole error text is compared, so any further line would fail the test.
    EXPECT_EQ(result.errors, refusal) << "pid " << pid.toStdString();
    EXPECT_FALSE(QFile::exists(JobPath()));
  }
  // at's own script would have accepted the job. That it was never called shows that jt checks for
  // the daemon first.
  EXPECT_FALSE(QFile::exists(Path("logs/at.args")));
  ExpectPasswordNowhere();
}

TEST_F(JtTest, AJobThatNeedNotWakeThePcGetsNoWakeTimerAndNoNotice) {
  Fail(QStringLiteral("wake"));
  // With SystemRequired=0 the timer has no WakeSystem line, so the script's wake refusal does not
  // apply and the first enable succeeds: two calls instead of four.
  const JtResult result = Register({.systemRequired = QStringLiteral("0")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_TRUE(result.errors.isEmpty()) << result.errors.toStdString();
  EXPECT_FALSE(TimerText().contains(QStringLiteral("WakeSystem")));
  EXPECT_EQ(SystemctlCalls().size(), 2);

  Fail(QStringLiteral("systemctl-daemon-reload"));
  // Now at takes the job. It cannot wake the PC, but this job does not ask for that, so there is
  // still no notice.
  EXPECT_TRUE(Register({.systemRequired = QStringLiteral("0")}).errors.isEmpty());
}

TEST_F(JtTest, TheUnitsItWritesPassSystemdAnalyzeVerify) {
  const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
  if (analyze.isEmpty()) GTEST_SKIP() << "systemd-analyze is not installed";
  ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("runtime")));
  // The first round checks the timer with the wake-up, the second the plain timer written after a
  // refusal, which replaces the first round's units.
  for (const bool refuseWake : {false, true}) {
    if (refuseWake) Fail(QStringLiteral("wake"));
    ASSERT_EQ(Register().exitCode, 0);
    QStringList arguments = {QStringLiteral("--user"), QStringLiteral("verify"),
                             QStringLiteral("--man=no")};
    for (const QString& unit : UnitFiles()) arguments << UnitFolder() + u'/' + unit;
    QProcess verify;
    QProcessEnvironment environment = environment_;
    // The user mode of systemd-analyze wants a runtime folder, not a running user manager.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
    verify.setProcessEnvironment(environment);
    // Merging the channels brings warnings on standard error into the text that must be empty.
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start(analyze, arguments);
    ASSERT_TRUE(verify.waitForFinished());
    // Unknown keys are only warned about, so any output counts as a failure.
    EXPECT_EQ(verify.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(verify.readAll()), QString()) << "wake refused: " << refuseWake;
    // Confirms that the round really verified the kind of timer it was meant to.
    EXPECT_EQ(TimerText().contains(QStringLiteral("WakeSystem=true")), !refuseWake);
  }
}

TEST_F(JtTest, FallsBackToAtWithoutAUserManager) {
  Fail(QStringLiteral("systemctl-daemon-reload"));
  const JtResult result = Register();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  // at cannot wake the PC either, and says so the same way.
  EXPECT_EQ(result.errors.count(QStringLiteral("will not wake the PC")), 1)
      << result.errors.toStdString();
  EXPECT_TRUE(UnitFiles().isEmpty());
  // at's -t takes year, month, day, hour and minute without separators: 2005-12-24 at 20:10
  // becomes 200512242010.
  EXPECT_EQ(ReadLines(Path("logs/at.args")), QStringList{QStringLiteral("-t 200512242010")});
  const QStringList lines = ReadLines(Path("logs/at.stdin"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(QFile::exists(JobPath()));
  ExpectPasswordNowhere();

  // Runs the line at was given through a real shell, so its quoting is tested along with its
  // effect. The parameters must arrive as one argument despite the space, and the job file goes
  // because DeleteWhenDone is 1.
  FireAtLine(lines[0]);
  EXPECT_EQ(AppArguments(), QStringList({"/sched /data/inf/a b.inf"}));
  EXPECT_FALSE(QFile::exists(JobPath()));
}

TEST_F(JtTest, RefusesWithoutAnySchedulerAndWritesNoJob) {
  // Neither path exists, so here the programs themselves cannot be started, unlike the tests where
  // they answer with a failure.
  environment_.insert(QStringLiteral("JT_SYSTEMCTL"), QStringLiteral("/nonexistent"));
  environment_.insert(QStringLiteral("JT_AT"), QStringLiteral("/nonexistent"));
  const JtResult result = Register();
  EXPECT_NE(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("no scheduler")))
      << result.errors.toStdString();
  EXPECT_FALSE(QFile::exists(JobPath()));
  ExpectPasswordNowhere();
}

TEST_F(JtTest, RemovesTheJobWhenEverySchedulerRefuses) {
  // Refuses every enable, including the one for a plain timer, so leaving out the wake-up does not
  // help. With at refusing as well, the job file and the units must both be gone afterwards.
  Fail(QStringLiteral("systemctl-enable"));
  Fail(QStringLiteral("at"));
  const JtResult result = Register();
  EXPECT_NE(result.exitCode, 0);
  EXPECT_FALSE(result.errors.isEmpty());
  EXPECT_FALSE(QFile::exists(JobPath()));
  EXPECT_TRUE(UnitFiles().isEmpty());
  ExpectPasswordNowhere();
}

TEST_F(JtTest, MalformedLinesWriteNothingAndKeepThePasswordOut) {
  const QString good = CommandLine({});
  // Each line is the valid one with a single change: a day that February does not have, hour 25,
  // no job name, a job name beginning with a dot, and no type. replace() edits in place, hence the
  // copy of the good line each time.
  const QString lines[] = {
      QString(good).replace(QStringLiteral("12/24/2005"), QStringLiteral("02/30/2006")),
      QString(good).replace(QStringLiteral("20:10"), QStringLiteral("25:00")),
      QString(good).replace(QStringLiteral(" /saj ") + kJobName, QString()),
      QString(good).replace(QStringLiteral("/saj "), QStringLiteral("/saj .")),
      QString(good).replace(QStringLiteral("type=once "), QString()),
  };
  for (const QString& line : lines) {
    const JtResult result = RunJt({}, line);
    EXPECT_NE(result.exitCode, 0) << line.toStdString();
    EXPECT_TRUE(result.errors.startsWith(QStringLiteral("jt: "))) << result.errors.toStdString();
  }
  // Not even the folders may exist, which shows that a line is checked in full before anything is
  // created.
  EXPECT_FALSE(QDir(Path("data/orvex-start")).exists());
  EXPECT_FALSE(QDir(UnitFolder()).exists());
  EXPECT_TRUE(SystemctlCalls().isEmpty());
  ExpectPasswordNowhere();
}

TEST_F(JtTest, RunStartsTheApplicationAndDeletesTheDoneJob) {
  // The parameters carry their own quotes inside the quoted value. They have to reach the
  // application unchanged, quotes included.
  ASSERT_EQ(Register({.parameters = QStringLiteral("/sched \"/data/inf/a b.inf\"")}).exitCode, 0);
  const QString unit = QFileInfo(UnitFiles().value(0)).completeBaseName();
  // With DISPLAY gone from the environment, the :42 seen by the application can only come from the
  // job file.
  environment_.remove(QStringLiteral("DISPLAY"));

  const JtResult result = Fire();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_EQ(AppArguments(), QStringList({"/sched \"/data/inf/a b.inf\""}));
  EXPECT_EQ(ReadText(Path("logs/app.cwd")).trimmed(), Path("Orvex Start"));
  EXPECT_EQ(ReadText(Path("logs/app.display")).trimmed(), QStringLiteral(":42"));
  EXPECT_FALSE(QFile::exists(JobPath()));
  EXPECT_TRUE(UnitFiles().isEmpty());
  // The first two calls belong to the registration. What follows is the removal: the timer is
  // disabled, then the manager reloads.
  EXPECT_EQ(SystemctlCalls().mid(2), QStringList({"--user disable --now " + unit + ".timer",
                                                  QStringLiteral("--user daemon-reload")}));
}

// The program takes the info path to the end of its arguments text, untrimmed.
TEST_F(JtTest, RunHandsTheApplicationItsParametersAsWritten) {
  // One space, two spaces, a tab and a trailing space: splitting and rejoining or trimming the
  // text would change at least one of them. Each round deletes its job on firing, so the next
  // starts afresh.
  for (const char* path : {"/opt/Orvex Start/inf/a.inf", "/opt/Orvex  Start/inf/a.inf",
                           "/opt/Orvex\tStart/inf/a.inf", "/opt/Orvex Start/inf/a.inf "}) {
    const QString parameters = QStringLiteral("/sched ") + QString::fromLatin1(path);
    ASSERT_EQ(Register({.parameters = parameters}).exitCode, 0) << path;
    ASSERT_EQ(Fire().exitCode, 0) << path;
    EXPECT_EQ(AppArguments(), QStringList{parameters}) << path;
  }
}

TEST_F(JtTest, RunPassesOnlyTheSessionVariablesJtWrote) {
  ASSERT_EQ(Register().exitCode, 0);
  environment_.remove(QStringLiteral("DISPLAY"));
  QFile job(JobPath());
  // The session variables come last in the file, so appended lines are read as part of them.
  ASSERT_TRUE(job.open(QIODevice::Append));
  job.write("ORVEX_PLANTED=from the job file\nLD_PRELOAD=/nonexistent/planted.so\n");
  job.close();

  const JtResult result = Fire();
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  // Needed before the check on app.planted, which would also read as empty if the application had
  // never run.
  EXPECT_TRUE(AppRan());
  EXPECT_EQ(ReadText(Path("logs/app.display")).trimmed(), QStringLiteral(":42"));
  EXPECT_EQ(ReadText(Path("logs/app.planted")).trimmed(), QString());
  // The dynamic loader names a preload file it cannot open on standard error, so a variable that
  // was passed on would give itself away here.
  EXPECT_FALSE(result.errors.contains(QStringLiteral("planted.so"))) << result.errors.toStdString();
}

TEST_F(JtTest, RunKeepsAJobThatIsNotDeletedWhenDone) {
  ASSERT_EQ(Register({.deleteWhenDone = QStringLiteral("0")}).exitCode, 0);
  // The job recorded :42, but a DISPLAY present when the job fires takes precedence.
  environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7"));
  ASSERT_EQ(Fire().exitCode, 0);
  EXPECT_TRUE(AppRan());
  EXPECT_EQ(ReadText(Path("logs/app.display")).trimmed(), QStringLiteral(":7"));
  EXPECT_TRUE(QFile::exists(JobPath()));
  // Both units stay with the job file; with DeleteWhenDone=0 the run removes nothing.
  EXPECT_EQ(UnitFiles().size(), 2);
}

TEST_F(JtTest, RunOfACancelledJobOnlyRemovesItsTimer) {
  ASSERT_EQ(Register().exitCode, 0);
  // Deleting the job file is how a job is cancelled. Its timer still goes off once, and that
  // firing succeeds, starts nothing and clears the units away.
  ASSERT_TRUE(QFile::remove(JobPath()));
  const JtResult result = Fire();
  EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_FALSE(AppRan());
  EXPECT_TRUE(UnitFiles().isEmpty());
}

TEST_F(JtTest, AJobCancelledWhileItsApplicationRunsLosesItsTimer) {
  // With 1, jt would delete the job itself; with 0, it would keep the units. In both cases the
  // missing file must lead to the units' removal once the application has ended.
  for (const char* deleteWhenDone : {"1", "0"}) {
    ASSERT_EQ(Register({.deleteWhenDone = QLatin1String(deleteWhenDone)}).exitCode, 0);
    ASSERT_EQ(UnitFiles().size(), 2);
    DuringRun(QStringLiteral("rm -f '%1'\n").arg(JobPath()));
    // The first round's app.cwd is still there and would make AppRan true in the second.
    ForgetAppRun();

    const JtResult result = Fire();
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(AppRan());
    EXPECT_FALSE(QFile::exists(JobPath()));
    EXPECT_TRUE(UnitFiles().isEmpty()) << "DeleteWhenDone=" << deleteWhenDone;
  }
}

TEST_F(JtTest, AJobRegisteredAnewWhileItsApplicationRunsKeepsItsTimer) {
  ASSERT_EQ(Register().exitCode, 0);
  // Keeps the first registration's file so that it can be put back after the second has
  // overwritten it.
  ASSERT_TRUE(QFile::copy(JobPath(), Path("logs/earlier.job")));
  ASSERT_EQ(Register({.parameters = QStringLiteral("/sched /data/inf/new.inf")}).exitCode, 0);
  ASSERT_TRUE(QFile::rename(JobPath(), Path("logs/new.job")));
  // The earlier registration fires; the new one takes its place before the application ends.
  ASSERT_TRUE(QFile::copy(Path("logs/earlier.job"), JobPath()));
  // While the application runs, mv puts the new registration over the one that is firing. jt
  // started with the a b.inf job and finds the new.inf job at the end, so it must delete neither
  // the file nor the units, although the first job had DeleteWhenDone=1.
  DuringRun(QStringLiteral("mv '%1' '%2'\n").arg(Path("logs/new.job"), JobPath()));
  const QStringList units = UnitFiles();
  ASSERT_EQ(units.size(), 2);

  const JtResult result = Fire();
  EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_EQ(AppArguments(), QStringList({"/sched /data/inf/a b.inf"}));
  EXPECT_TRUE(ReadText(JobPath()).contains(QStringLiteral("new.inf")));
  EXPECT_EQ(UnitFiles(), units);
}

TEST_F(JtTest, RunSkipsADisabledJob) {
  ASSERT_EQ(Register({.disabled = QStringLiteral("1")}).exitCode, 0);
  EXPECT_EQ(Fire().exitCode, 0);
  EXPECT_FALSE(AppRan());
  // The job counts as skipped, not done, so it stays even though DeleteWhenDone is 1.
  EXPECT_TRUE(QFile::exists(JobPath()));
}

TEST_F(JtTest, NastyJobNameReachesNeitherSystemdNorTheShellAsSyntax) {
  ASSERT_EQ(Register({.jobName = kNastyJobName}).exitCode, 0);
  EXPECT_TRUE(QFile::exists(JobPath(kNastyJobName)));
  // In a unit file systemd would expand %h and $HOME, and quotes or backslashes would change where
  // arguments end. The name must come back exactly as it was given.
  EXPECT_EQ(
      orvex::tools::ReadSystemdCommandLine(ExecStart()),
      QStringList({QStringLiteral(JT_PROGRAM), QStringLiteral("--run"), JobPath(kNastyJobName)}));
  ASSERT_EQ(Fire(kNastyJobName).exitCode, 0);
  // The firing removed job and units, so the second half starts from nothing and takes the route
  // through at.
  EXPECT_TRUE(UnitFiles().isEmpty());

  Fail(QStringLiteral("systemctl-daemon-reload"));
  ASSERT_EQ(Register({.jobName = kNastyJobName}).exitCode, 0);
  const QStringList lines = ReadLines(Path("logs/at.stdin"));
  ASSERT_EQ(lines.size(), 1);
  // The firing through systemd above has left app.cwd behind, which would hide a line that does
  // not run.
  ForgetAppRun();
  FireAtLine(lines[0]);
  EXPECT_TRUE(AppRan());
  EXPECT_FALSE(QFile::exists(JobPath(kNastyJobName)));
}

TEST_F(JtTest, ReplacedAtJobIgnoresTheEarlierFiring) {
  Fail(QStringLiteral("systemctl-daemon-reload"));
  ASSERT_EQ(Register().exitCode, 0);
  ASSERT_EQ(Register({.parameters = QStringLiteral("/sched /data/inf/new.inf")}).exitCode, 0);
  const QStringList lines = ReadLines(Path("logs/at.stdin"));
  // The first line stays in at's queue after the second registration, so two lines will fire for
  // the same job path.
  ASSERT_EQ(lines.size(), 2);

  // The earlier line must notice that the job at its path is no longer its own: it runs nothing
  // and leaves the file for the later line, which then runs the new parameters.
  FireAtLine(lines[0]);
  EXPECT_FALSE(AppRan());
  EXPECT_TRUE(QFile::exists(JobPath()));
  FireAtLine(lines[1]);
  EXPECT_EQ(AppArguments(), QStringList({"/sched /data/inf/new.inf"}));
}

TEST_F(JtTest, ReplacingASystemdJobDropsItsEarlierTimerFirst) {
  ASSERT_EQ(Register().exitCode, 0);
  ASSERT_EQ(Register({.parameters = QStringLiteral("/sched /data/inf/new.inf")}).exitCode, 0);
  const QString unit = QFileInfo(UnitFiles().value(0)).completeBaseName();
  // Skips the two calls of the first registration. The earlier timer is disabled and forgotten
  // before the new one is loaded and enabled. Both have the same unit name, since the job name is
  // the same.
  EXPECT_EQ(SystemctlCalls().mid(2),
            QStringList({"--user disable --now " + unit + ".timer", "--user daemon-reload",
                         "--user daemon-reload", "--user enable --now " + unit + ".timer"}));
  EXPECT_TRUE(ReadText(JobPath()).contains(QStringLiteral("new.inf")));
}

TEST_F(JtTest, ARefusedReRegistrationLeavesTheEarlierJobAndTimerAsTheyWere) {
  ASSERT_EQ(Register().exitCode, 0);
  // Taken before the schedulers start to fail, to compare with what the refused attempt leaves
  // behind.
  const QByteArray job = ReadText(JobPath()).toUtf8();
  const QStringList units = UnitFiles();
  ASSERT_EQ(units.size(), 2);
  const QString timer = TimerText();
  const QString execStart = ExecStart();

  Fail(QStringLiteral("systemctl-daemon-reload"));
  Fail(QStringLiteral("at"));
  const JtResult result = Register({.parameters = QStringLiteral("/sched /data/inf/new.inf")});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_EQ(ReadText(JobPath()).toUtf8(), job);
  EXPECT_EQ(UnitFiles(), units);
  EXPECT_EQ(TimerText(), timer);
  EXPECT_EQ(ExecStart(), execStart);
  const QString unit = QFileInfo(units[0]).completeBaseName();
  // The files alone are not enough: the earlier timer must also be enabled again, and that has to
  // be the last thing asked of systemctl.
  EXPECT_EQ(SystemctlCalls().last(), "--user enable --now " + unit + ".timer");
  ExpectPasswordNowhere();
}

TEST_F(JtTest, ARefusedReRegistrationKeepsTheEarlierAtJobsToken) {
  Fail(QStringLiteral("systemctl-daemon-reload"));
  ASSERT_EQ(Register().exitCode, 0);
  // From here on both schedulers refuse, while the first registration is already in at's queue.
  Fail(QStringLiteral("at"));
  EXPECT_NE(Register({.parameters = QStringLiteral("/sched /data/inf/new.inf")}).exitCode, 0);
  const QStringList lines = ReadLines(Path("logs/at.stdin"));
  // The refused attempt is logged too, as the at script records its input before it fails. The
  // first line is the one a real at would still hold.
  ASSERT_EQ(lines.size(), 2);
  // This line works only if the job file was put back as the first registration wrote it, so
  // running the old parameters shows that it was.
  FireAtLine(lines[0]);
  EXPECT_TRUE(AppRan());
  EXPECT_EQ(AppArguments(), QStringList({"/sched /data/inf/a b.inf"}));
}

TEST_F(JtTest, RefusesTheCommandLineAsArguments) {
  // The command belongs on standard input. Given as arguments it is refused before the data folder
  // is created.
  const JtResult result = RunJt({QStringLiteral("/sj"), QStringLiteral("applicationname=x")});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_FALSE(QDir(Path("data/orvex-start")).exists());
}

}  // namespace
