// OrvexRec: records from a TV channel preset, the composite or the S-Video input into an
// MPEG-2 program stream, for Orvex Start. Without a capture device it records a generated test
// picture that shows the channel and the time, with a test tone.

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>

#include "ffmpeg_command.h"
#include "ini_file.h"
#include "options.h"
#include "platform/linux/signal_close_requests.h"
#include "recorder.h"
#include "stop_file.h"

namespace {

using namespace orvexrec;

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitNoFfmpeg = 3;
constexpr int kExitBusy = 4;
constexpr int kExitStopFailed = 5;

constexpr auto kStopTimeout = std::chrono::seconds(10);

const char kUsage[] =
    "usage: OrvexRec (-p<preset> | -c254 | -c255) [-limit:<seconds>] [-profile:<name>]\n"
    "                -startr:<file> [-board:<0-4>]\n"
    "       OrvexRec -stopr\n";

void Note(const QString& text) { std::fprintf(stderr, "OrvexRec: %s\n", qPrintable(text)); }

int StopRecordingOfParent() {
  QString error;
  const QString folder = StateFolder(&error);
  if (folder.isEmpty()) {
    Note(error);
    return kExitStopFailed;
  }
  switch (RequestStop(StopFilePath(folder, ::getppid()), kStopTimeout)) {
    case StopOutcome::kNothingRunning:
      Note(QStringLiteral("no recording is running"));
      return kExitOk;
    case StopOutcome::kStopped:
      return kExitOk;
    case StopOutcome::kStillRunning:
      Note(QStringLiteral("the recording did not end in time"));
      return kExitStopFailed;
    case StopOutcome::kFailed:
      break;
  }
  Note(QStringLiteral("cannot stop the recording"));
  return kExitStopFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString iniPath = QDir(QCoreApplication::applicationDirPath()).filePath("Orvex.ini");
  const IniFile ini = IniFile::Load(iniPath);

  const ParseResult parsed =
      ParseOptions(QCoreApplication::arguments().mid(1), ini.Keys(QStringLiteral("PRESETS")));
  if (!parsed.options) {
    Note(parsed.error);
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const RecOptions& options = *parsed.options;
  for (const QString& arg : options.ignored) Note(QStringLiteral("ignoring ") + arg);

  if (options.stop) return StopRecordingOfParent();

  const std::optional<RecProfile> profile = ReadProfile(ini, options.profile);
  if (!profile) {
    Note(QStringLiteral("profile %1 not found in %2").arg(options.profile, iniPath));
    return kExitUsage;
  }
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) {
    Note(QStringLiteral("ffmpeg not found on PATH (Debian package ffmpeg)"));
    return kExitNoFfmpeg;
  }
  QString fontFile = QString::fromLatin1(kDefaultFontFile);
  if (!QFileInfo::exists(fontFile)) {
    Note(QStringLiteral("%1 missing, recording without text").arg(fontFile));
    fontFile.clear();
  }

  QString error;
  const QString folder = StateFolder(&error);
  RecordingClaim claim;
  if (folder.isEmpty() || !claim.Claim(StopFilePath(folder, ::getppid()), &error)) {
    Note(error);
    return kExitBusy;
  }

  // SIGTERM and SIGINT stop the recording as -stopr does.
  orvex::platform::SignalCloseRequests signalWatcher;
  Recorder recorder(
      ffmpeg,
      BuildFfmpegArguments(options, *profile, ReadCaptureSettings(ini, options.board), fontFile));
  QObject::connect(&signalWatcher, &orvex::platform::CloseRequests::closeRequested, &recorder,
                   &Recorder::Stop);
  QObject::connect(&recorder, &Recorder::finished, &app, &QCoreApplication::exit);
  recorder.Start();
  return app.exec();
}
