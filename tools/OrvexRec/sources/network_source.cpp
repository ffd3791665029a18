#include "sources/network_source.h"

#include <QUrl>
#include <QUrlQuery>

namespace orvexrec {
namespace {

// ffmpeg counts its time-outs in microseconds.
constexpr qint64 kMicrosecondsPerSecond = 1000000;
// 348 MPEG-TS packets: large reads keep the copy cheap, and a live stream fills one quickly.
constexpr int kRawPacketBytes = 348 * 188;
constexpr int kCopyStopGraceMs = 1000;

QString Scheme(const QString& url) { return url.section(QStringLiteral("://"), 0, 0).toLower(); }

bool IsWeb(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool NamesAPlaylist(const QString& url) {
  const QString path = QUrl(url).path().toLower();
  return path.endsWith(QLatin1String(".m3u8")) || path.endsWith(QLatin1String(".m3u"));
}

// The RTP and UDP readers take their time-out from the URL, not as an option before it.
QString WithUrlTimeout(const QString& url, const QString& timeout) {
  const qsizetype question = url.indexOf(QLatin1Char('?'));
  if (question < 0) return url + QStringLiteral("?timeout=") + timeout;
  if (QUrlQuery(url.mid(question + 1)).hasQueryItem(QStringLiteral("timeout"))) return url;
  const bool joined = url.endsWith(QLatin1Char('?')) || url.endsWith(QLatin1Char('&'));
  return url + (joined ? QString() : QStringLiteral("&")) + QStringLiteral("timeout=") + timeout;
}

// ffmpeg reading the stream: its bytes as they came, taken apart and put into MPEG-TS, or
// encoded by the profile.
PlanStep ReadingStep(const QString& ffmpeg, const QString& url, const QString& caFile,
                     const RecProfile& profile, bool copyBytes) {
  QStringList args = FfmpegCommonArguments();
  if (copyBytes) {
    args << QStringLiteral("-f") << QStringLiteral("data") << QStringLiteral("-raw_packet_size")
         << QString::number(kRawPacketBytes);
  }
  args << NetworkInputArguments(url, caFile);
  if (profile.copy) {
    // Written in blocks, not packet by packet: the copy costs hardly more than its reading.
    args << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-c")
         << QStringLiteral("copy") << QStringLiteral("-flush_packets") << QStringLiteral("0")
         << QStringLiteral("-f") << (copyBytes ? QStringLiteral("data") : QStringLiteral("mpegts"));
  } else {
    args << EncodeArguments(profile);
  }
  args << QStringLiteral("pipe:1");
  // ffmpeg may sit in a read of a stalled stream or wait for a playlist's next segment, where
  // it sees no "q" and the first SIGINT only asks it to stop; the second one ends the read.
  return PlanStep{ffmpeg, args, PlanStep::StopWay::kInterruptTwice};
}

}  // namespace

std::variant<PlannedRecording, Failure> PlanNetwork(const RecOptions& options,
                                                    const RecProfile& profile,
                                                    const CaptureSettings& capture,
                                                    const NetworkChannel& channel,
                                                    const SourceContext& context) {
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  const bool copyBytes = profile.copy && CopiesBytesAsTheyCome(channel.url);
  PlannedRecording planned;
  RecordingPlan& plan = planned.plan;
  plan.kind = RecordingPlan::Kind::kNetwork;
  plan.outputFile = options.outputPath;
  plan.sourceName = channel.url;
  plan.limitSecs = options.limitSecs;
  SourceBehaviour& behaviour = plan.behaviour;
  behaviour.watchForData = true;
  behaviour.readAgainOnLoss = true;
  behaviour.removeEmptyFile = true;
  // An HTTP error status ends the recording at once: no reading again mends it.
  behaviour.readFailure = [url = channel.url](const QStringList& lines) -> std::optional<Failure> {
    const QString status = HttpStatusIn(lines);
    if (status.isEmpty()) return std::nullopt;
    return reasons::StreamStatus(url, status);
  };
  behaviour.noData = [url = channel.url](int seconds) {
    return reasons::StreamNoData(url, seconds);
  };
  behaviour.unreachable = [url = channel.url](const QString& detail) {
    return reasons::StreamUnreachable(url, detail);
  };
  behaviour.lost = [url = channel.url](int seconds, qint64 bytesKept) {
    return reasons::StreamLost(url, seconds, bytesKept);
  };
  // The tool writes the file, so that a stream read again after a drop goes on in it.
  plan.writeOutput = true;
  const QString caFile =
      capture.tlsCaFile.isEmpty() ? QString() : SettingPath(context.iniFolder, capture.tlsCaFile);
  plan.steps << ReadingStep(ffmpeg, channel.url, caFile, profile, copyBytes);
  if (copyBytes) {
    behaviour.notMedia = [url = channel.url] { return reasons::StreamNotMedia(url); };
    // A URL without ".m3u8" may serve a playlist all the same: its first bytes tell.
    if (IsWeb(Scheme(channel.url)))
      behaviour.playlistSteps << ReadingStep(ffmpeg, channel.url, caFile, profile, false);
  }
  // A copy is in our file already and needs no time to finish.
  if (profile.copy) plan.stopGraceMs = kCopyStopGraceMs;
  return planned;
}

QStringList NetworkInputArguments(const QString& url, const QString& caFile) {
  const QString timeout = QString::number(kReadTimeoutSecs * kMicrosecondsPerSecond);
  const QString scheme = Scheme(url);
  const QString input = QStringLiteral("-i");
  if (scheme == QLatin1String("rtsp")) return {QStringLiteral("-timeout"), timeout, input, url};
  if (scheme == QLatin1String("udp") || scheme == QLatin1String("rtp"))
    return {input, WithUrlTimeout(url, timeout)};
  QStringList args{QStringLiteral("-rw_timeout"), timeout};
  // ffmpeg takes any certificate unless told to check it.
  if (scheme == QLatin1String("https")) {
    args << QStringLiteral("-tls_verify") << QStringLiteral("1");
    if (!caFile.isEmpty()) args << QStringLiteral("-ca_file") << caFile;
  }
  return args << input << url;
}

bool CopiesBytesAsTheyCome(const QString& url) {
  const QString scheme = Scheme(url);
  if (scheme == QLatin1String("udp")) return true;
  return IsWeb(scheme) && !NamesAPlaylist(url);
}

}  // namespace orvexrec
