// OrvexRec: records a TV channel preset, the composite or the S-Video input for Orvex Start.
// A preset's value in Orvex.ini says where its channel comes from: a frequency for the analog
// tuner of a V4L2 device, dvb:NAME for a channel of a DVBv5 channels file (dvbv5-zap), or the
// URL of a network tuner or IPTV stream (ffmpeg). Without a capture device it records a
// generated test picture that shows the channel and the time, with a test tone.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "analog_tuning.h"
#include "failures.h"
#include "ffmpeg_command.h"
#include "import_command.h"
#include "ini_file.h"
#include "options.h"
#include "platform/linux/signal_close_requests.h"
#include "recorder.h"
#include "sources/sources.h"
#include "stop_file.h"
#include "v4l2_device.h"

namespace {

using namespace orvexrec;

constexpr auto kStopTimeout = std::chrono::seconds(10);

const char kUsage[] =
    "usage: OrvexRec (-p<preset> | -c254 | -c255) [-limit:<seconds>] [-profile:<name>]\n"
    "                -startr:<file> [-board:<0-4>]\n"
    "       OrvexRec -stopr\n"
    "       OrvexRec --import-dvb <channels file> [--replace]\n"
    "       OrvexRec --import-m3u <playlist file or URL> [--replace]\n";

void Note(const QString& text) { std::fprintf(stderr, "OrvexRec: %s\n", qPrintable(text)); }

int Fail(const Failure& failure) {
  Note(failure.reason);
  return failure.exitCode;
}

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

int Import(const std::variant<ImportRequest, Failure>& parsed, const QString& iniPath) {
  if (const auto* failure = std::get_if<Failure>(&parsed)) {
    // The last line is the reason that whoever started us shows.
    std::fputs(kUsage, stderr);
    Note(failure->reason);
    return failure->exitCode;
  }
  const std::variant<QString, Failure> result = RunImport(std::get<ImportRequest>(parsed), iniPath);
  if (const auto* failure = std::get_if<Failure>(&result)) return Fail(*failure);
  std::printf("%s\n", qPrintable(std::get<QString>(result)));
  return kExitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Whoever reads our standard error may go before we do; a write there must not end us.
  ::signal(SIGPIPE, SIG_IGN);
  QCoreApplication app(argc, argv);
  const QString iniFolder = QCoreApplication::applicationDirPath();
  const QString iniPath = QDir(iniFolder).filePath(QStringLiteral("Orvex.ini"));
  const QStringList args = QCoreApplication::arguments().mid(1);

  if (const auto import = ParseImportOptions(args)) return Import(*import, iniPath);

  const IniFile ini = IniFile::Load(iniPath);
  const ParseResult parsed = ParseOptions(args, ini.Keys(kPresetsSection));
  if (!parsed.options) {
    // The last line is the reason that the program's failure line shows.
    std::fputs(kUsage, stderr);
    Note(parsed.error);
    return kExitUsage;
  }
  const RecOptions& options = *parsed.options;
  for (const QString& arg : options.ignored) Note(QStringLiteral("ignoring ") + arg);

  if (options.stop) return StopRecordingOfParent();

  SourceContext context;
  context.iniFolder = iniFolder;
  context.findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); };
  context.dvbAdapterExists = [](int adapter) {
    return QFileInfo::exists(QStringLiteral("/dev/dvb/adapter%1").arg(adapter));
  };
  QString stateError;
  const QString stateFolder = StateFolder(&stateError);
  RecordingClaim boardClaim;
  // Private to us, and gone with its folder when the tool ends.
  QTemporaryDir fifoFolder;
  context.makeFifo = [&fifoFolder]() -> QString {
    const QString path = fifoFolder.filePath(QStringLiteral("dvb.ts"));
    if (!fifoFolder.isValid() || ::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
      return {};
    return path;
  };
  context.claimBoard = [&](const QList<Board>& boards) -> std::variant<Board, Failure> {
    if (stateFolder.isEmpty()) return Failure{kExitBusy, stateError};
    return ClaimFreeBoard(boards, stateFolder, boardClaim);
  };
  context.fontFile = QString::fromLatin1(kDefaultFontFile);
  if (!QFileInfo::exists(context.fontFile)) context.fontFile.clear();
  std::variant<PlannedRecording, Failure> planned = PlanRecording(options, ini, context);
  if (const auto* failure = std::get_if<Failure>(&planned)) return Fail(*failure);
  PlannedRecording& recording = std::get<PlannedRecording>(planned);
  for (const QString& note : recording.notes) Note(note);

  QString error = stateError;
  RecordingClaim claim;
  if (stateFolder.isEmpty() || !claim.Claim(StopFilePath(stateFolder, ::getppid()), &error)) {
    Note(error);
    return kExitBusy;
  }

  // Held open for the whole recording, so that the driver keeps the input and the channel.
  LinuxV4l2Device device;
  if (recording.analog) {
    if (const std::optional<Failure> failure = PrepareAnalogCapture(device, *recording.analog))
      return Fail(*failure);
  }

  // SIGTERM and SIGINT stop the recording as -stopr does.
  orvex::platform::SignalCloseRequests signalWatcher;
  Recorder recorder(std::move(recording.plan));
  QObject::connect(&signalWatcher, &orvex::platform::CloseRequests::closeRequested, &recorder,
                   &Recorder::Stop);
  QObject::connect(&recorder, &Recorder::finished, &app,
                   [&app](int exitCode, const QString& reason) {
                     // The last line on standard error is the reason: the program shows it to the
                     // user.
                     if (!reason.isEmpty()) Note(reason);
                     app.exit(exitCode);
                   });
  recorder.Start();
  return app.exec();
}
