// Runs the built OrvexRec with the shipped Orvex.ini, as Orvex Start does: each test process is
// the parent of its recordings and of their -stopr runs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString kTool = QStringLiteral(ORVEXREC_PATH);
constexpr int kRunTimeoutMs = 30000;

// An exit code of -1 stands for a run that timed out, did not start or crashed. On a time-out
// errors stays empty too, so tests that expect a refusal also look at the text.
struct RunResult {
  int exitCode = -1;
  QString errors;
};

// Each test works in a temporary folder with its own copy of the tool, an Orvex.ini beside it and
// a private runtime directory. The processes get env_ as it is when they start, so a test must
// change it before it calls Run or StartTool.
class OrvexRecTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("run")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("tool")));
    tool_ = dir_.filePath(QStringLiteral("tool/OrvexRec"));
    // The copy keeps the permissions of the built tool, so it can be executed from the new folder.
    ASSERT_TRUE(QFile::copy(kTool, tool_));
    // The shipped presets, and one whose name is full of filter syntax.
    QFile shipped(QStringLiteral(ORVEXREC_SHIPPED_INI));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QFile ini(dir_.filePath(QStringLiteral("tool/Orvex.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The extra preset goes in right behind the section header, so the shipped file must contain
    // "[PRESETS]" followed by a line feed. In the file the name holds a single backslash. The data
    // is flushed when ini closes at the end of SetUp, before the test body runs.
    ini.write(
        shipped.readAll().replace("[PRESETS]\n", "[PRESETS]\nA:b'c\\d %{pts}[x];y,z=479.25\n"));
    // A runtime directory for each test keeps what the processes leave there apart from other
    // tests and from the user's session.
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
  }

  static bool HaveFfmpeg() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
  }

  // A failed assertion here returns from this helper only; the test itself goes on to its next
  // line.
  void StartTool(QProcess& process, const QStringList& args) {
    process.setProcessEnvironment(env_);
    process.start(tool_, args);
    ASSERT_TRUE(process.waitForStarted());
  }

  RunResult Run(const QStringList& args) { return RunProgram(tool_, args); }

  RunResult RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(env_);
    process.start(program, args);
    // False means a time-out or a failed start. The QProcess destructor then kills a process that
    // is still running.
    if (!process.waitForFinished(kRunTimeoutMs)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
  }

  // Waits until ffmpeg has written a first part of the file, so a stop hits a running
  // recording.
  static bool WaitForData(const QString& file) {
    // Polls up to 100 times with 50 ms between, about 5 seconds in all. QFileInfo caches the size,
    // so each round needs a new object.
    for (int i = 0; i < 100; ++i) {
      if (QFileInfo(file).size() > 0) return true;
      QThread::msleep(50);
    }
    return false;
  }

  // Decodes the whole file; key=value lines of the format and of every stream.
  static QMap<QString, QString> Probe(const QString& file) {
    // Counting frames forces ffprobe to decode, so damage inside the file shows up on standard
    // error. If ffprobe fails the map is empty, and a missing "errors" key reads like an empty
    // one; callers therefore also check the format or the frame count.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-count_frames", "-show_entries",
                 "format=format_name,duration:stream=codec_type,codec_name,nb_read_frames,nb_"
                 "read_packets",
                 "-of", "default=noprint_wrappers=1", file});
    QMap<QString, QString> values;
    if (!probe.waitForFinished(kRunTimeoutMs) || probe.exitCode() != 0) return values;
    values.insert(QStringLiteral("errors"), QString::fromLocal8Bit(probe.readAllStandardError()));
    // Streams come video first, then audio; keep the first value of each key.
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
      // For "codec_name=mp2" the sign is at index 10 and the value starts at 11. Lines without a
      // key are skipped, such as the empty piece behind the last line feed.
      const qsizetype eq = line.indexOf('=');
      if (eq <= 0) continue;
      const QString key = QString::fromUtf8(line.left(eq));
      if (!values.contains(key)) values.insert(key, QString::fromUtf8(line.mid(eq + 1)));
      // Collects the codec of each stream with a blank behind it, so video plus sound gives
      // "mpeg2video mp2 " including the last blank.
      if (key == QLatin1String("codec_name"))
        values[QStringLiteral("all_codecs")] += QString::fromUtf8(line.mid(eq + 1)) + ' ';
    }
    return values;
  }

  // Removed with the fixture, after the QProcess objects local to the test body have been
  // destroyed.
  QTemporaryDir dir_;
  QString tool_;
  QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
};

// The source arguments are already split at blanks, as they would arrive on the command line.
struct LimitCase {
  const char* name;
  QStringList sourceArgs;
  int seconds;
};

class LimitedRecordingTest : public OrvexRecTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LimitedRecordingTest, WritesProgramStreamOfTheLimit) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg not installed";
  const LimitCase& c = GetParam();
  // The program passes the path unquoted, so it arrives split at its blanks.
  const QString file = dir_.filePath(QStringLiteral("051224_201500 ~ News 1 ~ Film.mpg"));
  QStringList args = c.sourceArgs;
  args << QStringLiteral("-limit:%1").arg(c.seconds) << QStringLiteral("-profile:SVCD");
  args << QStringLiteral("-userflag");  // the user's own parameters are tolerated
  // The file name alone breaks into six words: the one with the option and the time stamp, then
  // "~", "News", "1", "~" and "Film.mpg". The tool has to put them together again and stop at the
  // -board option that follows.
  args << (QStringLiteral("-startr:") + file).split(QLatin1Char(' '));
  args << QStringLiteral("-board:0");

  const RunResult result = Run(args);
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const QMap<QString, QString> probe = Probe(file);
  EXPECT_TRUE(probe.value(QStringLiteral("format_name")).contains(QStringLiteral("mpeg")));
  EXPECT_EQ(probe.value(QStringLiteral("codec_type")), QStringLiteral("video"));
  EXPECT_EQ(probe.value(QStringLiteral("all_codecs")), QStringLiteral("mpeg2video mp2 "));
  // The two tolerances belong together: at 25 frames a second a 3-second limit should give 75
  // frames, give or take 3, and a duration within half a second. The frame count is that of the
  // video stream, whose value Probe keeps.
  EXPECT_NEAR(probe.value(QStringLiteral("duration")).toDouble(), c.seconds, 0.5);
  EXPECT_NEAR(probe.value(QStringLiteral("nb_read_frames")).toInt(), 25 * c.seconds, 3);
  EXPECT_TRUE(probe.value(QStringLiteral("errors")).isEmpty());
}

// The second row names the preset that SetUp adds to the ini file, split at its one blank. The two
// must be changed together.
const LimitCase kLimitCases[] = {
    {"PresetWithBlank", {"-pNews", "1"}, 3},
    // Filter syntax in a preset name must stay text on the picture.
    {"PresetWithFilterSyntax", {"-pA:b'c\\d", "%{pts}[x];y,z"}, 1},
    {"SVideo", {"-c255"}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, LimitedRecordingTest, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class StopWay { kStopOption, kSigterm };

class StoppedRecordingTest : public OrvexRecTest, public testing::WithParamInterface<StopWay> {};

// The recording has no limit, so only the stop can end it. Both ways must lead to exit code 0 and
// a file that decodes without errors.
TEST_P(StoppedRecordingTest, EndsAtOnceWithPlayableFile) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg not installed";
  const QString file = dir_.filePath(QStringLiteral("open end.mpg"));
  QProcess recording;
  StartTool(recording, {"-c254", "-startr:" + dir_.filePath("open"), "end.mpg"});
  ASSERT_TRUE(WaitForData(file));
  // WaitForData returns at the first bytes; the extra half second leaves room for the more than
  // five frames expected below.
  QThread::msleep(500);

  if (GetParam() == StopWay::kStopOption) {
    const RunResult stop = Run({"-stopr"});
    EXPECT_EQ(stop.exitCode, 0) << stop.errors.toStdString();
  } else {
    recording.terminate();
  }
  // This wait must come before exitCode(), which is valid only once the process has finished. It
  // also sets the meaning of "at once": 3 seconds.
  ASSERT_TRUE(recording.waitForFinished(3000));
  EXPECT_EQ(recording.exitCode(), 0) << recording.readAllStandardError().toStdString();

  const QMap<QString, QString> probe = Probe(file);
  EXPECT_TRUE(probe.value(QStringLiteral("format_name")).contains(QStringLiteral("mpeg")));
  EXPECT_GT(probe.value(QStringLiteral("nb_read_frames")).toInt(), 5);
  EXPECT_TRUE(probe.value(QStringLiteral("errors")).isEmpty())
      << probe.value(QStringLiteral("errors")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedRecordingTest,
                         testing::Values(StopWay::kStopOption, StopWay::kSigterm),
                         [](const auto& info) {
                           return info.param == StopWay::kStopOption ? "StopOption" : "Sigterm";
                         });

// Three callers are compared: a -stopr below a shell, a second recording from this process, and a
// -stopr from this process. The exit command behind the tool call keeps the shell from replacing
// itself with the tool, which would make this process the parent again.
TEST_F(OrvexRecTest, StopFromAnotherParentLeavesRecordingRunning) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg not installed";
  const QString file = dir_.filePath(QStringLiteral("mine.mpg"));
  QProcess recording;
  StartTool(recording, {"-c254", "-startr:" + file});
  ASSERT_TRUE(WaitForData(file));

  // The shell stays the parent of this -stopr, as another program instance would be.
  const RunResult foreign =
      RunProgram(QStringLiteral("/bin/sh"), {"-c", "\"$0\" -stopr; exit $?", tool_});
  EXPECT_EQ(foreign.exitCode, 0) << foreign.errors.toStdString();
  // Here a false result is the success: the recording is still running a second after the other
  // parent's stop.
  EXPECT_FALSE(recording.waitForFinished(1000));

  // The same parent cannot start a second recording while this one runs.
  const RunResult second = Run({"-c255", "-startr:" + dir_.filePath("second.mpg")});
  EXPECT_NE(second.exitCode, 0);
  EXPECT_TRUE(second.errors.contains(QStringLiteral("already running")))
      << second.errors.toStdString();

  // Run starts the tool directly from the process that started the recording, so this stop reaches
  // it.
  EXPECT_EQ(Run({"-stopr"}).exitCode, 0);
  EXPECT_TRUE(recording.waitForFinished(3000));
}

// The recorder gets SIGKILL and cannot run any clean-up of its own, yet its ffmpeg has to
// disappear as well.
TEST_F(OrvexRecTest, KilledRecorderTakesFfmpegAlong) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg not installed";
  const QString file = dir_.filePath(QStringLiteral("killed.mpg"));
  QProcess recording;
  StartTool(recording, {"-c254", "-startr:" + file});
  ASSERT_TRUE(WaitForData(file));
  // The child list must be read before the kill, as the entry under /proc goes away with the
  // recorder. The whole content is used as one process number, so the recorder is expected to have
  // a single child here.
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(recording.processId()));
  ASSERT_TRUE(children.open(QIODevice::ReadOnly));
  const QByteArray ffmpegPid = children.readAll().trimmed();
  ASSERT_FALSE(ffmpegPid.isEmpty());

  recording.kill();
  ASSERT_TRUE(recording.waitForFinished(3000));
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i, QThread::msleep(50)) {
    // The orphan is reaped by init or a subreaper; until then it may linger as a zombie.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(ffmpegPid)));
    // In /proc's stat line the state letter follows the command name in parentheses. A file that
    // cannot be opened means the process is gone. The loop allows about 5 seconds.
    gone = !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
  }
  EXPECT_TRUE(gone);
}

TEST_F(OrvexRecTest, StopWithNothingRunningSucceeds) {
  const RunResult result = Run({"-stopr"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("no recording")))
      << result.errors.toStdString();
}

// The unit test covers parsing; here the same kind of mistake has to reach the caller as a
// non-zero exit code with the reason on the last error line. The row without an output path is the
// only one that leaves out the -startr word.
TEST_F(OrvexRecTest, RefusesBadCommandLinesWithReason) {
  struct Case {
    QStringList args;
    const char* reason;
  };
  const QString out = "-startr:" + dir_.filePath("x.mpg");
  const Case cases[] = {
      {{out}, "no source"},
      {{"-c254"}, "no output"},
      {{"-c254", "-limit:3s", out}, "bad limit"},
      {{"-c254", out, "-board:9"}, "bad board"},
      {{"-c254", "-profile:NoSuchProfile", out}, "profile NoSuchProfile not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const RunResult result = Run(c.args);
    EXPECT_NE(result.exitCode, 0);
    // The last line, which the program shows, is the reason itself.
    const QString last = result.errors.trimmed().split(u'\n').last();
    EXPECT_TRUE(last.startsWith(QStringLiteral("OrvexRec: ")) &&
                last.contains(QString::fromUtf8(c.reason)))
        << result.errors.toStdString();
  }
  const RunResult import = Run({"--import-m3u"});
  EXPECT_TRUE(import.errors.trimmed().split(u'\n').last().startsWith(QStringLiteral("OrvexRec: ")))
      << import.errors.toStdString();
  // Checked once after all rows: no refused command line may have created the output file.
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x.mpg")));
}

TEST_F(OrvexRecTest, WithoutFfmpegSaysSo) {
  QDir(dir_.path()).mkdir(QStringLiteral("emptybin"));
  // Replaces the whole search path with an empty folder. The tool is still found because it is
  // started by its full path, so this test runs with or without ffmpeg installed.
  env_.insert(QStringLiteral("PATH"), dir_.filePath(QStringLiteral("emptybin")));
  const RunResult result = Run({"-c254", "-startr:" + dir_.filePath("x.mpg")});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("ffmpeg"))) << result.errors.toStdString();
}

}  // namespace
