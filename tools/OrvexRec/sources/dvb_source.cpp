#include "sources/dvb_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "sources/dvb_channels_file.h"

namespace orvexrec {
namespace {

constexpr qint64 kMaxChannelsFileBytes = 16 * 1024 * 1024;
const QString kDvbZap = QStringLiteral("dvbv5-zap");

}  // namespace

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
  const QString text = QString::fromUtf8(file.read(kMaxChannelsFileBytes));
  if (!DvbChannelNames(text).contains(channel.name))
    return reasons::DvbChannelNotFound(channel.name, channelsFile);

  const QString zap = context.findProgram(kDvbZap);
  if (zap.isEmpty()) return reasons::MissingProgram(kDvbZap, QStringLiteral("dvb-tools"));
  PlannedRecording planned;
  RecordingPlan& plan = planned.plan;
  plan.kind = RecordingPlan::Kind::kDvb;
  plan.outputFile = options.outputPath;
  plan.sourceName = channel.name;
  plan.limitSecs = options.limitSecs;
  plan.behaviour.watchForData = true;
  plan.behaviour.removeEmptyFile = true;
  plan.behaviour.readFailure = [name = channel.name,
                                adapter = capture.dvbAdapter](const QStringList& lines) {
    return ReadDvbZapFailure(lines, name, adapter);
  };
  plan.behaviour.noData = [name = channel.name](int seconds) {
    return reasons::DvbNoData(name, seconds);
  };
  // Whether the adapter is there, free and locks is for dvbv5-zap to find out and say.
  // -p records the PAT and PMT with the channel's streams, so that players find them.
  // Copy: dvbv5-zap writes the file itself, for libdvbv5 says some of its messages on
  // standard output, which must not end up in the recording. "--": a channel named "-o/x" is a
  // name, not an option.
  plan.steps << PlanStep{
      zap,
      {QStringLiteral("-a"), QString::number(capture.dvbAdapter), QStringLiteral("-c"),
       channelsFile, QStringLiteral("-I"), QStringLiteral("DVBV5"), QStringLiteral("-p"),
       QStringLiteral("-o"), profile.copy ? options.outputPath : QStringLiteral("-"),
       QStringLiteral("--"), channel.name},
      PlanStep::StopWay::kInterrupt};
  if (profile.copy) return planned;
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  plan.steps << PlanStep{ffmpeg, FfmpegCommonArguments() +
                                     QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"),
                                                 QStringLiteral("-i"), QStringLiteral("pipe:0")} +
                                     EncodeArguments(profile) +
                                     QStringList{QStringLiteral("file:") + options.outputPath}};
  return planned;
}

QStringList DvbChannelNames(const QString& text) {
  QStringList names;
  for (const DvbChannelEntry& channel : ParseDvbChannelsFile(text)) names << channel.name;
  return names;
}

}  // namespace orvexrec
