/*
 * Decides how a recording is made and builds the command lines for it, without starting a program.
 * PlanRecording reads the capture settings, then the preset if the source is the tuner, then the
 * profile, and passes them to one of three planners according to the type of channel found. A
 * planner returns a plan or the first failure it meets, so the order of its checks decides which
 * reason is given. Programs are found through the context, where an empty path means a missing
 * program.
 */
#include "sources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace orvexrec {
namespace {

// Bounds the memory used for the channels file; a channel listed after the first 16 MiB is
// reported as not found.
constexpr qint64 kMaxChannelsFileBytes = 16 * 1024 * 1024;
// ffmpeg counts its time-outs in microseconds.
constexpr qint64 kMicrosecondsPerSecond = 1000000;
// 348 MPEG-TS packets: large reads keep the copy cheap, and a live stream fills one quickly.
constexpr int kRawPacketBytes = 348 * 188;
constexpr int kCopyStopGraceMs = 1000;

const QString kFfmpeg = QStringLiteral("ffmpeg");
const QString kDvbZap = QStringLiteral("dvbv5-zap");

QStringList FfmpegCommon() {
  return {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
          QStringLiteral("warning"), QStringLiteral("-y")};
}

// Lower case, so "HTTP" and "http" compare equal. Text without "://" comes back whole.
QString Scheme(const QString& url) { return url.section(QStringLiteral("://"), 0, 0).toLower(); }

// The profile is a copy of the caller's, because a "Copy" profile is replaced here by an encoding
// one. Device settings go into planned.analog, apart from the ffmpeg step, since the device must
// be prepared before the program starts.
std::variant<PlannedRecording, Failure> PlanCapture(const RecOptions& options, RecProfile profile,
                                                    const CaptureSettings& capture,
                                                    const AnalogChannel& channel,
                                                    const SourceContext& context) {
  PlannedRecording planned;
  if (profile.copy) {
    planned.notes << QStringLiteral(
        "an analog picture has no stream to copy; encoding it with "
        "the default profile");
    profile = RecProfile{};
  }
  // Without a device there is nothing to tune, so the standard, the listing and the frequency go
  // unchecked and planned.analog stays empty.
  if (!capture.videoDevice.isEmpty()) {
    AnalogSetup setup;
    setup.device = capture.videoDevice;
    const std::optional<v4l2_std_id> standard = StandardByName(capture.standard);
    if (!standard) return reasons::UnknownStandard(capture.standard, StandardNames());
    setup.standard = *standard;
    setup.standardName = capture.standard;
    switch (options.source) {
      case Source::kComposite:
        setup.input = AnalogInput::kComposite;
        setup.inputOverride = capture.compositeInput;
        break;
      case Source::kSVideo:
        setup.input = AnalogInput::kSVideo;
        setup.inputOverride = capture.svideoInput;
        break;
      // Only this branch needs a channel from the preset. The listing is tested before the
      // frequency, so that an absent preset is not reported as one that lacks a frequency.
      default:
        setup.input = AnalogInput::kTuner;
        setup.inputOverride = capture.tunerInput;
        if (!channel.listed) return reasons::NoSuchPreset(options.preset);
        if (channel.mhz <= 0) return reasons::PresetWithoutFrequency(options.preset);
        setup.mhz = channel.mhz;
        break;
    }
    planned.analog = setup;
  }
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  planned.plan.kind = RecordingPlan::Kind::kCapture;
  planned.plan.outputFile = options.outputPath;
  planned.plan.sourceName =
      capture.videoDevice.isEmpty() ? SourceLabel(options) : capture.videoDevice;
  planned.plan.steps << PlanStep{ffmpeg,
                                 BuildFfmpegArguments(options, profile, capture, context.fontFile)};
  return planned;
}

// Plans dvbv5-zap alone for a copy, or dvbv5-zap piped into ffmpeg for an encoding. The channels
// file and the channel's entry in it are checked before any program is looked up.
std::variant<PlannedRecording, Failure> PlanDvb(const RecOptions& options,
                                                const RecProfile& profile,
                                                const CaptureSettings& capture,
                                                const DvbChannel& channel,
                                                const SourceContext& context) {
  // Tested before the path is built: a blank name joined to the INI folder would name no file, and
  // the reason would show a path that nobody entered.
  if (capture.dvbChannels.trimmed().isEmpty()) return reasons::DvbChannelsFileMissing({});
  const QString channelsFile =
      QDir(context.iniFolder)
          .absoluteFilePath(QDir::fromNativeSeparators(capture.dvbChannels.trimmed()));
  QFile file(channelsFile);
  if (!QFileInfo(channelsFile).isFile() || !file.open(QIODevice::ReadOnly))
    return reasons::DvbChannelsFileMissing(channelsFile);
  const QString text = QString::fromUtf8(file.read(kMaxChannelsFileBytes));
  // The match is exact and minds case: "News" does not find [news].
  if (!DvbChannelNames(text).contains(channel.name))
    return reasons::DvbChannelNotFound(channel.name, channelsFile);

  const QString zap = context.findProgram(kDvbZap);
  if (zap.isEmpty()) return reasons::MissingProgram(kDvbZap, QStringLiteral("dvb-tools"));
  PlannedRecording planned;
  RecordingPlan& plan = planned.plan;
  plan.kind = RecordingPlan::Kind::kDvb;
  plan.outputFile = options.outputPath;
  plan.sourceName = channel.name;
  plan.dvbAdapter = capture.dvbAdapter;
  // The arguments for dvbv5-zap hold no time limit, so the plan carries it for the runner to keep.
  plan.limitSecs = options.limitSecs;
  // Whether the adapter is there, free and locks is for dvbv5-zap to find out and say.
  // -p records the PAT and PMT with the channel's streams, so that players find them.
  // Copy: dvbv5-zap writes the file itself, for libdvbv5 says some of its messages on
  // standard output, which must not end up in the recording.
  plan.steps << PlanStep{
      zap,
      {QStringLiteral("-a"), QString::number(capture.dvbAdapter), QStringLiteral("-c"),
       channelsFile, QStringLiteral("-I"), QStringLiteral("DVBV5"), QStringLiteral("-p"),
       QStringLiteral("-o"), profile.copy ? options.outputPath : QStringLiteral("-"), channel.name},
      PlanStep::StopWay::kInterrupt};
  // A copy is complete with one step and does not need ffmpeg to be installed.
  if (profile.copy) return planned;
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  // A stop goes to the first program; when that ends, ffmpeg meets the end of its input and can
  // finish the file. The "file:" prefix keeps a path with a colon in it from being taken for a
  // protocol.
  plan.steps << PlanStep{ffmpeg, FfmpegCommon() +
                                     QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"),
                                                 QStringLiteral("-i"), QStringLiteral("pipe:0")} +
                                     EncodeArguments(profile) +
                                     QStringList{QStringLiteral("file:") + options.outputPath}};
  return planned;
}

// Plans a single ffmpeg that writes to its standard output, for copies and encodings alike. The
// order of the arguments matters, since ffmpeg applies options to the next input or output named
// after them.
std::variant<PlannedRecording, Failure> PlanNetwork(const RecOptions& options,
                                                    const RecProfile& profile,
                                                    const NetworkChannel& channel,
                                                    const SourceContext& context) {
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  PlannedRecording planned;
  RecordingPlan& plan = planned.plan;
  plan.kind = RecordingPlan::Kind::kNetwork;
  plan.outputFile = options.outputPath;
  plan.sourceName = channel.url;
  plan.limitSecs = options.limitSecs;
  // The tool writes the file, so that a stream read again after a drop goes on in it.
  plan.writeOutput = true;
  QStringList args = FfmpegCommon();
  // The data format passes bytes through without looking for streams in them, in packets of 65424
  // bytes here. Other copies are demuxed and written anew as MPEG-TS. The output format below must
  // follow the same test, or raw bytes would meet the MPEG-TS muxer.
  if (profile.copy && CopiesBytesAsTheyCome(channel.url)) {
    args << QStringLiteral("-f") << QStringLiteral("data") << QStringLiteral("-raw_packet_size")
         << QString::number(kRawPacketBytes);
  }
  args << NetworkInputArguments(channel.url) << QStringLiteral("-i") << channel.url;
  // Without "-map 0" ffmpeg would choose one stream of a type, and further audio tracks would be
  // left out.
  if (profile.copy) {
    // Written in blocks, not packet by packet: the copy costs hardly more than its reading.
    args << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-c")
         << QStringLiteral("copy") << QStringLiteral("-flush_packets") << QStringLiteral("0")
         << QStringLiteral("-f")
         << (CopiesBytesAsTheyCome(channel.url) ? QStringLiteral("data")
                                                : QStringLiteral("mpegts"));
  } else {
    args << EncodeArguments(profile);
  }
  args << QStringLiteral("pipe:1");
  // ffmpeg may sit in a read of a stalled stream, where it sees no "q"; a signal ends the read
  // (the second one at once). A copy is in our file already and needs no time to finish.
  plan.steps << PlanStep{ffmpeg, args, PlanStep::StopWay::kInterrupt};
  if (profile.copy) plan.stopGraceMs = kCopyStopGraceMs;
  return planned;
}

}  // namespace

// The name of the time-out option depends on the protocol, its value does not: 10 seconds become
// 10000000. These are input options and have to stand before "-i".
QStringList NetworkInputArguments(const QString& url) {
  const QString timeout = QString::number(kReadTimeoutSecs * kMicrosecondsPerSecond);
  const QString scheme = Scheme(url);
  if (scheme == QLatin1String("rtsp")) return {QStringLiteral("-timeout"), timeout};
  if (scheme == QLatin1String("udp") || scheme == QLatin1String("rtp"))
    return {QStringLiteral("-timeout"), timeout};
  return {QStringLiteral("-rw_timeout"), timeout};
}

// Judged by the URL alone, before anything is read. A playlist is text that names the media, so
// copying its bytes would record no picture; rtp and rtsp wrap the media in packets of their own
// and need ffmpeg to unpack them.
bool CopiesBytesAsTheyCome(const QString& url) {
  const QString scheme = Scheme(url);
  if (scheme == QLatin1String("udp")) return true;
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  // Taking only the path leaves a query out of the test: "/LIST.M3U8?id=1" still counts as a
  // playlist.
  const QString path = QUrl(url).path().toLower();
  return !path.endsWith(QLatin1String(".m3u8")) && !path.endsWith(QLatin1String(".m3u"));
}

// Collects the section headers in file order, duplicates included, and skips the key lines.
// Trimming also removes the carriage return of a Windows line end, which would otherwise hide the
// closing bracket; "[ News ]" gives "News".
QStringList DvbChannelNames(const QString& text) {
  QStringList names;
  for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
    const QString line = rawLine.trimmed();
    if (!line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']'))) continue;
    names << line.mid(1, line.size() - 2).trimmed();
  }
  return names;
}

std::variant<PlannedRecording, Failure> PlanRecording(const RecOptions& options, const IniFile& ini,
                                                      const SourceContext& context) {
  const CaptureSettings capture = ReadCaptureSettings(ini, options.board);
  // Sources other than the tuner read no preset and keep this default channel, which leads them to
  // PlanCapture.
  PresetSource source = AnalogChannel{};
  if (options.source == Source::kTuner) {
    std::variant<PresetSource, Failure> preset = ReadPreset(ini, options.preset);
    if (auto* failure = std::get_if<Failure>(&preset)) return *failure;
    source = std::get<PresetSource>(preset);
  }
  const bool digital = !std::holds_alternative<AnalogChannel>(source);
  // Only an empty name is replaced, and only for a digital channel. An analog source keeps the
  // empty name, for which ReadProfile returns the default encoding.
  const QString profileName = options.profile.isEmpty() && digital ? kCopyProfile : options.profile;
  const std::optional<RecProfile> profile = ReadProfile(ini, profileName);
  if (!profile)
    return Failure{kExitUsage,
                   QStringLiteral("profile %1 not found in Orvex.ini").arg(profileName)};

  if (const auto* dvb = std::get_if<DvbChannel>(&source))
    return PlanDvb(options, *profile, capture, *dvb, context);
  if (const auto* network = std::get_if<NetworkChannel>(&source))
    return PlanNetwork(options, *profile, *network, context);
  // std::get throws if the variant holds another type, so a new kind of channel needs its own
  // branch above.
  return PlanCapture(options, *profile, capture, std::get<AnalogChannel>(source), context);
}

}  // namespace orvexrec
