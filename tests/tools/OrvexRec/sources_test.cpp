/*
 * Checks the step from command line and ini text to a finished recording plan, and the reading of
 * error output from the programs that a plan runs. The fixture writes a channels file into a
 * temporary folder and fakes the program lookup and the FIFO, so plans are built and compared but
 * nothing is started. Its Plan method parses the ini first, because the option parser needs the
 * preset names, and then hands both results to PlanRecording. The remaining tests call the helpers
 * for network arguments, setting paths and failure texts directly.
 */
#include "sources/sources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sources/network_source.h"

namespace orvexrec {
namespace {

// Holds the surroundings that PlanRecording works in: a folder standing in for the ini's own, a
// fixed FIFO path and a program lookup that a test can make fail by name.
class SourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The file is closed, and so flushed, when this local goes out of scope at the end of SetUp,
    // before a test body plans anything.
    QFile channels(dir_.filePath(QStringLiteral("channels.conf")));
    ASSERT_TRUE(channels.open(QIODevice::WriteOnly));
    channels.write("[Das Erste HD]\n\tSERVICE_ID = 10301\n[arte [HD]]\n\tSERVICE_ID = 2\n");
    context_.iniFolder = dir_.path();
    context_.makeFifo = [] { return QStringLiteral("/run/fifo"); };
    // The lambda looks at missing_ on each call, so a test can change the list after SetUp. An
    // empty path stands for a program that is not installed.
    context_.findProgram = [this](const QString& name) {
      return missing_.contains(name) ? QString() : QStringLiteral("/usr/bin/") + name;
    };
  }

  std::variant<PlannedRecording, Failure> Plan(const QStringList& args, const QString& ini) {
    const IniFile parsedIni = IniFile::Parse(ini);
    // The preset names go in because a name may hold a blank and then arrives as two arguments:
    // "-pNews", "1" has to end up as the preset "News 1".
    const ParseResult parsed = ParseOptions(args, parsedIni.Keys(QStringLiteral("PRESETS")));
    EXPECT_TRUE(parsed.options) << parsed.error.toStdString();
    return PlanRecording(*parsed.options, parsedIni, context_);
  }

  QTemporaryDir dir_;
  SourceContext context_;
  QStringList missing_;
};

// [Capture] must stay the last section: tests append lines such as "Device=/dev/video1" to this
// text and rely on their landing there. The relative channels.conf is found in the fixture's
// temporary folder.
const QString kIni = QStringLiteral(
    "[PRESETS]\nNews 1=471.25\nErste=dvb:Das Erste HD\nArte=dvb:arte [HD\nGone=dvb:Gone\n"
    "Tuner=http://tuner.local:5004/auto/v5.1\nHls=https://cdn/live/index.m3u8\n"
    "Cam=rtsp://cam/1\nUdp=udp://@239.0.0.1:1234\nRtp=rtp://239.0.0.2:5000?localaddr=10.0.0.1\n"
    "Secure=https://tv.example/"
    "live\n[DVD]\nWidth=720\n[Capture]\nDvbChannels=channels.conf\nDvbAdapter=1\n");

// dvbv5-zap hands the whole transport stream of the frequency to ffmpeg through a FIFO;
// ffmpeg keeps the channel's programme, every stream of it.
TEST_F(SourcesTest, DvbRecordsTheWholeServiceThroughAFifo) {
  // -board:3 takes precedence over DvbAdapter=1 of the ini. No profile is given, so the streams
  // are copied and not encoded.
  const auto planned = Plan({"-pArte", "-limit:60", "-startr:/rec/a.mpg", "-board:3"}, kIni);
  const RecordingPlan& plan = std::get<PlannedRecording>(planned).plan;
  EXPECT_EQ(plan.kind, RecordingPlan::Kind::kDvb);
  ASSERT_EQ(plan.steps.size(), 2);
  EXPECT_EQ(plan.steps[0].program, QStringLiteral("/usr/bin/dvbv5-zap"));
  // Board 3 is adapter 2; the channel goes as libdvbv5 reads the name ("arte [HD").
  EXPECT_EQ(plan.steps[0].arguments,
            (QStringList{"-a", "2", "-c", dir_.filePath("channels.conf"), "-I", "DVBV5", "-P", "-o",
                         "/run/fifo", "--", "arte [HD"}));
  // The two programs meet at the FIFO path, which is the -o of the first and the -i of the second,
  // so no pipe joins the steps.
  EXPECT_FALSE(plan.steps[0].feedsNext);
  EXPECT_EQ(plan.steps[0].stop, PlanStep::StopWay::kInterrupt);
  // The 2 in "0:p:2" is the SERVICE_ID that the channels file gives for this channel; ffmpeg
  // selects the programme by that number.
  EXPECT_EQ(plan.steps[1].arguments.join(' ').toStdString(),
            "-hide_banner -nostats -loglevel warning -y -nostdin -f mpegts -i file:/run/fifo -map "
            "0:p:2 -c copy -ignore_unknown -f mpegts pipe:1");
  EXPECT_TRUE(plan.writeOutput);
  EXPECT_TRUE(plan.behaviour.readAgainOnLoss);
  EXPECT_EQ(plan.limitSecs, 60);
  // A line counts as a lock only with both the word "Lock" and a status other than zero: 0x03
  // without the word fails, and so does "Lock" with 0x00.
  EXPECT_TRUE(plan.behaviour.locked(QStringLiteral("Lock   (0x1f) Signal= -45.00dBm")));
  EXPECT_FALSE(plan.behaviour.locked(QStringLiteral("       (0x03) Signal= 12.00%")));
  EXPECT_FALSE(plan.behaviour.locked(QStringLiteral("Lock   (0x00) Signal= 0.00%")));
}

TEST_F(SourcesTest, DvbWithAnotherProfileEncodesTheProgrammesFirstStreams) {
  const auto planned = Plan({"-pErste", "-profile:DVD", "-startr:/rec/a.mpg"}, kIni);
  const RecordingPlan& plan = std::get<PlannedRecording>(planned).plan;
  ASSERT_EQ(plan.steps.size(), 2);
  EXPECT_EQ(plan.steps[0].arguments.last(), QStringLiteral("Das Erste HD"));
  const QString ffmpeg = plan.steps[1].arguments.join(' ');
  // An encoding profile takes one video and one audio stream of service 10301 in place of the
  // whole programme. The "?" lets ffmpeg go on when the service has no audio.
  EXPECT_TRUE(ffmpeg.contains(QStringLiteral("-map 0:p:10301:v:0 -map 0:p:10301:a:0?")));
  EXPECT_TRUE(ffmpeg.contains(QStringLiteral("-c:v mpeg2video")));
  EXPECT_TRUE(ffmpeg.endsWith(QStringLiteral("-f vob pipe:1")));
  // Without -board the adapter is DvbAdapter=1 from the ini, used as it stands, whereas a board
  // number is lowered by one.
  EXPECT_EQ(plan.steps[0].arguments.mid(0, 2), (QStringList{"-a", "1"}));
  // The plan reads dvbv5-zap's complaints about the adapter it tunes.
  const std::optional<Failure> busy =
      plan.behaviour.readFailure({QStringLiteral("ERROR    Device or resource busy")});
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->reason, reasons::DvbAdapterBusy(1).reason);
}

// The same service on two frequencies: dvbv5-zap finds the second by its frequency.
TEST_F(SourcesTest, TheSecondChannelOfANameIsTunedByItsFrequency) {
  QFile channels(dir_.filePath(QStringLiteral("twice.conf")));
  ASSERT_TRUE(channels.open(QIODevice::WriteOnly));
  channels.write(
      "[ZDF]\n\tSERVICE_ID = 1\n\tFREQUENCY = 506000000\n"
      "[ZDF]\n\tSERVICE_ID = 2\n\tFREQUENCY = 522000000\n");
  // The QFile lives on to the end of the test, so it has to be closed here; otherwise the text
  // could still sit in its buffer when Plan reads the file.
  channels.close();
  // The "@522000000" in the preset's value picks the section with that FREQUENCY. A bare "ZDF"
  // gets the first section of the name, with service 1.
  const QString ini = QStringLiteral(
      "[PRESETS]\nZDF=dvb:ZDF\nZDF (2)=dvb:ZDF@522000000\n[Capture]\nDvbChannels=twice.conf\n");
  const RecordingPlan first =
      std::get<PlannedRecording>(Plan({"-pZDF", "-startr:/rec/a.mpg"}, ini)).plan;
  EXPECT_EQ(first.steps[0].arguments.last(), QStringLiteral("ZDF"));
  EXPECT_TRUE(first.steps[1].arguments.contains(QStringLiteral("0:p:1")));
  const RecordingPlan second =
      std::get<PlannedRecording>(Plan({"-pZDF", "(2)", "-startr:/rec/a.mpg"}, ini)).plan;
  // The frequency replaces the name as the channel argument, and ffmpeg's map follows to the
  // second section's SERVICE_ID, 2.
  EXPECT_EQ(second.steps[0].arguments.last(), QStringLiteral("522000000"));
  EXPECT_TRUE(second.steps[1].arguments.contains(QStringLiteral("0:p:2")));
}

TEST_F(SourcesTest, NetworkStreamsAreReadByFfmpegIntoTheToolsOwnFile) {
  // With no profile, Tuner, Udp and Secure are passed through unparsed, with "-f data" on both
  // sides, while Cam and Rtp are demuxed and written as mpegts. -tls_verify appears for https
  // only. ffmpeg counts these time-outs in microseconds, so 10000000 is ten seconds. The DVD
  // profile brings back demuxing for Tuner, since encoding needs the separate streams.
  const struct {
    const char* preset;
    const char* profile;
    const char* expected;  // the ffmpeg arguments, joined
  } cases[] = {
      {"-pTuner", nullptr,
       "-hide_banner -nostats -loglevel warning -y -f data -raw_packet_size 65424 -rw_timeout "
       "10000000 -i http://tuner.local:5004/auto/v5.1 -map 0 -c copy -flush_packets 0 -f data "
       "pipe:1"},
      {"-pHls", "-profile:Copy",
       "-hide_banner -nostats -loglevel warning -y -rw_timeout 10000000 -tls_verify 1 -i "
       "https://cdn/live/index.m3u8 -map 0 -c copy -flush_packets 0 -f mpegts pipe:1"},
      {"-pCam", nullptr,
       "-hide_banner -nostats -loglevel warning -y -timeout 10000000 -i rtsp://cam/1 -map 0 -c "
       "copy -flush_packets 0 -f mpegts pipe:1"},
      // RTP and UDP take their time-out in the URL, beside a query that is there already.
      {"-pUdp", nullptr,
       "-hide_banner -nostats -loglevel warning -y -f data -raw_packet_size 65424 -i "
       "udp://@239.0.0.1:1234?timeout=10000000 -map 0 -c copy -flush_packets 0 -f data pipe:1"},
      {"-pRtp", nullptr,
       "-hide_banner -nostats -loglevel warning -y -i "
       "rtp://239.0.0.2:5000?localaddr=10.0.0.1&timeout=10000000 -map 0 -c copy -flush_packets 0 "
       "-f mpegts pipe:1"},
      {"-pSecure", nullptr,
       "-hide_banner -nostats -loglevel warning -y -f data -raw_packet_size 65424 -rw_timeout "
       "10000000 -tls_verify 1 -i https://tv.example/live -map 0 -c copy -flush_packets 0 -f data "
       "pipe:1"},
      {"-pTuner", "-profile:DVD",
       "-hide_banner -nostats -loglevel warning -y -rw_timeout 10000000 -i "
       "http://tuner.local:5004/auto/v5.1 -map 0:v:0 -map 0:a:0? -vf scale=720:576,fps=25 -c:v "
       "mpeg2video -pix_fmt yuv420p -b:v 6000k -maxrate 6000k -bufsize 1835k -c:a mp2 -b:a 224k "
       "-ar 48000 -ac 2 -f vob pipe:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    QStringList args{QString::fromLatin1(c.preset), "-limit:30", "-startr:/rec/a.mpg"};
    // A null profile leaves the switch out altogether, which tests the default and not a profile
    // named explicitly.
    if (c.profile) args << QString::fromLatin1(c.profile);
    const auto planned = Plan(args, kIni);
    const RecordingPlan& plan = std::get<PlannedRecording>(planned).plan;
    EXPECT_EQ(plan.kind, RecordingPlan::Kind::kNetwork);
    EXPECT_TRUE(plan.writeOutput);
    EXPECT_EQ(plan.limitSecs, 30);
    EXPECT_EQ(plan.outputFile, QStringLiteral("/rec/a.mpg"));
    // Stops before steps[0] is read if the plan has no step. A network recording needs just the
    // one ffmpeg, with no program in front of it.
    ASSERT_EQ(plan.steps.size(), 1);
    EXPECT_EQ(plan.steps[0].arguments.join(' ').toStdString(), c.expected);
  }
}

TEST(NetworkInputTest, KeepsATimeOutTheUrlGivesAndChecksCertificatesAgainstTheGivenFile) {
  // A timeout already in the query is kept, here 5, and no second one is added.
  EXPECT_EQ(NetworkInputArguments(QStringLiteral("udp://@239.1.1.1:1234?timeout=5&fifo_size=9")),
            (QStringList{"-i", "udp://@239.1.1.1:1234?timeout=5&fifo_size=9"}));
  // The URL ends in "?" with an empty query, so the time-out follows directly, without a "&".
  EXPECT_EQ(NetworkInputArguments(QStringLiteral("rtp://h:5000?")),
            (QStringList{"-i", "rtp://h:5000?timeout=10000000"}));
  // -ca_file is added only when a file is passed; the https rows of the table above verify
  // certificates without it.
  EXPECT_EQ(NetworkInputArguments(QStringLiteral("https://h/x"), QStringLiteral("/etc/ca.pem")),
            (QStringList{"-rw_timeout", "10000000", "-tls_verify", "1", "-ca_file", "/etc/ca.pem",
                         "-i", "https://h/x"}));
}

TEST(SettingPathTest, ExpandsTheHomeFolderAndStartsRelativePathsBesideTheIni) {
  // Only "~/" stands for the home folder. "~user/ch.conf" is an ordinary relative path and lands
  // below the ini's folder, and blanks around a path are dropped.
  EXPECT_EQ(SettingPath(QStringLiteral("/opt/orvex"), QStringLiteral("~/dvb_channel.conf")),
            QDir::homePath() + QStringLiteral("/dvb_channel.conf"));
  EXPECT_EQ(SettingPath(QStringLiteral("/opt/orvex"), QStringLiteral(" ch.conf ")),
            QStringLiteral("/opt/orvex/ch.conf"));
  EXPECT_EQ(SettingPath(QStringLiteral("/opt/orvex"), QStringLiteral("/srv/ch.conf")),
            QStringLiteral("/srv/ch.conf"));
  EXPECT_EQ(SettingPath(QStringLiteral("/opt/orvex"), QStringLiteral("~user/ch.conf")),
            QStringLiteral("/opt/orvex/~user/ch.conf"));
}

TEST_F(SourcesTest, TodaysPresetsStillRecordTheTestPictureOrTheDevice) {
  // kIni names no Device, so an analog preset yields the generated test picture and the analog
  // tuning data stays empty.
  const auto testPicture = Plan({"-pNews", "1", "-startr:/rec/a.mpg"}, kIni);
  const PlannedRecording& picture = std::get<PlannedRecording>(testPicture);
  EXPECT_FALSE(picture.analog);
  EXPECT_EQ(picture.plan.kind, RecordingPlan::Kind::kCapture);
  EXPECT_TRUE(picture.plan.steps[0].arguments.join(' ').contains(QStringLiteral("testsrc2")));

  // Both lines fall into [Capture], the last section of kIni. The lower-case "secam" is meant to
  // match V4L2_STD_SECAM all the same.
  const QString withDevice = kIni + QStringLiteral("Device=/dev/video1\nStandard=secam\n");
  const auto analog = Plan({"-pNews", "1", "-startr:/rec/a.mpg"}, withDevice);
  const PlannedRecording& tuned = std::get<PlannedRecording>(analog);
  ASSERT_TRUE(tuned.analog);
  EXPECT_EQ(tuned.analog->device, QStringLiteral("/dev/video1"));
  EXPECT_EQ(tuned.analog->input, AnalogInput::kTuner);
  // Exact comparison works here because 471.25 has an exact binary form.
  EXPECT_EQ(tuned.analog->mhz, 471.25);
  EXPECT_EQ(tuned.analog->standard, V4L2_STD_SECAM);
  EXPECT_TRUE(tuned.plan.steps[0].arguments.contains(QStringLiteral("v4l2")));

  // Copy has no stream to copy from an analog picture: it is encoded all the same.
  const auto copied = Plan({"-c255", "-profile:Copy", "-startr:/rec/a.mpg"}, withDevice);
  // Channel 255 selects the S-Video input and needs no preset.
  const PlannedRecording& svideo = std::get<PlannedRecording>(copied);
  EXPECT_EQ(svideo.analog->input, AnalogInput::kSVideo);
  EXPECT_EQ(svideo.notes.size(), 1);
  EXPECT_TRUE(svideo.plan.steps[0].arguments.contains(QStringLiteral("mpeg2video")));
}

TEST_F(SourcesTest, RefusesWithAClearReason) {
  const QString withDevice = kIni + QStringLiteral("Device=/dev/video1\n");
  // Each row pairs arguments, ini and absent programs with the exit code and a part of the reason.
  // The row for "Empty" opens [PRESETS] a second time, and its key is still found. Its empty value
  // reads as 0 MHz, which is refused as a missing frequency and not as an unknown preset.
  const struct {
    QStringList args;
    QString ini;
    QStringList missing;
    int exitCode;
    const char* reason;
  } cases[] = {
      {{"-pGone"}, kIni, {}, kExitChannel, "DVB channel \"Gone\" is not in the channels file"},
      {{"-pErste"},
       QStringLiteral("[PRESETS]\nErste=dvb:Das Erste HD\n"),
       {},
       kExitChannel,
       "no DVB channels file: set [Capture] DvbChannels"},
      {{"-pErste"},
       kIni,
       {"dvbv5-zap"},
       kExitMissingProgram,
       "dvbv5-zap not found on PATH (Debian package dvb-tools)"},
      {{"-pTuner"}, kIni, {"ffmpeg"}, kExitMissingProgram, "ffmpeg not found on PATH"},
      // A channel gone from the list fails with or without a device.
      {{"-pOther"}, kIni, {}, kExitChannel, "no preset \"Other\" in Orvex.ini"},
      {{"-pOther"}, withDevice, {}, kExitChannel, "no preset \"Other\" in Orvex.ini"},
      {{"-pEmpty"},
       withDevice + QStringLiteral("[PRESETS]\nEmpty=\n"),
       {},
       kExitUsage,
       "preset \"Empty\" has no frequency"},
      {{"-c254"},
       withDevice + QStringLiteral("Standard=PAL-X\n"),
       {},
       kExitUsage,
       "unknown video standard \"PAL-X\""},
      {{"-pTuner", "-profile:Nope"}, kIni, {}, kExitUsage, "profile Nope not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // Set anew in each round, so a program missing in one row is present again in the next.
    missing_ = c.missing;
    const auto planned = Plan(c.args + QStringList{"-startr:/rec/a.mpg"}, c.ini);
    ASSERT_TRUE(std::holds_alternative<Failure>(planned));
    const Failure& failure = std::get<Failure>(planned);
    EXPECT_EQ(failure.exitCode, c.exitCode);
    EXPECT_TRUE(failure.reason.contains(QString::fromUtf8(c.reason)))
        << failure.reason.toStdString();
  }
}

TEST(OutsideFailureTest, ReadsTheReasonOfFfmpegAndDvbv5Zap) {
  // Splits the text into lines, as the reader expects a list. "SRC" and the recording's path are
  // the names it puts into its messages, for read and write errors respectively.
  const auto read = [](const char* text) {
    return ReadOutsideFailure(QString::fromUtf8(text).split('\n'), QStringLiteral("SRC"),
                              QStringLiteral("/rec/a.mpg"));
  };
  // The exact status of the first line wins over the vaguer "5XX" of the second. The hint about
  // tuners comes with 503; the 404 below gets none.
  EXPECT_EQ(read("[http @ 0x1] HTTP error 503 Service Unavailable\n"
                 "http://t/1: Server returned 5XX Server Error reply")
                ->reason,
            QStringLiteral("SRC answered 503 Service Unavailable (all tuners in use?)"));
  EXPECT_EQ(read("http://t/1: Server returned 404 Not Found")->reason,
            QStringLiteral("SRC answered 404 Not Found"));
  // A write error blames the output file, not the source, and is reported once although two lines
  // mention it.
  EXPECT_EQ(read("av_interleaved_write_frame(): No space left on device\n"
                 "Error writing trailer of file:/rec/a.mpg: No space left on device")
                ->reason,
            QStringLiteral("cannot write /rec/a.mpg: No space left on device"));
  EXPECT_EQ(read("[tcp @ 0x1] Connection to tcp://t:80 failed: Connection refused")->reason,
            QStringLiteral("cannot read SRC: Connection refused"));
  // The certificate line has to win over the general "Input/output error" after it, which would
  // hide the cause.
  EXPECT_EQ(
      read("[tls @ 0x1] Peer certificate failed verification\nhttps://t/1: Input/output error")
          ->reason,
      QStringLiteral("SRC has a certificate that is not trusted (a tuner's own certificate "
                     "goes into [Capture] TlsCaFile)"));
  // An ordinary warning must give no failure at all.
  EXPECT_FALSE(read("Past duration 0.99 too large"));

  // The adapter number in the message matches the last argument, 1. The channel name passed along
  // does not appear, as the trouble lies with the adapter.
  const QStringList busy{
      QStringLiteral("open of '/dev/dvb/adapter1/frontend0' failed: Device or "
                     "resource busy")};
  EXPECT_EQ(ReadDvbZapFailure(busy, QStringLiteral("ZDF"), 1)->reason,
            QStringLiteral("DVB adapter 1 is busy: another program records from it"));
  // No lock counts as a channel problem, so it gets the same exit code as a preset that does not
  // exist.
  EXPECT_EQ(ReadDvbZapFailure({QStringLiteral("frontend doesn't lock")}, QStringLiteral("ZDF"), 0)
                ->exitCode,
            kExitChannel);
  // A line marked only as a warning is enough here: the missing demux device is reported as a
  // missing adapter.
  EXPECT_EQ(ReadDvbZapFailure({QStringLiteral("WARNING  device dvb0.demux0 not found")},
                              QStringLiteral("ZDF"), 0)
                ->reason,
            QStringLiteral("no DVB adapter 0 (/dev/dvb/adapter0 is missing)"));
}

}  // namespace
}  // namespace orvexrec
