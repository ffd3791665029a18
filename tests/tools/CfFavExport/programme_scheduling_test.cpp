/*
 * Schedules single recordings from guide programmes against real settings files and a faked job
 * tool. RecordOnce takes a programme, the user's choices and the current time, and either leaves a
 * job file plus a matching info file or returns a refusal with its message. The tests steer it by
 * editing the two settings files between calls, which the same scheduling object picks up, and
 * then compare the outcome with what lies in the task and info folders.
 */
#include "programme_scheduling.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "platform/fake/fake_platform.h"
#include "rules/scheduling/task_info_file.h"

// Messages and names show as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace orvex::cffav {
namespace {

using Outcome = RecordResult::Outcome;

// A program folder with the shipped recording tool's settings, and a fake jt that registers
// every job by writing its job file, as the real one does.
class ProgrammeSchedulingTest : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    programFolder_ = dir_.filePath(QStringLiteral("program"));
    systemFolder_ = dir_.filePath(QStringLiteral("system"));
    ASSERT_TRUE(QDir().mkpath(programFolder_ + QStringLiteral("/inf")));
    ASSERT_TRUE(QDir().mkpath(systemFolder_ + QStringLiteral("/tasks")));
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("recordings"))));
    // Each test works on its own copy, so sections can be renamed or the file deleted without
    // touching the shipped one.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), ToolIni()));
    Set("Orvex", "RecordingTool", programFolder_ + QStringLiteral("/OrvexRec"));
    Set("Settings", "PathMpg", dir_.filePath(QStringLiteral("recordings")));
    // Five minutes before and ten after; these count only when a choice asks for additional time.
    Set("Scheduling", "AddBefore", QStringLiteral("5"));
    Set("Scheduling", "AddAfter", QStringLiteral("10"));
    fakes_.processes.Script(QStringLiteral("jt.exe"),
                            platform::JobToolWritingJobFiles(fakes_.processes, TaskFolder()));
    scheduling_ = std::make_unique<ProgramScheduling>(programFolder_, fakes_.processes,
                                                      fakes_.system, fakes_.dataProtection);
  }

  // Replaces every occurrence of the text in the file, so callers pass the brackets along to hit
  // the section header rather than a value.
  void RenameSection(const char* from, const char* to) {
    QFile ini(ToolIni());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray content = ini.readAll().replace(from, to);
    ini.close();
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(content);
  }

  QString ToolIni() const { return programFolder_ + QStringLiteral("/Orvex.ini"); }
  QString TaskFolder() const { return systemFolder_ + QStringLiteral("/tasks/"); }
  QString InfoFolder() const { return programFolder_ + QStringLiteral("/inf/"); }

  // A failed assertion in here leaves only this helper, not the calling test; the test is still
  // marked as failed.
  void Set(const char* section, const char* key, const QString& value) {
    ASSERT_TRUE(IniFile(programFolder_ + QStringLiteral("/Orvex Start.ini"))
                    .Write(QString::fromLatin1(section), QString::fromLatin1(key), value));
  }

  // By default the programme runs from 20:15 to 20:45 on the day Now() returns, so it still lies
  // ahead.
  static GuideTask Programme(const char* title, const char* channel = "News 1",
                             const char* start = "2005-12-24 20:15", qint64 minutes = 30) {
    GuideTask task;
    task.title = QString::fromUtf8(title);
    task.channel = QString::fromUtf8(channel);
    task.start =
        QDateTime::fromString(QString::fromLatin1(start), QStringLiteral("yyyy-MM-dd HH:mm"));
    task.minutes = minutes;
    return task;
  }

  // A fixed noon handed to RecordOnce makes past and future independent of the real clock.
  static QDateTime Now() { return QDateTime(QDate(2005, 12, 24), QTime(12, 0)); }

  QStringList Files(const QString& folder) const {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir dir_;
  QString programFolder_;
  QString systemFolder_;
  // Built before SetUp runs, while programFolder_ and systemFolder_ are still empty, so the paths
  // are spelled out from dir_. They must match the ones SetUp assigns, and dir_ must stay declared
  // above.
  platform::FakePlatform fakes_{dir_.filePath(QStringLiteral("program")),
                                dir_.filePath(QStringLiteral("system"))};
  // Declared after the fakes it is given, so it is destroyed before them.
  std::unique_ptr<ProgramScheduling> scheduling_;
};

TEST_F(ProgrammeSchedulingTest, AFavouritesProgrammeGetsTheTaskF2Makes) {
  Set("Scheduling", "Profile2", QStringLiteral("1"));  // DVD
  Set("Settings", "MultipleCards", QStringLiteral("1"));
  Set("Scheduling", "AddParam2", QStringLiteral("-quiet"));
  RecordChoices choices;
  choices.favourite = true;
  choices.boardIndex = 2;

  const RecordResult made =
      scheduling_->RecordOnce(Programme("News: Night/Edition"), choices, Now());

  ASSERT_EQ(made.outcome, Outcome::Scheduled) << made.message.toStdString();
  // The name joins start, channel and title with tildes. Spaces, colons and slashes each turn into
  // an underscore, so "News: Night/Edition" gives two in a row after News.
  EXPECT_EQ(made.jobName, QStringLiteral("051224_201500~News_1~News__Night_Edition.job"));
  EXPECT_EQ(Files(TaskFolder()), QStringList{made.jobName});
  EXPECT_EQ(Files(InfoFolder()),
            QStringList{QStringLiteral("051224_201500~News_1~News__Night_Edition.inf")});
  EXPECT_EQ(made.task.Origin, 0);
  // The key keeps the channel as written, with its space, and leaves the title out.
  EXPECT_EQ(made.task.TaskKey, QStringLiteral("051224_201500~News 1"));
  EXPECT_EQ(made.task.ProfileName, QStringLiteral("DVD"));
  EXPECT_EQ(made.task.BoardIndex, 2);
  // 30 minutes are 1800 seconds: without withAdditionalTime the configured 5 and 10 minutes are
  // not added.
  EXPECT_EQ(made.task.LimitSecs, QStringLiteral("1800"));
  // Only the start is compared, because the recording path after -startr: depends on the temporary
  // folder.
  EXPECT_TRUE(made.task.ToolParams.startsWith(
      QStringLiteral("-pNews 1 -limit:1800 -profile:DVD -quiet -board:2 -startr:")));
  // The job starts the program, not this tool, with the info file.
  const QString line = fakes_.processes.commandLines.value(0);
  EXPECT_TRUE(line.contains(QStringLiteral("applicationname=\"") + programFolder_ +
                            QStringLiteral("/orvex-start\"")));
  EXPECT_TRUE(line.contains(QStringLiteral(" startdate=12/24/2005 starttime=20:15 ")));
  EXPECT_TRUE(fakes_.processes.started.value(0)->options.commandLineOnStdin);
  ASSERT_TRUE(scheduling_->TaskWithKey(QStringLiteral("051224_201500~News 1")).has_value());
}

TEST_F(ProgrammeSchedulingTest, AnyOtherProgrammeGetsAManualTaskWithItsTitleCleanedInTheFile) {
  RecordChoices choices;
  choices.withAdditionalTime = true;
  const RecordResult made = scheduling_->RecordOnce(Programme("../Up/Out"), choices, Now());

  ASSERT_EQ(made.outcome, Outcome::Scheduled) << made.message.toStdString();
  EXPECT_EQ(made.task.Origin, -1);
  EXPECT_EQ(made.task.ProgName, QStringLiteral("../Up/Out"));
  // The start moves from 20:15 to 20:10 and the end from 20:45 to 20:55, which makes 45 minutes or
  // 2700 seconds.
  EXPECT_EQ(made.task.StartTime, QStringLiteral("20:10"));
  EXPECT_EQ(made.task.EndTime, QStringLiteral("20:55"));
  EXPECT_EQ(made.task.LimitSecs, QStringLiteral("2700"));
  // The task keeps the title as it is, but its slashes must not reach the recording path, where
  // they would name other folders.
  EXPECT_FALSE(made.task.ToolParams.contains(QStringLiteral("/Up/")));
  // A programme with a task of its own made by hand is not the guide's to replace.
  const RecordResult again = scheduling_->RecordOnce(Programme("../Up/Out"), choices, Now());
  EXPECT_EQ(again.outcome, Outcome::Refused);
  EXPECT_EQ(again.message, QString(kManualTaskMessage));
  EXPECT_EQ(Files(TaskFolder()).size(), 1);
}

TEST_F(ProgrammeSchedulingTest, RefusalsLeaveNothingBehind) {
  // One refusal: setUp, if given, spoils the settings after the loop has restored them, and
  // message must match exactly.
  struct Case {
    const char* name;
    GuideTask programme;
    std::function<void(ProgrammeSchedulingTest&)> setUp;
    QString message;
  };
  const Case cases[] = {
      {"unknown channel", Programme("Film", "Channel Nine"), {}, QString(kChannelNotFoundMessage)},
      {"passed",
       Programme("Film", "News 1", "2005-12-24 11:59"),
       {},
       StartInPastMessage(QDateTime(QDate(2005, 12, 24), QTime(11, 59), Qt::UTC), 0, 0)},
      // Without its settings file the recording tool has no channels.
      {"no tool settings", Programme("Film"),
       [](ProgrammeSchedulingTest& t) { QFile::remove(t.ToolIni()); },
       QString(kChannelNotFoundMessage)},
      {"profile gone", Programme("Film"),
       [](ProgrammeSchedulingTest& t) {
         // Profile 1 is DVD, so renaming that section leaves the setting pointing at a profile
         // that no longer exists.
         t.Set("Scheduling", "Profile2", QStringLiteral("1"));
         t.RenameSection("[DVD]", "[DVD-old]");
       },
       QString(kProfileNotAvailableMessage)},
      {"no length",
       Programme("Film", "News 1", "2005-12-24 20:15", 0),
       {},
       QString(kNoLengthMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // QFile::copy does not overwrite, so the old file has to go first; an earlier case may have
    // renamed a section in it or deleted it.
    QFile::remove(ToolIni());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), ToolIni()));
    // Undoes the choice of the "profile gone" case, which would otherwise carry over into the next
    // one.
    Set("Scheduling", "Profile2", QStringLiteral("0"));
    if (c.setUp) c.setUp(*this);
    const RecordResult result = scheduling_->RecordOnce(c.programme, {}, Now());
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, c.message);
    EXPECT_TRUE(Files(InfoFolder()).isEmpty());
    EXPECT_TRUE(Files(TaskFolder()).isEmpty());
    // The refusal must come before the job tool is started at all. The list is shared by all
    // cases, so a single start would show here.
    EXPECT_TRUE(fakes_.processes.commandLines.isEmpty());
  }
}

TEST_F(ProgrammeSchedulingTest, AJobThatJtRefusesLeavesNoInfoFile) {
  // A second platform on the same folders, because the fixture's jt.exe is already scripted to
  // succeed.
  platform::FakePlatform fakes(programFolder_, systemFolder_);
  platform::FakeProgram refusing;
  refusing.exitCode = 1;
  refusing.errorOutput = QStringLiteral("jt: the scheduler is not running\n");
  fakes.processes.Script(QStringLiteral("jt.exe"), refusing);
  ProgramScheduling scheduling(programFolder_, fakes.processes, fakes.system, fakes.dataProtection);
  const RecordResult result = scheduling.RecordOnce(Programme("Film"), {}, Now());
  EXPECT_EQ(result.outcome, Outcome::Refused);
  EXPECT_EQ(result.message,
            JobToolFailedMessage(QStringLiteral("jt: the scheduler is not running\n")));
  // An info file without a job would describe a recording that never starts, so it must not remain
  // after the failure.
  EXPECT_TRUE(Files(InfoFolder()).isEmpty());
}

TEST_F(ProgrammeSchedulingTest, AScheduledFavouriteIsReplacedAndARefusalKeepsIt) {
  RecordChoices f2;
  f2.favourite = true;
  ASSERT_EQ(scheduling_->RecordOnce(Programme("Film"), f2, Now()).outcome, Outcome::Scheduled);
  RecordChoices f3 = f2;
  // The additional time moves the start to 20:10 and with it the file names, from 051224_201500 to
  // 051224_201000. Finding just the later name proves that the first job and its info file were
  // removed.
  f3.withAdditionalTime = true;
  const RecordResult replaced = scheduling_->RecordOnce(Programme("Film"), f3, Now());
  ASSERT_EQ(replaced.outcome, Outcome::Scheduled) << replaced.message.toStdString();
  EXPECT_EQ(Files(TaskFolder()), QStringList{QStringLiteral("051224_201000~News_1~Film.job")});
  EXPECT_EQ(Files(InfoFolder()), QStringList{QStringLiteral("051224_201000~News_1~Film.inf")});

  // Profile 3 is SVCD; with its section renamed the new task is refused, and the message gains a
  // note that the old one stays.
  Set("Scheduling", "Profile2", QStringLiteral("3"));
  RenameSection("[SVCD]", "[Gone]");
  const RecordResult refused = scheduling_->RecordOnce(Programme("Film"), f2, Now());
  EXPECT_EQ(refused.message, QString(kProfileNotAvailableMessage) + kOldTaskKeptNote);
  EXPECT_EQ(Files(TaskFolder()), QStringList{QStringLiteral("051224_201000~News_1~Film.job")});
}

TEST_F(ProgrammeSchedulingTest, AnExistingRecordingFileIsOverwrittenOnlyWhenAsked) {
  // Schedules once only to learn which recording file this programme would get.
  const RecordResult probe = scheduling_->RecordOnce(Programme("Film"), {}, Now());
  ASSERT_EQ(probe.outcome, Outcome::Scheduled);
  // The path is whatever follows the last -startr: in the parameters.
  const QString recordFile = probe.task.ToolParams.section(QStringLiteral("-startr:"), -1);
  // Without this cleanup the next call would meet a task made by hand and be refused before the
  // recording file matters.
  for (const QString& name : Files(TaskFolder())) QFile::remove(TaskFolder() + name);
  for (const QString& name : Files(InfoFolder())) QFile::remove(InfoFolder() + name);
  QFile file(recordFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  // With no callback to ask, an existing file, even an empty one, is kept and no info file is
  // left.
  EXPECT_EQ(scheduling_->RecordOnce(Programme("Film"), {}, Now()).outcome, Outcome::Kept);
  EXPECT_TRUE(Files(InfoFolder()).isEmpty());
  RecordChoices overwrite;
  bool asked = false;
  // Assigns and returns true in one step: it notes that the question was put and answers yes.
  overwrite.overwriteRecordingFile = [&] { return asked = true; };
  EXPECT_EQ(scheduling_->RecordOnce(Programme("Film"), overwrite, Now()).outcome,
            Outcome::Scheduled);
  EXPECT_TRUE(asked);
}

TEST_F(ProgrammeSchedulingTest, BoardsAndNetworkPresets) {
  EXPECT_EQ(scheduling_->Boards(), 1);
  Set("Settings", "MultipleCards", QStringLiteral("1"));
  EXPECT_EQ(scheduling_->Boards(), 1);
  IniFile ini(ToolIni());
  // The numbers leave a gap on purpose: Device1 and Device3 make two boards, so the entries are
  // counted and the highest number does not matter.
  ASSERT_TRUE(ini.Write(QStringLiteral("Capture"), QStringLiteral("Device1"), "/dev/video0"));
  ASSERT_TRUE(ini.Write(QStringLiteral("Capture"), QStringLiteral("Device3"), "/dev/video2"));
  EXPECT_EQ(scheduling_->Boards(), 2);
  // Both devices are still listed, but with the setting off there is one board again.
  Set("Settings", "MultipleCards", QStringLiteral("0"));
  EXPECT_EQ(scheduling_->Boards(), 1);

  // The upper-case scheme shows that the address is recognised whatever its case.
  ASSERT_TRUE(ini.Write(QStringLiteral("PRESETS"), QStringLiteral("Sport HD"),
                        QStringLiteral("HTTP://tuner.local:5004/auto/v5.1")));
  EXPECT_TRUE(scheduling_->IsNetworkPreset(QStringLiteral("Sport HD")));
  EXPECT_FALSE(scheduling_->IsNetworkPreset(QStringLiteral("News 1")));
  // An unknown name is answered with false, like a preset that is not on the network.
  EXPECT_FALSE(scheduling_->IsNetworkPreset(QStringLiteral("No such preset")));
}

}  // namespace
}  // namespace orvex::cffav
