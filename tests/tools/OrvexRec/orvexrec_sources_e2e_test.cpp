// Runs the built OrvexRec on the sources it reads from outside: network streams that the test
// serves on the loopback address, a stand-in dvbv5-zap on PATH, a full disk (/dev/full), and
// the imports. Each test gives the tool a folder of its own with its own Orvex.ini.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "import_command.h"
#include "stream_server.h"

namespace {

const QString kTool = QStringLiteral(ORVEXREC_PATH);
constexpr int kStreamSeconds = 4;

struct RunResult {
  int exitCode = -1;
  QString errors;
  QString output;
  qint64 elapsedMs = 0;

  // The tool's last line on standard error: what the program shows.
  QString LastLine() const {
    const QStringList lines = errors.trimmed().split(QLatin1Char('\n'));
    return lines.isEmpty() ? QString() : lines.last();
  }
};

bool HaveFfmpeg() {
  return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

class OrvexRecSourcesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveFfmpeg()) return;
    fixtureDir_ = new QTemporaryDir;
    stream_ =
        TestTransportStream(fixtureDir_->filePath(QStringLiteral("stream.ts")), kStreamSeconds);
  }
  static void TearDownTestSuite() {
    delete fixtureDir_;
    fixtureDir_ = nullptr;
  }

  void SetUp() override {
    if (!HaveFfmpeg() || stream_.isEmpty()) GTEST_SKIP() << "ffmpeg not installed";
    ASSERT_TRUE(dir_.isValid());
    QDir root(dir_.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("run")) && root.mkdir(QStringLiteral("tool")) &&
                root.mkdir(QStringLiteral("bin")));
    tool_ = dir_.filePath(QStringLiteral("tool/OrvexRec"));
    ASSERT_TRUE(QFile::copy(kTool, tool_));
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    env_.insert(QStringLiteral("PATH"), dir_.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                            env_.value(QStringLiteral("PATH")));
    server_ = std::make_unique<StreamServer>(stream_, stream_.size() / double(kStreamSeconds));
  }

  void WriteIni(const QString& presets, const QString& capture = {}) {
    WriteFile(
        dir_.filePath(QStringLiteral("tool/Orvex.ini")),
        (QStringLiteral("[PRESETS]\n") + presets + QStringLiteral("\n[DVD]\nWidth=720\n") +
         QStringLiteral("[SVCD]\nWidth=480\nVideoBitrate=2500k\n[Capture]\nDevice=\n") + capture)
            .toUtf8());
  }

  static void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A stand-in dvbv5-zap: it notes its arguments and runs the given shell text.
  void StandInZap(const QByteArray& behaviour) {
    const QString path = dir_.filePath(QStringLiteral("bin/dvbv5-zap"));
    WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$ZAP_ARGS\"\n" +
                        behaviour + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_.insert(QStringLiteral("ZAP_ARGS"), dir_.filePath(QStringLiteral("zap-args")));
    env_.insert(QStringLiteral("STREAM"), fixtureDir_->filePath(QStringLiteral("stream.ts")));
  }

  // Runs the tool while the test's server goes on serving.
  RunResult Run(const QStringList& args, int timeoutMs = 90000) {
    QProcess process;
    process.setProcessEnvironment(env_);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    process.start(tool_, args);
    loop.exec();
    RunResult result;
    result.elapsedMs = clock.elapsed();
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
      return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
  }

  // format_name and the codecs of a file, as ffprobe reads them.
  static QString Probe(const QString& file) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format=format_name:stream=codec_name", "-of",
                 "default=noprint_wrappers=1:nokey=1", file});
    probe.waitForFinished(30000);
    // A transport stream lists its streams once more under its program.
    QStringList seen;
    for (const QString& value :
         QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
      if (!seen.contains(value)) seen << value;
    }
    return seen.join(' ');
  }

  QString Out(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  static inline QTemporaryDir* fixtureDir_ = nullptr;
  static inline QByteArray stream_;
  QTemporaryDir dir_;
  QString tool_;
  QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
  std::unique_ptr<StreamServer> server_;
};

TEST_F(OrvexRecSourcesTest, CopyOfAnHttpStreamKeepsItsBytesAsTheyCame) {
  server_->Add("/auto/v5.1", {});
  WriteIni(QStringLiteral("Tuner 5.1=") + server_->Url(QStringLiteral("/auto/v5.1")));
  // The program names the file .mpg; the tool keeps the name.
  const RunResult result = Run({"-pTuner", "5.1", "-limit:3", "-startr:" + Out("a b.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const QByteArray file = ReadFile(Out("a b.mpg"));
  EXPECT_GT(file.size(), stream_.size() / kStreamSeconds);
  EXPECT_EQ(file, server_->Sent().left(file.size()));
  EXPECT_EQ(Probe(Out("a b.mpg")), QStringLiteral("mpeg2video mp2 mpegts"));
  EXPECT_NEAR(result.elapsedMs, 3000, 1500);
}

TEST_F(OrvexRecSourcesTest, AnotherProfileEncodesTheStream) {
  server_->Add("/live", {});
  WriteIni(QStringLiteral("Live=") + server_->Url(QStringLiteral("/live")));
  // ffmpeg first takes some seconds of the stream to find what it holds.
  const RunResult result = Run({"-pLive", "-limit:8", "-profile:SVCD", "-startr:" + Out("e.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_EQ(Probe(Out("e.mpg")), QStringLiteral("mpeg2video mp2 mpeg"))
      << result.errors.toStdString();
}

TEST_F(OrvexRecSourcesTest, AnErrorStatusEndsAtOnceWithTheStatus) {
  server_->Add("/busy", {StreamServer::Answer::kStatus, 0, "503 Service Unavailable", {}});
  WriteIni(QStringLiteral("Busy=%1\nMissing=%2")
               .arg(server_->Url(QStringLiteral("/busy")), server_->Url(QStringLiteral("/nope"))));
  const RunResult busy = Run({"-pBusy", "-startr:" + Out("b.mpg")});
  EXPECT_EQ(busy.exitCode, 8);
  EXPECT_EQ(busy.LastLine(), QStringLiteral("OrvexRec: %1 answered 503 Service Unavailable (all "
                                            "tuners in use?)")
                                 .arg(server_->Url(QStringLiteral("/busy"))));
  EXPECT_LT(busy.elapsedMs, 5000);
  EXPECT_EQ(server_->Requests("/busy"), 1);
  EXPECT_FALSE(QFileInfo::exists(Out("b.mpg"))) << "an empty recording is left behind";

  const RunResult missing = Run({"-pMissing", "-startr:" + Out("m.mpg")});
  EXPECT_EQ(missing.exitCode, 8);
  EXPECT_TRUE(missing.LastLine().endsWith(QStringLiteral("answered 404 Not Found")))
      << missing.errors.toStdString();
}

TEST_F(OrvexRecSourcesTest, ADroppedStreamIsReadAgainWithoutEndingTheRecording) {
  server_->Add("/drops", {StreamServer::Answer::kDropsAfter, 1200, {}, {}});
  WriteIni(QStringLiteral("Drops=") + server_->Url(QStringLiteral("/drops")));
  const RunResult result = Run({"-pDrops", "-limit:6", "-startr:" + Out("d.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  EXPECT_GE(server_->Requests("/drops"), 2);
  // Every part that came is in the file, one after the other.
  EXPECT_EQ(ReadFile(Out("d.mpg")).size(), server_->Sent().size());
  EXPECT_TRUE(Probe(Out("d.mpg")).startsWith(QStringLiteral("mpeg2video")));
}

// The stream stops sending; reading it again finds nothing for longer than the window.
TEST_F(OrvexRecSourcesTest, AStreamLostForLongerThanTheWindowEndsKeepingWhatCame) {
  server_->Add("/once", {StreamServer::Answer::kOnce, 1500, {}, {}});
  WriteIni(QStringLiteral("Once=") + server_->Url(QStringLiteral("/once")));
  const RunResult result = Run({"-pOnce", "-limit:600", "-startr:" + Out("o.mpg")});
  EXPECT_EQ(result.exitCode, 8);
  EXPECT_TRUE(result.LastLine().contains(QStringLiteral("was lost for more than 30 s")))
      << result.errors.toStdString();
  EXPECT_GE(server_->Requests("/once"), 3);
  EXPECT_EQ(ReadFile(Out("o.mpg")), server_->Sent());
  EXPECT_GT(server_->Sent().size(), 0);
  // The read time-out and the window, not the limit, end it.
  EXPECT_LT(result.elapsedMs, 60000);
}

TEST_F(OrvexRecSourcesTest, CopyOfAUdpStream) {
  QUdpSocket probe;
  ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
  const quint16 port = probe.localPort();
  probe.close();
  server_->SendUdp(port);
  WriteIni(QStringLiteral("Multicast=udp://127.0.0.1:%1").arg(port));
  const RunResult result = Run({"-pMulticast", "-limit:3", "-startr:" + Out("u.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const QByteArray file = ReadFile(Out("u.mpg"));
  ASSERT_GT(file.size(), 188);
  EXPECT_EQ(file[0], 0x47);
  EXPECT_EQ(Probe(Out("u.mpg")), QStringLiteral("mpeg2video mp2 mpegts"));
}

TEST_F(OrvexRecSourcesTest, DvbChannelsRecordThroughDvbv5Zap) {
  WriteFile(dir_.filePath(QStringLiteral("tool/dvb_channel.conf")),
            "[Das Erste HD]\n\tSERVICE_ID = 10301\n\tVIDEO_PID = 5101\n");
  WriteIni(QStringLiteral("Das Erste=dvb:Das Erste HD\nGone=dvb:Gone"),
           QStringLiteral("DvbChannels=dvb_channel.conf\nDvbAdapter=0\n"));
  // Writes the channel as a tuned card would, until it is stopped.
  StandInZap(
      "out=; while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
      "[ \"$out\" = - ] && out=pipe:1\n"
      "exec ffmpeg -hide_banner -loglevel error -re -stream_loop -1 -i \"$STREAM\" -c copy "
      "-f mpegts -y \"$out\"");

  const RunResult copy = Run({"-pDas", "Erste", "-limit:3", "-board:2", "-startr:" + Out("c.mpg")});
  ASSERT_EQ(copy.exitCode, 0) << copy.errors.toStdString();
  EXPECT_EQ(QString::fromUtf8(ReadFile(dir_.filePath("zap-args"))).split('\n', Qt::SkipEmptyParts),
            (QStringList{"-a", "1", "-c", dir_.filePath("tool/dvb_channel.conf"), "-I", "DVBV5",
                         "-p", "-o", Out("c.mpg"), "Das Erste HD"}));
  EXPECT_EQ(Probe(Out("c.mpg")), QStringLiteral("mpeg2video mp2 mpegts"));

  const RunResult encoded =
      Run({"-pDas", "Erste", "-limit:3", "-profile:SVCD", "-startr:" + Out("e.mpg")});
  ASSERT_EQ(encoded.exitCode, 0) << encoded.errors.toStdString();
  EXPECT_EQ(Probe(Out("e.mpg")), QStringLiteral("mpeg2video mp2 mpeg"));

  const RunResult gone = Run({"-pGone", "-startr:" + Out("g.mpg")});
  EXPECT_EQ(gone.exitCode, 7);
  EXPECT_TRUE(gone.LastLine().contains(QStringLiteral("\"Gone\" is not in the channels file")));
}

TEST_F(OrvexRecSourcesTest, DvbTroubleIsSaidInOneLine) {
  WriteFile(dir_.filePath(QStringLiteral("tool/ch.conf")), "[ZDF]\n\tSERVICE_ID = 1\n");
  WriteIni(QStringLiteral("ZDF=dvb:ZDF"), QStringLiteral("DvbChannels=ch.conf\n"));
  const struct {
    QByteArray zap;
    int exitCode;
    const char* lastLine;
  } cases[] = {
      {"echo 'Lock   (0x00) Signal= 0.00%' >&2; echo \"frontend doesn't lock\" >&2; exit 255", 7,
       "OrvexRec: no signal for DVB channel \"ZDF\": the tuner found no lock (check the antenna "
       "and scan again)"},
      {"echo \"open of '/dev/dvb/adapter0/frontend0' failed: Device or resource busy\" >&2; exit 1",
       6, "OrvexRec: DVB adapter 0 is busy: another program records from it"},
      // libdvbv5 says this one on standard output.
      {"echo 'WARNING  device dvb0.demux0 not found'; exit 255", 6,
       "OrvexRec: no DVB adapter 0 (/dev/dvb/adapter0 is missing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastLine);
    StandInZap(c.zap);
    const RunResult result = Run({"-pZDF", "-startr:" + Out("z.mpg")});
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.LastLine(), QString::fromUtf8(c.lastLine)) << result.errors.toStdString();
  }
  QFile::remove(dir_.filePath(QStringLiteral("bin/dvbv5-zap")));
  env_.insert(QStringLiteral("PATH"), dir_.filePath(QStringLiteral("bin")));
  const RunResult missing = Run({"-pZDF", "-startr:" + Out("z.mpg")});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_EQ(missing.LastLine(),
            QStringLiteral("OrvexRec: dvbv5-zap not found on PATH (Debian package dvb-tools)"));
}

// A full recordings folder: the reason is the tool's last line, which the program shows.
TEST_F(OrvexRecSourcesTest, AFullDiskIsTheReasonOnTheLastLine) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  server_->Add("/live", {});
  WriteIni(QStringLiteral("News 1=471.25\nLive=") + server_->Url(QStringLiteral("/live")));
  for (const QStringList& source : {QStringList{"-pNews", "1"}, QStringList{"-pLive"}}) {
    SCOPED_TRACE(source.join(' ').toStdString());
    const RunResult result = Run(source + QStringList{"-limit:3", "-startr:/dev/full"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.LastLine(),
              QStringLiteral("OrvexRec: cannot write /dev/full: No space left on device"))
        << result.errors.toStdString();
  }
}

TEST_F(OrvexRecSourcesTest, ImportsAPlaylistFromATunerAndKeepsTheRestOfTheFile) {
  const QByteArray playlist =
      "#EXTM3U\n#EXTINF:-1 tvg-id=\"ard.de\" tvg-name=\"Das Erste HD\",Das Erste\n"
      "http://tuner.local:5004/auto/v1\n#EXTINF:-1,ZDF, \"neo\"\nhttp://tuner.local:5004/auto/v2\n"
      "#EXTINF:-1,Bayern S\xC3\xBC"
      "d\nudp://@239.0.0.1:1234\n";
  server_->Add("/lineup.m3u", {StreamServer::Answer::kBody, 0, {}, playlist});
  server_->Add("/huge.m3u",
               {StreamServer::Answer::kBody, 0, {}, QByteArray(17 * 1024 * 1024, '#')});
  WriteIni(QStringLiteral("News 1=471.25"));
  const QString ini = dir_.filePath(QStringLiteral("tool/Orvex.ini"));
  const QByteArray before = ReadFile(ini);

  const RunResult huge = Run({"--import-m3u", server_->Url(QStringLiteral("/huge.m3u"))});
  EXPECT_EQ(huge.exitCode, 9);
  EXPECT_TRUE(huge.LastLine().contains(QStringLiteral("is larger than 16 MB")))
      << huge.errors.toStdString();
  EXPECT_EQ(ReadFile(ini), before);

  const RunResult imported = Run({"--import-m3u", server_->Url(QStringLiteral("/lineup.m3u"))});
  ASSERT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
  EXPECT_TRUE(imported.output.startsWith(QStringLiteral("3 channels read: 3 added")))
      << imported.output.toStdString();
  EXPECT_EQ(QString::fromUtf8(ReadFile(ini)),
            QString::fromUtf8("[PRESETS]\nNews 1=471.25\n"
                              "Das Erste HD=http://tuner.local:5004/auto/v1\n"
                              "ZDF, 'neo'=http://tuner.local:5004/auto/v2\n"
                              "Bayern Süd=udp://@239.0.0.1:1234\n"
                              "[DVD]\nWidth=720\n[SVCD]\nWidth=480\nVideoBitrate=2500k\n"
                              "[Capture]\nDevice=\n"
                              "\n[Imported]\nDas Erste HD=m3u\nZDF, 'neo'=m3u\nBayern Süd=m3u\n"
                              "\n[TvgIds]\nDas Erste HD=ard.de\n"));

  WriteFile(dir_.filePath(QStringLiteral("channels.conf")),
            "[arte HD]\n\tSERVICE_ID = 10302\n[ZDF, 'neo']\n\tSERVICE_ID = 11130\n");
  const RunResult dvb = Run({"--import-dvb", dir_.filePath(QStringLiteral("channels.conf"))});
  ASSERT_EQ(dvb.exitCode, 0) << dvb.errors.toStdString();
  // "ZDF, 'neo'" of the playlist is an import too: the channels file's takes its place.
  EXPECT_TRUE(dvb.output.startsWith(QStringLiteral("2 channels read: 1 added, 1 updated")))
      << dvb.output.toStdString();

  const RunResult missing = Run({"--import-dvb", dir_.filePath(QStringLiteral("nope.conf"))});
  EXPECT_EQ(missing.exitCode, 9);
  EXPECT_TRUE(missing.LastLine().endsWith(QStringLiteral("nope.conf does not exist")));
}

// A tuner that takes the request and never answers is given up on at the time limit.
TEST_F(OrvexRecSourcesTest, APlaylistFetchEndsAtItsTimeLimit) {
  server_->Add("/silent.m3u", {StreamServer::Answer::kStopsAfter, 0, {}, {}});
  QElapsedTimer clock;
  clock.start();
  const auto fetched = orvexrec::ReadImportSource(server_->Url(QStringLiteral("/silent.m3u")),
                                                  orvexrec::kMaxImportBytes, 1500);
  ASSERT_TRUE(std::holds_alternative<orvexrec::Failure>(fetched));
  EXPECT_EQ(std::get<orvexrec::Failure>(fetched).exitCode, orvexrec::kExitImport);
  EXPECT_TRUE(std::get<orvexrec::Failure>(fetched).reason.endsWith(
      QStringLiteral("did not answer within 1 s")))
      << std::get<orvexrec::Failure>(fetched).reason.toStdString();
  EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace

int main(int argc, char** argv) {
  // The test's servers and the waits for the tool run in Qt's event loop.
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
