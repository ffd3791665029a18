// The daily grab's units, written into a temporary configuration folder and handed to a
// stand-in systemctl: no test reaches the user's own systemd.
#include "guide_timer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orvex::cffav {
namespace {

// Each test builds the fixture afresh in its own temporary folder. environment_.systemctl stays
// unset until StandInSystemctl runs, and one test relies on that to act out a machine without
// systemctl.
class GuideTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("bin")));
    // The spaces and the percent sign are deliberate: the path must be quoted in a unit and in a
    // crontab, and each of the two escapes a percent sign in its own way.
    guide_ = dir_.filePath(QStringLiteral("My 100% Guide"));
    log_ = dir_.filePath(QStringLiteral("systemctl.log"));
    // Only the path is set here; the folder itself is not created, so installing has to make it.
    environment_.unitFolder = dir_.filePath(QStringLiteral("config/systemd/user"));
    environment_.path = QStringLiteral("/home/me/bin:/usr/bin:/bin");
  }

  // A systemctl that notes its arguments and, for daemon-reload, exits with `reloadExit`.
  void StandInSystemctl(int reloadExit = 0) {
    environment_.systemctl = dir_.filePath(QStringLiteral("bin/systemctl"));
    QFile script(environment_.systemctl);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The calls under test begin with --user, so the subcommand is the script's second argument.
    // The first arg() fills %1 with the log path, the second puts the exit code into both places
    // of %2.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "echo \"$*\" >> '%1'\n"
                                "if [ \"$2\" = daemon-reload ] && [ %2 -ne 0 ]; then\n"
                                "  echo 'Failed to connect to bus: No medium found' >&2; exit %2\n"
                                "fi\n")
                     .arg(log_)
                     .arg(reloadExit)
                     .toUtf8());
    script.close();
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }

  // A missing log reads as no calls, so a test can delete the log to start counting anew.
  QStringList Calls() {
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // Sorting by name puts the .service before the .timer, the order the tests compare against. A
  // folder that does not exist gives an empty list too.
  QStringList UnitFiles() {
    return QDir(environment_.unitFolder).entryList(QDir::Files, QDir::Name);
  }

  static QString Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir dir_;
  QString guide_, log_;
  TimerEnvironment environment_;
};

TEST_F(GuideTimerTest, TheTimerRunsDailyCatchesUpAndSpreadsItsStart) {
  const QString timer = GrabTimerText(QStringLiteral("orvex-guide-0123.service"));
  // The line breaks around each setting make the whole line match, so a value with something
  // appended would fail. The last entry also demands that WantedBy directly follows its section
  // header.
  for (const char* line :
       {"\nOnCalendar=daily\n", "\nPersistent=true\n", "\nRandomizedDelaySec=10min\n",
        "\nUnit=orvex-guide-0123.service\n", "\n[Install]\nWantedBy=timers.target\n"}) {
    EXPECT_TRUE(timer.contains(QString::fromUtf8(line))) << line;
  }
}

TEST_F(GuideTimerTest, TheServiceRunsTheGrabWithoutAShellAndWithTheInstallersPath) {
  const QString service = GrabServiceText(
      GrabCommand(QStringLiteral("/opt/Orvex Start/CfFavExport"), QStringLiteral("/tv/$HOME %h")),
      QStringLiteral("/home/me/100%/bin:/usr/bin"));
  // In ExecStart systemd expands both $ and %, so each is doubled to stay literal: "/tv/$HOME %h"
  // becomes "/tv/$$HOME %%h". The double quotes keep "/opt/Orvex Start" in one piece.
  EXPECT_TRUE(
      service.contains(QStringLiteral("\nExecStart=\"/opt/Orvex Start/CfFavExport\" \"--grab\" "
                                      "\"-cf:/tv/$$HOME %%h\"\n")))
      << service.toStdString();
  // The quotes enclose the whole assignment, and the percent sign is doubled here as well: 100%
  // becomes 100%%.
  EXPECT_TRUE(
      service.contains(QStringLiteral("\nEnvironment=\"PATH=/home/me/100%%/bin:/usr/bin\"\n")))
      << service.toStdString();
  EXPECT_TRUE(service.contains(QStringLiteral("\nType=oneshot\n")));
}

TEST_F(GuideTimerTest, InstalledUnitsPassSystemdsOwnCheck) {
  const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
  if (analyze.isEmpty()) GTEST_SKIP() << "systemd-analyze is not installed";
  StandInSystemctl();
  QString output, error;
  QTextStream out(&output);
  // The command must name a program that exists, or systemd refuses the service.
  ASSERT_TRUE(InstallGuideTimer(environment_, QStringLiteral("/bin/true"), guide_, out, &error))
      << error.toStdString();
  QStringList units;
  for (const QString& name : UnitFiles()) units << QDir(environment_.unitFolder).filePath(name);
  ASSERT_EQ(units.size(), 2);

  // A manager of its own in a private runtime folder, so the check never meets the user's.
  QTemporaryDir runtime;
  QProcess verify;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  env.insert(QStringLiteral("HOME"), dir_.path());
  // This is the parent of the systemd/user folder the units were written to, so the checking
  // manager looks for units in the same place.
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
  verify.setProcessEnvironment(env);
  // Complaints go to standard error; merging the channels lets the readAll below see them.
  verify.setProcessChannelMode(QProcess::MergedChannels);
  verify.start(analyze, QStringList{QStringLiteral("--user"), QStringLiteral("verify")} + units);
  ASSERT_TRUE(verify.waitForFinished(60000));
  EXPECT_EQ(verify.exitCode(), 0) << verify.readAll().toStdString();
  // A warning need not change the exit code, so the output must be empty as well. The readAll
  // streamed on the check above runs only if that check fails, so it does not use up the output on
  // success.
  EXPECT_EQ(verify.readAll().trimmed(), QByteArray()) << "no complaint at all";
}

TEST_F(GuideTimerTest, InstallEnablesTheTimerAndRemoveTakesItAway) {
  StandInSystemctl();
  QString output, error;
  QTextStream out(&output);
  const QString name = GuideTimerName(guide_);
  EXPECT_TRUE(name.startsWith(QStringLiteral("orvex-guide-")));
  // Another folder gives another name, so two guides can each have a timer.
  EXPECT_NE(name, GuideTimerName(guide_ + QStringLiteral("2")));

  ASSERT_TRUE(
      InstallGuideTimer(environment_, QStringLiteral("/opt/CfFavExport"), guide_, out, &error))
      << error.toStdString();
  EXPECT_EQ(UnitFiles(),
            (QStringList{name + QStringLiteral(".service"), name + QStringLiteral(".timer")}));
  // The reload comes first because systemd must read the new unit files before it can enable one
  // of them.
  EXPECT_EQ(Calls(), (QStringList{QStringLiteral("--user daemon-reload"),
                                  QStringLiteral("--user enable --now ") + name +
                                      QStringLiteral(".timer")}));
  const QString service =
      Text(QDir(environment_.unitFolder).filePath(name + QStringLiteral(".service")));
  EXPECT_TRUE(service.contains(QStringLiteral("ExecStart=\"/opt/CfFavExport\" \"--grab\" \"-cf:") +
                               QString(guide_).replace(u'%', QStringLiteral("%%")) + u'"'))
      << service.toStdString();
  out.flush();
  EXPECT_TRUE(output.contains(name + QStringLiteral(".timer"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("warning"))) << output.toStdString();

  // A PATH the unit cannot carry is left out, and said so.
  environment_.path += QStringLiteral("\n/evil");
  // Installing over units already present succeeds and rewrites them. The output string keeps
  // growing, which is why the absence of a warning is checked before this step.
  ASSERT_TRUE(
      InstallGuideTimer(environment_, QStringLiteral("/opt/CfFavExport"), guide_, out, &error));
  out.flush();
  EXPECT_TRUE(output.contains(QStringLiteral("warning: PATH holds a line break")))
      << output.toStdString();
  EXPECT_FALSE(Text(QDir(environment_.unitFolder).filePath(name + QStringLiteral(".service")))
                   .contains(QStringLiteral("evil")));

  // Dropping the log leaves only the calls of the removal to compare.
  QFile::remove(log_);
  // The same path gives the same unit name, which is how the removal finds what the install wrote.
  ASSERT_TRUE(
      RemoveGuideTimer(environment_, dir_.filePath(QStringLiteral("My 100% Guide")), out, &error))
      << error.toStdString();
  EXPECT_TRUE(UnitFiles().isEmpty());
  EXPECT_EQ(Calls(),
            (QStringList{QStringLiteral("--user disable --now ") + name + QStringLiteral(".timer"),
                         QStringLiteral("--user daemon-reload")}));
  // Nothing installed: nothing to do, and no call at all.
  QFile::remove(log_);
  EXPECT_TRUE(
      RemoveGuideTimer(environment_, dir_.filePath(QStringLiteral("My 100% Guide")), out, &error));
  EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(GuideTimerTest, WithoutAUserManagerNothingStaysAndCronIsNamed) {
  const QString program = QStringLiteral("/opt/Orvex Start/CfFavExport");
  // The case without systemctl must come first, since StandInSystemctl sets the path in
  // environment_ for good. In the second case the program exists but its daemon-reload exits with
  // 1; both must end in the same message.
  for (const bool haveSystemctl : {false, true}) {
    if (haveSystemctl) StandInSystemctl(1);
    QString output, error;
    QTextStream out(&output);
    EXPECT_FALSE(InstallGuideTimer(environment_, program, guide_, out, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("no systemd user manager runs here")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("crontab -e")));
    EXPECT_TRUE(error.contains(QStringLiteral("\"at tomorrow\"")));
    EXPECT_TRUE(error.contains(CronLine(GrabCommand(program, guide_)))) << error.toStdString();
    EXPECT_TRUE(UnitFiles().isEmpty());
  }
  // Cron hands the line to a shell, hence the single quotes, and reads a bare percent sign as a
  // line break, hence 100\% where the unit has 100%%.
  EXPECT_EQ(CronLine(GrabCommand(program, guide_)),
            QStringLiteral("@daily '/opt/Orvex Start/CfFavExport' '--grab' '-cf:") +
                QString(guide_).replace(u'%', QStringLiteral("\\%")) + u'\'');
}

TEST_F(GuideTimerTest, TheEnvironmentGivesTheUnitFolderAndTheSystemctlOnPath) {
  StandInSystemctl();
  // Starts out empty, so nothing of the real user's environment can leak into the result.
  QProcessEnvironment env;
  env.insert(QStringLiteral("HOME"), QStringLiteral("/home/me"));
  // The XDG rules ignore a relative path, so the folder falls back to .config under HOME.
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("relative/config"));
  env.insert(QStringLiteral("PATH"), dir_.filePath(QStringLiteral("bin")));
  TimerEnvironment resolved = ResolveTimerEnvironment(env);
  EXPECT_EQ(resolved.unitFolder, QStringLiteral("/home/me/.config/systemd/user"));
  EXPECT_EQ(resolved.systemctl, environment_.systemctl);
  // An absolute path is taken, and its trailing slash must not end up doubled.
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/cfg/"));
  env.insert(QStringLiteral("PATH"), dir_.filePath(QStringLiteral("nothing")));
  resolved = ResolveTimerEnvironment(env);
  EXPECT_EQ(resolved.unitFolder, QStringLiteral("/cfg/systemd/user"));
  EXPECT_TRUE(resolved.systemctl.isEmpty());
}

}  // namespace
}  // namespace orvex::cffav
