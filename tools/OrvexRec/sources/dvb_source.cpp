#include "sources/dvb_source.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "sources/dvb_channels_file.h"

namespace orvexrec {
namespace {

constexpr qint64 kMaxChannelsFileBytes = 16 * 1024 * 1024;
// FE_HAS_LOCK of linux/dvb/frontend.h, in the status dvbv5-zap prints as "(0x1f)".
constexpr uint kFrontendHasLock = 0x10;
const QString kDvbZap = QStringLiteral("dvbv5-zap");

// ffmpeg's choice of the channel's streams out of the whole transport stream: every stream of
// its programme, or of all of them without a service id.
QStringList ServiceArguments(const RecProfile& profile, const QString& serviceId) {
  const QString programme =
      serviceId.isEmpty() ? QStringLiteral("0") : QStringLiteral("0:p:") + serviceId;
  if (profile.copy) {
    // Data streams ffmpeg has no name for (SCTE-35, ...) cannot be copied into MPEG-TS.
    return {QStringLiteral("-map"),
            programme,
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            QStringLiteral("-ignore_unknown"),
            QStringLiteral("-f"),
            QStringLiteral("mpegts")};
  }
  return EncodeArguments(profile, programme);
}

}  // namespace

bool DvbZapLocked(const QString& line) {
  static const QRegularExpression kStatus(
      QStringLiteral("^\\s*(?:Lock\\s+)?\\(0x([0-9a-fA-F]+)\\)"));
  const QRegularExpressionMatch status = kStatus.match(line);
  bool ok = false;
  return status.hasMatch() && (status.captured(1).toUInt(&ok, 16) & kFrontendHasLock) && ok;
}

std::variant<PlannedRecording, Failure> PlanDvb(const RecOptions& options,
                                                const RecProfile& profile,
                                                const CaptureSettings& capture,
                                                const DvbChannel& channel,
                                                const SourceContext& context) {
  if (capture.dvbChannels.trimmed().isEmpty()) return reasons::DvbChannelsFileMissing({});
  const QString channelsFile = SettingPath(context.iniFolder, capture.dvbChannels);
  QFile file(channelsFile);
  if (!QFileInfo(channelsFile).isFile() || !file.open(QIODevice::ReadOnly))
    return reasons::DvbChannelsFileMissing(channelsFile);
  const QList<DvbChannelEntry> channels =
      ParseDvbChannelsFile(QString::fromUtf8(file.read(kMaxChannelsFileBytes)));
  const std::optional<qsizetype> found = FindDvbChannel(channels, channel.name);
  if (!found) return reasons::DvbChannelNotFound(channel.name, channelsFile);
  const DvbChannelEntry& entry = channels[*found];

  const QString zap = context.findProgram(kDvbZap);
  if (zap.isEmpty()) return reasons::MissingProgram(kDvbZap, QStringLiteral("dvb-tools"));
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  const QString fifo = context.makeFifo ? context.makeFifo() : QString();
  if (fifo.isEmpty()) return reasons::WriteFailed(QStringLiteral("a FIFO for dvbv5-zap"), {});

  PlannedRecording planned;
  RecordingPlan& plan = planned.plan;
  plan.kind = RecordingPlan::Kind::kDvb;
  plan.outputFile = options.outputPath;
  plan.sourceName = entry.name;
  plan.limitSecs = options.limitSecs;
  // The tool writes the file, so that a channel tuned again after a drop goes on in it.
  plan.writeOutput = true;
  SourceBehaviour& behaviour = plan.behaviour;
  behaviour.watchForData = true;
  behaviour.readAgainOnLoss = true;
  behaviour.removeEmptyFile = true;
  const QString name = entry.name;
  const int adapter = capture.dvbAdapter;
  behaviour.readFailure = [name, adapter](const QStringList& lines) {
    return ReadDvbZapFailure(lines, name, adapter);
  };
  behaviour.noData = [name](int seconds) { return reasons::DvbNoData(name, seconds); };
  behaviour.unreachable = [name](const QString& detail) {
    return reasons::DvbNoStream(name, detail);
  };
  behaviour.lost = [name](int seconds, qint64 bytesKept) {
    return reasons::DvbLost(name, seconds, bytesKept);
  };
  behaviour.locked = DvbZapLocked;
  behaviour.noLock = [name] { return reasons::DvbNoLock(name); };

  // The whole transport stream of the channel's frequency (-P) goes through a FIFO of our own:
  // what libdvbv5 says on standard output stays out of the recording. dvbv5-zap finds a
  // channel by its first section of that name, and with -P by a frequency too. "--": a channel
  // named "-o/x" is a name, not an option.
  const QString frequency = entry.Value(QStringLiteral("FREQUENCY"));
  const QString tuned =
      IsFirstOfItsName(channels, *found) || frequency.isEmpty() ? entry.name : frequency;
  PlanStep tune{zap,
                {QStringLiteral("-a"), QString::number(adapter), QStringLiteral("-c"), channelsFile,
                 QStringLiteral("-I"), QStringLiteral("DVBV5"), QStringLiteral("-P"),
                 QStringLiteral("-o"), fifo, QStringLiteral("--"), tuned},
                PlanStep::StopWay::kInterrupt};
  tune.feedsNext = false;
  tune.writesFifo = fifo;
  plan.steps << tune;
  // ffmpeg ends when dvbv5-zap closes the FIFO; its standard input carries nothing.
  plan.steps << PlanStep{
      ffmpeg,
      FfmpegCommonArguments() +
          QStringList{QStringLiteral("-nostdin"), QStringLiteral("-f"), QStringLiteral("mpegts"),
                      QStringLiteral("-i"), QStringLiteral("file:") + fifo} +
          ServiceArguments(profile, entry.Value(QStringLiteral("SERVICE_ID"))) +
          QStringList{QStringLiteral("pipe:1")},
      PlanStep::StopWay::kInterrupt};
  return planned;
}

}  // namespace orvexrec
