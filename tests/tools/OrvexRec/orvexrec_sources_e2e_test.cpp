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
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "import_command.h"
#include "ini_file.h"
#include "stream_server.h"

namespace {

const QString kTool = QStringLiteral(ORVEXREC_PATH);
// Length of both generated streams. The server's byte rate is worked out from it, so it must match
// what the generators really produce.
constexpr int kStreamSeconds = 4;

// An exit code of -1 means a crash, a failed start or a time-out. After a time-out the texts stay
// empty, but elapsedMs is still set.
struct RunResult {
  int exitCode = -1;
  QString errors;
  QString output;
  qint64 elapsedMs = 0;

  // The tool's last line on standard error: what the program shows.
  QString LastLine() const {
    // Trimming removes the final line feed, without which the last piece of the split would be
    // empty.
    const QStringList lines = errors.trimmed().split(QLatin1Char('\n'));
    return lines.isEmpty() ? QString() : lines.last();
  }
};

bool HaveFfmpeg() {
  return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

// Two streams are generated once for the whole suite and shared; the tool's folder, the
// environment and the server are made anew for each test. A test usually adds answers to the
// server, writes the ini file, calls Run and then inspects the exit code, the last error line and
// the recorded file. Run turns an event loop, so server and tool make progress together.
class OrvexRecSourcesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without ffmpeg stream_ stays empty, and SetUp then skips each test of the suite.
    if (!HaveFfmpeg()) return;
    fixtureDir_ = new QTemporaryDir;
    stream_ =
        TestTransportStream(fixtureDir_->filePath(QStringLiteral("stream.ts")), kStreamSeconds);
    MakeTwoChannels();
  }
  // kTwoChannels as one transport stream: ffmpeg puts teletext it reads raw (the data units
  // of one PES packet, blank lines) beside the pictures and sounds.
  static void MakeTwoChannels() {
    // One payload is 185 bytes: a leading byte and four units of 6 + 40 bytes. It is written 100
    // times.
    QByteArray teletext(1, 0x10);
    for (int unit = 0; unit < 4; ++unit)
      teletext += QByteArray("\x02\x2c\xe7\xe4\x15\x15", 6) + QByteArray(40, 0x20);
    const QString raw = fixtureDir_->filePath(QStringLiteral("teletext.raw"));
    const QString multi = fixtureDir_->filePath(QStringLiteral("multi.ts"));
    QFile rawFile(raw);
    // Leaving here keeps multi_ empty, and the tests that need two channels skip on that.
    if (!rawFile.open(QIODevice::WriteOnly)) return;
    rawFile.write(teletext.repeated(100));
    // Closing flushes the data, which ffmpeg is about to read from the same path.
    rawFile.close();
    QProcess make;
    // The six -map options fix the output order: streams 0 to 3 are the large picture, two tones
    // and teletext, streams 4 and 5 the small picture and its tone. The -program options refer to
    // these positions, and their numbers 101 and 202 must equal the service IDs in kTwoChannels.
    make.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel",
                                          "error",        "-y",
                                          "-f",           "lavfi",
                                          "-i",           "testsrc2=size=320x240:rate=25",
                                          "-f",           "lavfi",
                                          "-i",           "sine=frequency=440",
                                          "-f",           "lavfi",
                                          "-i",           "sine=frequency=880",
                                          "-f",           "dvbtxt",
                                          "-i",           raw,
                                          "-f",           "lavfi",
                                          "-i",           "testsrc=size=160x120:rate=25",
                                          "-f",           "lavfi",
                                          "-i",           "sine=frequency=220",
                                          "-t",           QString::number(kStreamSeconds),
                                          "-map",         "0:v",
                                          "-map",         "1:a",
                                          "-map",         "2:a",
                                          "-map",         "3",
                                          "-map",         "4:v",
                                          "-map",         "5:a",
                                          "-c:v",         "mpeg2video",
                                          "-b:v",         "600k",
                                          "-c:a",         "mp2",
                                          "-c:s",         "copy",
                                          "-program",     "program_num=101:st=0:st=1:st=2:st=3",
                                          "-program",     "program_num=202:st=4:st=5",
                                          "-f",           "mpegts",
                                          multi});
    make.waitForFinished(60000);
    QFile ts(multi);
    if (make.exitCode() == 0 && ts.open(QIODevice::ReadOnly)) multi_ = ts.readAll();
  }
  static void TearDownTestSuite() {
    delete fixtureDir_;
    fixtureDir_ = nullptr;
  }

  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but TearDown still runs and finds no
    // servers to end.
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
    // The second argument is the byte rate, the size divided by 4 seconds: a stream of 1,000,000
    // bytes would give 250,000 bytes a second. Tests that compare recorded size with time depend
    // on it.
    server_ = std::make_unique<StreamServer>(stream_, stream_.size() / double(kStreamSeconds));
  }

  // Writes the whole file anew, so a second call in a test drops the earlier presets. The capture
  // text is appended at the very end and belongs to [Capture] only because that section is written
  // last.
  void WriteIni(const QString& presets, const QString& capture = {}) {
    WriteFile(
        dir_.filePath(QStringLiteral("tool/Orvex.ini")),
        (QStringLiteral("[PRESETS]\n") + presets + QStringLiteral("\n[DVD]\nWidth=720\n") +
         QStringLiteral("[SVCD]\nWidth=480\nVideoBitrate=2500k\n[Capture]\nDevice=\n") + capture)
            .toUtf8());
  }

  static void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // A failure returns from this helper only, not from the test that called it. The data reaches
    // the disk when the file object is destroyed on return.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing file and an empty one give the same result; tests that care about the difference
    // ask QFileInfo::exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A stand-in dvbv5-zap: it notes its arguments and runs the given shell text.
  void StandInZap(const QByteArray& behaviour) {
    const QString path = dir_.filePath(QStringLiteral("bin/dvbv5-zap"));
    // Each argument goes on a line of its own, so a channel name with a blank remains one entry.
    // The file is overwritten on each run and therefore shows the latest call. The loop leaves the
    // positional parameters alone, so the given shell text can still read them.
    WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$ZAP_ARGS\"\n" +
                        behaviour + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script finds its files through these variables, which it inherits through the tool. A
    // process started before this call does not see them.
    env_.insert(QStringLiteral("ZAP_ARGS"), dir_.filePath(QStringLiteral("zap-args")));
    env_.insert(QStringLiteral("STREAM"), fixtureDir_->filePath(QStringLiteral("stream.ts")));
    env_.insert(QStringLiteral("MULTI"), fixtureDir_->filePath(QStringLiteral("multi.ts")));
  }

  // Runs the tool while the test's server goes on serving.
  RunResult Run(const QStringList& args, int timeoutMs = 90000) {
    return RunVia(tool_, args, timeoutMs);
  }
  // Waits in an event loop instead of calling waitForFinished, because the StreamServer objects
  // live in this thread and could not answer while it is blocked.
  RunResult RunVia(const QString& program, const QStringList& args, int timeoutMs = 90000) {
    QProcess process;
    process.setProcessEnvironment(env_);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started emits no finished signal, so the error signal has to end
    // the loop as well.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The timer is tied to the loop object. If the program ends early, the loop is destroyed and
    // the timer's call is dropped.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    loop.exec();
    RunResult result;
    result.elapsedMs = clock.elapsed();
    // Reached on a time-out: the process is killed and reaped, and the result keeps its exit code
    // of -1.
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
      // Repeated values are dropped, so a transport stream gives "mpeg2video mp2 mpegts". Two
      // sound tracks of one codec also become one word; where the number of tracks matters,
      // Streams is used instead.
      if (!seen.contains(value)) seen << value;
    }
    return seen.join(' ');
  }

  // The streams of a file, in order, as "CODEC" or, for a picture, "CODEC WIDTH".
  static QStringList Streams(const QString& file) {
    QProcess probe;
    probe.start(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-show_entries", "stream=index,codec_name,width", "-of", "csv=p=0", file});
    probe.waitForFinished(30000);
    // Keyed by stream index, which both removes the repeated entries and puts the streams in
    // order.
    QMap<int, QString> streams;  // a transport stream lists them once more under its programme
    for (const QString& line :
         QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
      // A line "0,mpeg2video,320" becomes "mpeg2video 320", and "1,mp2" becomes "mp2".
      const QStringList fields = line.split(',', Qt::SkipEmptyParts);
      if (fields.size() < 2) continue;
      QString text = fields[1];
      // A width reported for teletext is left out, so that this entry is the codec name alone.
      if (fields.size() > 2 && fields[1] != QLatin1String("dvb_teletext")) text += ' ' + fields[2];
      streams.insert(fields[0].toInt(), text);
    }
    return streams.values();
  }

  QString Out(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // A free UDP port on the loopback address, for a sender of the test's own.
  static quint16 FreeUdpPort() {
    // Port 0 lets the system choose. The socket closes on return, so the port is free for the next
    // program to bind, and nothing reserves it from then on. A result of 0 means that no port
    // could be bound.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0)) return 0;
    return probe.localPort();
  }

  // A program that serves the tool for the test and ends with it: its standard input closes,
  // then it is killed.
  QProcess& Serve(const QString& program, const QStringList& args) {
    // The returned reference stays valid when more servers are added: the vector moves its
    // pointers, not the QProcess objects.
    auto process = std::make_unique<QProcess>();
    process->start(program, args);
    servers_.push_back(std::move(process));
    return *servers_.back();
  }
  void TearDown() override {
    for (auto& server : servers_) {
      server->closeWriteChannel();
      // Some of these programs do not end when their input closes, so after 3 seconds they are
      // killed and waited for, which leaves no child running into the next test.
      if (!server->waitForFinished(3000)) {
        server->kill();
        server->waitForFinished();
      }
    }
  }

  // Copy of a live stream: a transport stream of the test's picture and tone.
  void ExpectLiveCopy(const QString& preset, const char* file) {
    // The preset must be a single word here, as it is passed as one argument. A failed assertion
    // ends this helper, not the calling test.
    const RunResult result = Run({"-p" + preset, "-limit:3", "-startr:" + Out(file)});
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray bytes = ReadFile(Out(file));
    // Asks for more than two transport packets of 188 bytes, so more than 376 bytes. This also
    // makes reading the first byte below valid.
    ASSERT_GT(bytes.size(), 2 * 188);
    // Transport packets begin with the sync byte 0x47, so the copy must start on a packet border.
    EXPECT_EQ(bytes[0], 0x47);
    // ffprobe prints the format after the codecs, so the format is the last word.
    EXPECT_TRUE(Probe(Out(file)).endsWith(QStringLiteral("mpegts")))
        << Probe(Out(file)).toStdString();
  }

  // These three are shared by the suite and filled once before the first test; tests only read
  // them.
  static inline QTemporaryDir* fixtureDir_ = nullptr;
  static inline QByteArray stream_;
  static inline QByteArray multi_;
  QTemporaryDir dir_;
  QString tool_;
  QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
  std::unique_ptr<StreamServer> server_;
  // Members are destroyed in reverse order, so the helper processes and the server go before the
  // temporary folder is removed.
  std::vector<std::unique_ptr<QProcess>> servers_;
};

TEST_F(OrvexRecSourcesTest, CopyOfAnHttpStreamKeepsItsBytesAsTheyCame) {
  server_->Add("/auto/v5.1", {});
  WriteIni(QStringLiteral("Tuner 5.1=") + server_->Url(QStringLiteral("/auto/v5.1")));
  // The program names the file .mpg; the tool keeps the name.
  const RunResult result = Run({"-pTuner", "5.1", "-limit:3", "-startr:" + Out("a b.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const QByteArray file = ReadFile(Out("a b.mpg"));
  // A 3-second recording has to hold more than one second's worth, which is a quarter of the
  // 4-second stream.
  EXPECT_GT(file.size(), stream_.size() / kStreamSeconds);
  // The server may have sent more than the tool wrote by the time the limit struck, so the file is
  // compared with the beginning of what was sent.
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
  // The last word is "mpeg" and not "mpegts": choosing a profile turns the transport stream into a
  // program stream.
  EXPECT_EQ(Probe(Out("e.mpg")), QStringLiteral("mpeg2video mp2 mpeg"))
      << result.errors.toStdString();
}

TEST_F(OrvexRecSourcesTest, AnErrorStatusEndsAtOnceWithTheStatus) {
  server_->Add("/busy", {StreamServer::Answer::kStatus, 0, "503 Service Unavailable", {}});
  // The second address is never added to the server, which answers it with 404.
  WriteIni(QStringLiteral("Busy=%1\nMissing=%2")
               .arg(server_->Url(QStringLiteral("/busy")), server_->Url(QStringLiteral("/nope"))));
  const RunResult busy = Run({"-pBusy", "-startr:" + Out("b.mpg")});
  EXPECT_EQ(busy.exitCode, 8);
  EXPECT_EQ(busy.LastLine(), QStringLiteral("OrvexRec: %1 answered 503 Service Unavailable (all "
                                            "tuners in use?)")
                                 .arg(server_->Url(QStringLiteral("/busy"))));
  EXPECT_LT(busy.elapsedMs, 5000);
  // One request shows that an error status is not tried again, in contrast to a stream that breaks
  // off.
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
  // The second request is the proof of reconnecting; the exit code of 0 shows that the 6-second
  // limit and not the drop ended the recording.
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
  // The first request and at least two more tries within the window.
  EXPECT_GE(server_->Requests("/once"), 3);
  EXPECT_EQ(ReadFile(Out("o.mpg")), server_->Sent());
  // Keeps the comparison above from passing with two empty byte arrays.
  EXPECT_GT(server_->Sent().size(), 0);
  // The read time-out and the window, not the limit, end it.
  EXPECT_LT(result.elapsedMs, 60000);
}

TEST_F(OrvexRecSourcesTest, CopyOfAUdpStream) {
  QUdpSocket probe;
  ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
  const quint16 port = probe.localPort();
  // The port has to be released before the tool can listen on it; this socket served only to find
  // a free one.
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

TEST_F(OrvexRecSourcesTest, CopyOfAnRtpStream) {
  const quint16 port = FreeUdpPort();
  ASSERT_NE(port, 0);
  // The sender loops the 4-second file at its natural speed and gives up after 60 seconds by
  // itself. It needs no listener, so it can start before the recorder.
  Serve(QStringLiteral("ffmpeg"),
        {"-hide_banner", "-loglevel", "error", "-re", "-stream_loop", "-1", "-i",
         fixtureDir_->filePath(QStringLiteral("stream.ts")), "-t", "60", "-c", "copy", "-f",
         "rtp_mpegts", QStringLiteral("rtp://127.0.0.1:%1").arg(port)});
  WriteIni(QStringLiteral("Rtp=rtp://127.0.0.1:%1").arg(port));
  ExpectLiveCopy(QStringLiteral("Rtp"), "rtp.mpg");
  EXPECT_EQ(Probe(Out("rtp.mpg")), QStringLiteral("mpeg2video mp2 mpegts"));
}

// GStreamer's RTSP server: ffmpeg reads RTSP but serves none.
TEST_F(OrvexRecSourcesTest, CopyOfAnRtspStream) {
  QProcess& server = Serve(QStringLiteral("/usr/bin/python3"), {QStringLiteral(RTSP_SERVER)});
  // A server still running after 15 silent seconds is given up on here. One that has already ended
  // falls through: its first line then yields no port, and the skip below shows its error text.
  if (!server.waitForReadyRead(15000) && server.state() == QProcess::Running)
    GTEST_SKIP() << "the RTSP server did not start";
  const int port = server.readLine().trimmed().toInt();
  if (port <= 0) {
    // Waiting for the end makes the error text complete before it is put into the skip message.
    server.waitForFinished(5000);
    GTEST_SKIP() << "no RTSP server (python3-gi, gir1.2-gst-rtsp-server-1.0): "
                 << server.readAllStandardError().trimmed().toStdString();
  }
  WriteIni(QStringLiteral("Cam=rtsp://127.0.0.1:%1/live").arg(port));
  ExpectLiveCopy(QStringLiteral("Cam"), "rtsp.mpg");
}

TEST_F(OrvexRecSourcesTest, AnHttpsStreamIsRecordedOnceItsCertificateIsTrusted) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "Qt has no TLS backend";
  const QString key = dir_.filePath(QStringLiteral("key.pem"));
  const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
  QProcess openssl;
  openssl.start(
      QStringLiteral("openssl"),
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
       "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
    GTEST_SKIP() << "openssl cannot make a certificate";
  QFile keyFile(key), certFile(cert);
  ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
  tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
  // Concerns the server side only: it asks the tool for no certificate. The tool's own check of
  // the server is what this test is about.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  // Replaces the plain server from SetUp. Its URLs begin with https, which the assertion below
  // makes sure of.
  server_ = std::make_unique<StreamServer>(stream_, stream_.size() / double(kStreamSeconds), tls);
  server_->Add("/live", {});
  const QString url = server_->Url(QStringLiteral("/live"));
  ASSERT_TRUE(url.startsWith(QStringLiteral("https://")));

  // A certificate nobody vouches for is refused.
  WriteIni(QStringLiteral("Secure=") + url);
  const RunResult refused = Run({"-pSecure", "-limit:3", "-startr:" + Out("r.mpg")});
  EXPECT_EQ(refused.exitCode, 8);
  EXPECT_EQ(refused.LastLine(),
            QStringLiteral("OrvexRec: %1 has a certificate that is not trusted (a tuner's own "
                           "certificate goes into [Capture] TlsCaFile)")
                .arg(url))
      << refused.errors.toStdString();
  EXPECT_LT(refused.elapsedMs, 10000);

  // The certificate is self-signed, so the same file can serve as the authority that vouches for
  // it.
  WriteIni(QStringLiteral("Secure=") + url, QStringLiteral("TlsCaFile=") + cert);
  ExpectLiveCopy(QStringLiteral("Secure"), "https.mpg");
  // The bytes as they came: the stream from its start.
  const QByteArray file = ReadFile(Out("https.mpg"));
  // Three copies make 12 seconds of stream, more than a recording of 3 seconds should need. The
  // comparison takes as many bytes as the file has.
  EXPECT_EQ(file, (stream_ + stream_ + stream_).left(file.size()));
}

// A tuner's playlist at a URL without ".m3u8": the server's answer tells it.
TEST_F(OrvexRecSourcesTest, AnHlsPlaylistWithoutItsSuffixIsReadAsHls) {
  const QByteArray segment = stream_;
  // Both segments hold the same 4 seconds. The playlist names them by path only, so they are
  // fetched from the host that served the playlist.
  server_->Add("/seg1.ts", {StreamServer::Answer::kBody, 0, {}, segment, "video/mp2t"});
  server_->Add("/seg2.ts", {StreamServer::Answer::kBody, 0, {}, segment, "video/mp2t"});
  const QByteArray playlist =
      "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:1\n"
      "#EXTINF:4.0,\n/seg1.ts\n#EXTINF:4.0,\n/seg2.ts\n";
  // Once by its content type, once by its first bytes alone.
  server_->Add("/auto/v1",
               {StreamServer::Answer::kBody, 0, {}, playlist, "application/vnd.apple.mpegurl"});
  // With text/plain the content type gives no hint, and the leading "#EXTM3U" has to be enough.
  server_->Add("/auto/v2", {StreamServer::Answer::kBody, 0, {}, playlist, "text/plain"});
  WriteIni(
      QStringLiteral("Hls 1=%1\nHls 2=%2")
          .arg(server_->Url(QStringLiteral("/auto/v1")), server_->Url(QStringLiteral("/auto/v2"))));
  for (const char* preset : {"Hls 1", "Hls 2"}) {
    SCOPED_TRACE(preset);
    // Puts the option in front and splits at the blank, so "Hls 1" arrives as "-pHls" and "1".
    // Both rounds write to the same file name.
    const RunResult result = Run(QString::fromLatin1(preset).prepend("-p").split(' ') +
                                 QStringList{"-limit:3", "-startr:" + Out("hls.mpg")});
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray file = ReadFile(Out("hls.mpg"));
    // The playlist's own text must not end up in the recording; only the segments it lists should.
    EXPECT_FALSE(file.contains("#EXTM3U"));
    EXPECT_EQ(Probe(Out("hls.mpg")), QStringLiteral("mpeg2video mp2 mpegts"));
  }
}

// The channel list changed after the task was made: nothing is recorded in its place.
TEST_F(OrvexRecSourcesTest, APresetNoLongerInTheListFails) {
  WriteIni(QStringLiteral("News 1=471.25"));
  // The empty word in the middle stands for a second blank: joined again the name is "News  1"
  // with two blanks, which is not the "News 1" of the list. The message below therefore shows both
  // blanks.
  const RunResult result = Run({"-pNews", "", "1", "-limit:3", "-startr:" + Out("gone.mpg")});
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(result.LastLine(), QStringLiteral("OrvexRec: no preset \"News  1\" in Orvex.ini"));
  EXPECT_FALSE(QFileInfo::exists(Out("gone.mpg")));
}

// A transponder of two channels: "Eins HD" (service 101) with its picture, two sound tracks
// and teletext subtitles, "Zwei" (service 202) with a smaller picture and one sound.
const char kTwoChannels[] =
    "[Eins HD]\n\tSERVICE_ID = 101\n\tFREQUENCY = 506000000\n"
    "[Zwei]\n\tSERVICE_ID = 202\n\tFREQUENCY = 506000000\n";
// A stand-in dvbv5-zap that tunes: it says so as dvbv5-zap does, lets libdvbv5 say something
// on standard output, and writes the whole transport stream until it is stopped.
const char kTunedCard[] =
    "out=; while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
    "echo 'Lock   (0x1f) Signal= 100.00% C/N= 28.00dB' >&2\n"
    "echo 'WARNING  device dvb0.demux0 not found'\n"
    "exec ffmpeg -hide_banner -loglevel error -re -stream_loop -1 -i \"$MULTI\" -map 0 -c copy "
    "-program program_num=101:st=0:st=1:st=2:st=3 -program program_num=202:st=4:st=5 "
    "-f mpegts -y \"$out\"";

TEST_F(OrvexRecSourcesTest, DvbRecordsEveryStreamOfTheChannelAndNothingOfTheOthers) {
  if (multi_.isEmpty()) GTEST_SKIP() << "ffmpeg made no transport stream of two channels";
  WriteFile(dir_.filePath(QStringLiteral("tool/dvb_channel.conf")), kTwoChannels);
  WriteIni(QStringLiteral("Eins=dvb:Eins HD\nGone=dvb:Gone"),
           QStringLiteral("DvbChannels=dvb_channel.conf\nDvbAdapter=0\n"));
  StandInZap(kTunedCard);

  // Boards count from one and adapters from zero, so board 2 must appear as "-a 1" below, in place
  // of the DvbAdapter=0 of the ini file.
  const RunResult copy = Run({"-pEins", "-limit:3", "-board:2", "-startr:" + Out("c.mpg")});
  ASSERT_EQ(copy.exitCode, 0) << copy.errors.toStdString();
  QStringList zapArgs =
      QString::fromUtf8(ReadFile(dir_.filePath("zap-args"))).split('\n', Qt::SkipEmptyParts);
  // Makes sure that the index 8 used below exists; it is the word behind "-o".
  ASSERT_EQ(zapArgs.size(), 11);
  EXPECT_NE(zapArgs[8], Out("c.mpg")) << "dvbv5-zap writes into a FIFO of the tool's";
  // The path of the FIFO is chosen by the tool, so it is replaced by a fixed word before the whole
  // list is compared.
  zapArgs[8] = QStringLiteral("FIFO");
  EXPECT_EQ(zapArgs, (QStringList{"-a", "1", "-c", dir_.filePath("tool/dvb_channel.conf"), "-I",
                                  "DVBV5", "-P", "-o", "FIFO", "--", "Eins HD"}));
  // The width tells the channels apart: the picture of service 101 is 320 wide, that of service
  // 202 is 160.
  EXPECT_EQ(Streams(Out("c.mpg")), (QStringList{"mpeg2video 320", "mp2", "mp2", "dvb_teletext"}));
  const QByteArray file = ReadFile(Out("c.mpg"));
  EXPECT_EQ(file[0], 0x47);
  EXPECT_FALSE(file.contains("WARNING")) << "libdvbv5's message is in the recording";

  const RunResult encoded = Run({"-pEins", "-limit:3", "-profile:SVCD", "-startr:" + Out("e.mpg")});
  ASSERT_EQ(encoded.exitCode, 0) << encoded.errors.toStdString();
  EXPECT_EQ(Probe(Out("e.mpg")), QStringLiteral("mpeg2video mp2 mpeg"));

  // The preset exists in Orvex.ini, but the channel it points to is missing from the channels
  // file; the message has to name that file and not the preset list.
  const RunResult gone = Run({"-pGone", "-startr:" + Out("g.mpg")});
  EXPECT_EQ(gone.exitCode, 7);
  EXPECT_TRUE(gone.LastLine().contains(QStringLiteral("\"Gone\" is not in the channels file")));
}

// A passing truck: the card loses the signal and dvbv5-zap gives up; tuned again, the
// recording goes on in the same file.
TEST_F(OrvexRecSourcesTest, AShortSignalLossTunesAgainIntoTheSameFile) {
  if (multi_.isEmpty()) GTEST_SKIP() << "ffmpeg made no transport stream of two channels";
  WriteFile(dir_.filePath(QStringLiteral("tool/dvb_channel.conf")), kTwoChannels);
  WriteIni(QStringLiteral("Eins=dvb:Eins HD"), QStringLiteral("DvbChannels=dvb_channel.conf\n"));
  // Adds one line to a counter file per run, since the argument file itself is overwritten. On the
  // first run the line count is 1: the script writes for 1.5 seconds, reports a read error and
  // exits with 1. Later runs skip the block and behave like the tuned card.
  StandInZap(QByteArray("echo x >> \"$ZAP_ARGS.runs\"\n"
                        "if [ $(wc -l < \"$ZAP_ARGS.runs\") -eq 1 ]; then\n"
                        "  out=; while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
                        "  echo 'Lock   (0x1f) Signal= 100.00%' >&2\n"
                        "  ffmpeg -hide_banner -loglevel error -re -i \"$MULTI\" -t 1.5 -map 0 "
                        "-c copy -program program_num=101:st=0:st=1:st=2:st=3 "
                        "-program program_num=202:st=4:st=5 -f mpegts -y \"$out\"\n"
                        "  echo 'ERROR: Read failed' >&2; exit 1\n"
                        "fi\n") +
             kTunedCard);
  const RunResult result = Run({"-pEins", "-limit:6", "-startr:" + Out("l.mpg")});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  // Two lines mean one loss and one new tuning within the 6 seconds.
  EXPECT_EQ(ReadFile(dir_.filePath("zap-args.runs")).count('\n'), 2);
  EXPECT_TRUE(Streams(Out("l.mpg")).startsWith(QStringLiteral("mpeg2video 320")));
  EXPECT_TRUE(result.errors.contains(QStringLiteral("reading it again")));
  // An eighth of the two-channel file corresponds to about half a second of it, a low bar for a
  // recording that holds one channel only.
  EXPECT_GT(ReadFile(Out("l.mpg")).size(), multi_.size() / 8);
}

// No signal: dvbv5-zap reports its status without lock and would wait on.
TEST_F(OrvexRecSourcesTest, ATunerWithoutLockEndsWithNoSignal) {
  WriteFile(dir_.filePath(QStringLiteral("tool/dvb_channel.conf")), kTwoChannels);
  WriteIni(QStringLiteral("Eins=dvb:Eins HD"), QStringLiteral("DvbChannels=dvb_channel.conf\n"));
  // The script never ends and never prints the word Lock, so the tool itself must give up. With a
  // limit of 600 seconds, ending within 18 can only come from its wait for a lock.
  StandInZap("while :; do echo '       (0x03) Signal= 12.00%' >&2; sleep 1; done");
  const RunResult result = Run({"-pEins", "-limit:600", "-startr:" + Out("n.mpg")});
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(result.LastLine(),
            QStringLiteral("OrvexRec: no signal for DVB channel \"Eins HD\": the tuner found no "
                           "lock (check the antenna and scan again)"))
      << result.errors.toStdString();
  EXPECT_LT(result.elapsedMs, 18000);
  EXPECT_FALSE(QFileInfo::exists(Out("n.mpg")));
}

// Two recordings at once on "Next free board": one board, so the second finds it taken.
TEST_F(OrvexRecSourcesTest, ASecondRecordingFindsTheOnlyBoardRecording) {
  if (multi_.isEmpty()) GTEST_SKIP() << "ffmpeg made no transport stream of two channels";
  WriteFile(dir_.filePath(QStringLiteral("tool/dvb_channel.conf")), kTwoChannels);
  WriteIni(QStringLiteral("Eins=dvb:Eins HD"), QStringLiteral("DvbChannels=dvb_channel.conf\n"));
  StandInZap(kTunedCard);
  // Started without Run, which would wait for its end, as this recording has to go on while the
  // second one is tried.
  QProcess first;
  first.setProcessEnvironment(env_);
  first.start(tool_, {"-pEins", "-limit:60", "-startr:" + Out("1.mpg")});
  ASSERT_TRUE(first.waitForStarted());
  QElapsedTimer clock;
  clock.start();
  // Waits up to 20 seconds for the first bytes, so that the board is certainly in use before the
  // second recording starts.
  while (QFileInfo(Out("1.mpg")).size() == 0 && clock.elapsed() < 20000) {
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
  }
  ASSERT_GT(QFileInfo(Out("1.mpg")).size(), 0);
  // Another program instance: a stop file of its own, the same boards.
  const RunResult second = RunVia("/bin/sh", {"-c", "\"$0\" \"$@\"; exit $?", tool_, "-pEins",
                                              "-limit:4", "-startr:" + Out("2.mpg")});
  // Exit code 6 reports trouble with the adapter; a missing signal or an unknown channel gives 7
  // in the other tests.
  EXPECT_EQ(second.exitCode, 6);
  EXPECT_EQ(second.LastLine(), QStringLiteral("OrvexRec: DVB adapter 0 is recording already"));
  first.terminate();  // as -stopr does
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
}

TEST_F(OrvexRecSourcesTest, DvbTroubleIsSaidInOneLine) {
  WriteFile(dir_.filePath(QStringLiteral("tool/ch.conf")), "[ZDF]\n\tSERVICE_ID = 1\n");
  WriteIni(QStringLiteral("ZDF=dvb:ZDF"), QStringLiteral("DvbChannels=ch.conf\n"));
  // Each row is a shell text that fails as dvbv5-zap would, with the exit code and the exact last
  // line expected from the tool. The script's own exit status, such as 255, must not be passed on.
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
    // Overwrites the script of the row before; the ini file and the channels file stay the same.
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

// 30 MB of error output without a line end: only its end is kept and said, cut at the first
// control character.
TEST_F(OrvexRecSourcesTest, AnEndlessErrorLineKeepsItsEndOnly) {
  WriteFile(dir_.filePath(QStringLiteral("tool/ch.conf")), "[ZDF]\n\tSERVICE_ID = 1\n");
  WriteIni(QStringLiteral("ZDF=dvb:ZDF"), QStringLiteral("DvbChannels=ch.conf\n"));
  // Turns 30,000,000 zero bytes into the letter a, then adds " the end", a control character and
  // "junk". The letters before " the end" show that the tail was kept, and the missing "junk"
  // shows where it was cut.
  StandInZap("head -c 30000000 /dev/zero | tr '\\0' a >&2; printf ' the end\\001junk' >&2; exit 1");
  const RunResult result = Run({"-pZDF", "-startr:" + Out("z.mpg")});
  EXPECT_NE(result.exitCode, 0);
  // Covers the whole error output of the tool, so the long line may not appear in full anywhere in
  // it.
  EXPECT_LT(result.errors.size(), 8192) << result.errors.right(300).toStdString();
  EXPECT_TRUE(result.errors.contains(QStringLiteral("aaaa the end\n"))) << result.errors.size();
  EXPECT_FALSE(result.errors.contains(QStringLiteral("junk")));
}

// A full recordings folder: the reason is the tool's last line, which the program shows.
TEST_F(OrvexRecSourcesTest, AFullDiskIsTheReasonOnTheLastLine) {
  // Writing to this device fails as on a full disk, which saves the test from filling a real one.
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  server_->Add("/live", {});
  WriteIni(QStringLiteral("News 1=471.25\nLive=") + server_->Url(QStringLiteral("/live")));
  // One source is a channel with a frequency, the other a network stream. Both have to end with
  // the same exit code and the same sentence.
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
  // The first entry has a tvg-name, which is expected to win over the text behind the comma.
  // Double quotes in a name become single ones. The literal is broken before the "d" because the
  // compiler would otherwise read that letter as a further digit of the hex escape.
  const QByteArray playlist =
      "#EXTM3U\n#EXTINF:-1 tvg-id=\"ard.de\" tvg-name=\"Das Erste HD\",Das Erste\n"
      "http://tuner.local:5004/auto/v1\n#EXTINF:-1,ZDF, \"neo\"\nhttp://tuner.local:5004/auto/v2\n"
      "#EXTINF:-1,Bayern S\xC3\xBC"
      "d\nudp://@239.0.0.1:1234\n";
  server_->Add("/lineup.m3u", {StreamServer::Answer::kBody, 0, {}, playlist, "audio/x-mpegurl"});
  server_->Add(
      "/huge.m3u",
      {StreamServer::Answer::kBody, 0, {}, QByteArray(17 * 1024 * 1024, '#'), "audio/x-mpegurl"});
  server_->Add("/live.ts", {});
  WriteIni(QStringLiteral("News 1=471.25"));
  const QString ini = dir_.filePath(QStringLiteral("tool/Orvex.ini"));
  // Kept to show below that the two refused imports did not change a byte of the file.
  const QByteArray before = ReadFile(ini);

  const RunResult huge = Run({"--import-m3u", server_->Url(QStringLiteral("/huge.m3u"))});
  EXPECT_EQ(huge.exitCode, 9);
  EXPECT_TRUE(huge.LastLine().contains(QStringLiteral("is larger than 16 MB")))
      << huge.errors.toStdString();
  // A tuner's channel URL given in place of its lineup's.
  const RunResult stream = Run({"--import-m3u", server_->Url(QStringLiteral("/live.ts"))});
  EXPECT_EQ(stream.exitCode, 9);
  EXPECT_EQ(stream.LastLine(),
            QStringLiteral("OrvexRec: %1 is a live stream (video/mp2t), not a playlist: record it "
                           "as a preset's URL")
                .arg(server_->Url(QStringLiteral("/live.ts"))));
  EXPECT_LT(stream.elapsedMs, 10000);
  EXPECT_EQ(ReadFile(ini), before);

  const QString lineup = server_->Url(QStringLiteral("/lineup.m3u"));
  const RunResult imported = Run({"--import-m3u", lineup});
  ASSERT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
  EXPECT_TRUE(imported.output.startsWith(QStringLiteral("3 channels read: 3 added")))
      << imported.output.toStdString();
  // The mark comes from the function in import_command.h, so the expected text follows if its form
  // changes.
  const QString mark = QStringLiteral("m3u ") + orvexrec::ImportSourceMark(lineup);
  // Compares the whole file: new presets follow the existing one inside their section, the other
  // sections keep their text, and the new sections come at the end. Only the channel with a tvg-id
  // is listed under [TvgIds]. The single arg() call fills in all three places marked %1.
  EXPECT_EQ(QString::fromUtf8(ReadFile(ini)),
            QString::fromUtf8("[PRESETS]\nNews 1=471.25\n"
                              "Das Erste HD=http://tuner.local:5004/auto/v1\n"
                              "ZDF, 'neo'=http://tuner.local:5004/auto/v2\n"
                              "Bayern Süd=udp://@239.0.0.1:1234\n"
                              "[DVD]\nWidth=720\n[SVCD]\nWidth=480\nVideoBitrate=2500k\n"
                              "[Capture]\nDevice=\n"
                              "\n[Imported]\nDas Erste HD=%1\nZDF, 'neo'=%1\nBayern Süd=%1\n"
                              "\n[TvgIds]\nDas Erste HD=ard.de\n")
                .arg(mark));

  // A second provider's list beside the first: its --replace takes nothing of the first, and
  // a name both have is numbered.
  WriteFile(dir_.filePath(QStringLiteral("other.m3u")),
            "#EXTM3U\n#EXTINF:-1,Das Erste HD\nhttp://other/1\n#EXTINF:-1,Radio\nmms://r/1\n");
  const RunResult other =
      Run({"--import-m3u", dir_.filePath(QStringLiteral("other.m3u")), "--replace"});
  ASSERT_EQ(other.exitCode, 0) << other.errors.toStdString();
  // The count of channels read leaves out the mms entry, which is reported separately by name and
  // scheme.
  EXPECT_EQ(other.output.trimmed(),
            QStringLiteral("1 channels read: 1 added, 0 updated, 0 removed (%1)\n1 entry skipped, "
                           "not an http, https, udp, rtp or rtsp stream: \"Radio\" (mms:)")
                .arg(ini));
  const orvexrec::IniFile both = orvexrec::IniFile::Load(ini);
  // The first provider's entry keeps both its name and its address; the newcomer gets the number.
  EXPECT_EQ(both.Value(QStringLiteral("PRESETS"), QStringLiteral("Das Erste HD")),
            QStringLiteral("http://tuner.local:5004/auto/v1"));
  EXPECT_EQ(both.Value(QStringLiteral("PRESETS"), QStringLiteral("Das Erste HD (2)")),
            QStringLiteral("http://other/1"));
  // Five are the frequency preset, three from the tuner's list and one from the second list.
  EXPECT_EQ(both.Keys(QStringLiteral("PRESETS")).size(), 5);

  WriteFile(dir_.filePath(QStringLiteral("channels.conf")),
            "[arte HD]\n\tSERVICE_ID = 10302\n[ZDF, 'neo']\n\tSERVICE_ID = 11130\n");
  const RunResult dvb = Run({"--import-dvb", dir_.filePath(QStringLiteral("channels.conf"))});
  ASSERT_EQ(dvb.exitCode, 0) << dvb.errors.toStdString();
  // "ZDF, 'neo'" of the playlist is another source's: the channels file's is numbered.
  EXPECT_TRUE(dvb.output.startsWith(QStringLiteral("2 channels read: 2 added, 0 updated")))
      << dvb.output.toStdString();
  // Only the preset's name gets the number. The value still has to be the plain channel name,
  // because that is what is looked up in the channels file.
  EXPECT_EQ(orvexrec::IniFile::Load(ini).Value(QStringLiteral("PRESETS"),
                                               QStringLiteral("ZDF, 'neo' (2)")),
            QStringLiteral("dvb:ZDF, 'neo'"));

  const RunResult missing = Run({"--import-dvb", dir_.filePath(QStringLiteral("nope.conf"))});
  EXPECT_EQ(missing.exitCode, 9);
  EXPECT_TRUE(missing.LastLine().endsWith(QStringLiteral("nope.conf does not exist")));
}

// A tuner that takes the request and never answers is given up on at the time limit.
TEST_F(OrvexRecSourcesTest, APlaylistFetchEndsAtItsTimeLimit) {
  server_->Add("/silent.m3u", {StreamServer::Answer::kStopsAfter, 0, {}, {}});
  QElapsedTimer clock;
  clock.start();
  // Calls the import function directly instead of running the tool, which allows a time limit of
  // 1500 ms. The message then speaks of 1 s, as the limit is given in whole seconds.
  const auto fetched = orvexrec::ReadImportSource(server_->Url(QStringLiteral("/silent.m3u")),
                                                  orvexrec::kMaxImportBytes, 1500);
  // Has to stop the test on a success, since std::get on the other alternative would throw.
  ASSERT_TRUE(std::holds_alternative<orvexrec::Failure>(fetched));
  EXPECT_EQ(std::get<orvexrec::Failure>(fetched).exitCode, orvexrec::kExitImport);
  EXPECT_TRUE(std::get<orvexrec::Failure>(fetched).reason.endsWith(
      QStringLiteral("did not answer within 1 s")))
      << std::get<orvexrec::Failure>(fetched).reason.toStdString();
  EXPECT_LT(clock.elapsed(), 5000);

  // A compressed answer that unpacks to 64 MB of nothing: refused, and why.
  server_->Add("/bomb.m3u", {StreamServer::Answer::kBody,
                             0,
                             {},
                             qCompress(QByteArray(64 * 1024 * 1024, '\0'), 9).mid(4),
                             "audio/x-mpegurl\r\nContent-Encoding: deflate"});
  // qCompress puts four bytes with the original length in front of the zlib data; mid(4) removes
  // them, leaving what a deflate answer carries. The encoding header travels inside the content
  // type text, behind a line break.
  const auto bomb = orvexrec::ReadImportSource(server_->Url(QStringLiteral("/bomb.m3u")));
  ASSERT_TRUE(std::holds_alternative<orvexrec::Failure>(bomb));
  const QString bombReason = std::get<orvexrec::Failure>(bomb).reason;
  // A reason ending in a colon would mean that the explanation behind it is empty.
  EXPECT_FALSE(bombReason.endsWith(u':') || bombReason.endsWith(QStringLiteral(": ")))
      << bombReason.toStdString();

  // One that began and then stalled is told apart.
  server_->Add("/stalls.m3u", {StreamServer::Answer::kStopsAfter, 300, {}, {}, "audio/x-mpegurl"});
  // The same limit of 1500 ms as for the silent server, but here a part of the answer has arrived,
  // and the message must say so.
  const auto stalled = orvexrec::ReadImportSource(server_->Url(QStringLiteral("/stalls.m3u")),
                                                  orvexrec::kMaxImportBytes, 1500);
  ASSERT_TRUE(std::holds_alternative<orvexrec::Failure>(stalled));
  EXPECT_TRUE(std::get<orvexrec::Failure>(stalled).reason.endsWith(
      QStringLiteral("began its answer but did not finish it within 1 s")))
      << std::get<orvexrec::Failure>(stalled).reason.toStdString();
}

}  // namespace

// The test brings its own main because QCoreApplication has to exist before QEventLoop, QTimer and
// the sockets are used.
int main(int argc, char** argv) {
  // The test's servers and the waits for the tool run in Qt's event loop.
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
