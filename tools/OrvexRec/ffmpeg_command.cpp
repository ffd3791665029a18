#include "ffmpeg_command.h"

#include <QDir>

#include "filter_escape.h"

namespace orvexrec {
namespace {

constexpr int kFrameRate = 25;
constexpr int kAudioRate = 48000;
constexpr int kToneHz = 1000;
constexpr int kMaxDimension = 4096;

const QString kCaptureSection = QStringLiteral("Capture");

int DimensionValue(const IniFile& ini, const QString& section, const QString& key, int fallback) {
  bool ok = false;
  const int value = ini.Value(section, key).toInt(&ok);
  // MPEG-2 wants even sizes for its 4:2:0 chroma.
  return ok && value >= 16 && value <= kMaxDimension && value % 2 == 0 ? value : fallback;
}

QString VideoFilter(const RecOptions& options, const RecProfile& profile, const QString& fontFile) {
  if (fontFile.isEmpty()) return {};
  const int fontSize = profile.height / 12;
  const QString common = QStringLiteral(
                             "fontfile=%1:fontsize=%2:fontcolor=white:box=1:"
                             "boxcolor=black@0.6:boxborderw=8:x=(w-text_w)/2")
                             .arg(EscapeFilterValue(fontFile))
                             .arg(fontSize);
  // The name is drawn without expansion so that "%{...}" in it stays plain text.
  const QString name = QStringLiteral("drawtext=%1:expansion=none:y=h/6:text=%2")
                           .arg(common, EscapeFilterValue(SourceLabel(options)));
  const QString clock = QStringLiteral("drawtext=%1:y=h-h/6-text_h:text=%2")
                            .arg(common, EscapeFilterValue(QStringLiteral("%{localtime:%X}")));
  return QStringLiteral("[0:v]%1,%2[v]").arg(name, clock);
}

QStringList Codecs(const RecProfile& profile) {
  return {QStringLiteral("-c:v"),      QStringLiteral("mpeg2video"), QStringLiteral("-pix_fmt"),
          QStringLiteral("yuv420p"),   QStringLiteral("-b:v"),       profile.videoBitrate,
          QStringLiteral("-maxrate"),  profile.videoBitrate,         QStringLiteral("-bufsize"),
          profile.bufferSize,          QStringLiteral("-c:a"),       QStringLiteral("mp2"),
          QStringLiteral("-b:a"),      profile.audioBitrate,         QStringLiteral("-ar"),
          QString::number(kAudioRate), QStringLiteral("-ac"),        QStringLiteral("2"),
          QStringLiteral("-f"),        QStringLiteral("vob")};
}

}  // namespace

std::optional<RecProfile> ReadProfile(const IniFile& ini, const QString& name) {
  RecProfile profile;
  if (name.isEmpty()) return profile;
  if (name.compare(kCopyProfile, Qt::CaseInsensitive) == 0) {
    profile.copy = true;
    return profile;
  }
  if (!ini.HasSection(name)) return std::nullopt;
  profile.width = DimensionValue(ini, name, QStringLiteral("Width"), profile.width);
  profile.height = DimensionValue(ini, name, QStringLiteral("Height"), profile.height);
  profile.videoBitrate = ini.Value(name, QStringLiteral("VideoBitrate"), profile.videoBitrate);
  profile.audioBitrate = ini.Value(name, QStringLiteral("AudioBitrate"), profile.audioBitrate);
  profile.bufferSize = ini.Value(name, QStringLiteral("BufferSize"), profile.bufferSize);
  const RecProfile defaults;
  if (profile.videoBitrate.isEmpty()) profile.videoBitrate = defaults.videoBitrate;
  if (profile.audioBitrate.isEmpty()) profile.audioBitrate = defaults.audioBitrate;
  if (profile.bufferSize.isEmpty()) profile.bufferSize = defaults.bufferSize;
  return profile;
}

CaptureSettings ReadCaptureSettings(const IniFile& ini, std::optional<int> board) {
  CaptureSettings capture;
  capture.videoDevice = ini.Value(kCaptureSection, QStringLiteral("Device"));
  if (board && *board > 0) {
    capture.videoDevice =
        ini.Value(kCaptureSection, QStringLiteral("Device%1").arg(*board), capture.videoDevice);
  }
  capture.audioDevice = ini.Value(kCaptureSection, QStringLiteral("AudioDevice"));
  const QString standard = ini.Value(kCaptureSection, QStringLiteral("Standard")).trimmed();
  if (!standard.isEmpty()) capture.standard = standard;
  capture.tunerInput = ini.Value(kCaptureSection, QStringLiteral("TunerInput"));
  capture.compositeInput = ini.Value(kCaptureSection, QStringLiteral("CompositeInput"));
  capture.svideoInput = ini.Value(kCaptureSection, QStringLiteral("SVideoInput"));
  capture.dvbChannels = ini.Value(kCaptureSection, QStringLiteral("DvbChannels"));
  capture.tlsCaFile = ini.Value(kCaptureSection, QStringLiteral("TlsCaFile")).trimmed();
  bool ok = false;
  const int adapter = ini.Value(kCaptureSection, QStringLiteral("DvbAdapter")).toInt(&ok);
  if (ok && adapter >= 0) capture.dvbAdapter = adapter;
  if (board && *board > 0) capture.dvbAdapter = *board - 1;
  return capture;
}

QString SettingPath(const QString& iniFolder, const QString& value) {
  QString path = QDir::fromNativeSeparators(value.trimmed());
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
    path = QDir::homePath() + path.mid(1);
  return QDir(iniFolder).absoluteFilePath(path);
}

QStringList BuildFfmpegArguments(const RecOptions& options, const RecProfile& profile,
                                 const CaptureSettings& capture, const QString& fontFile) {
  const QString size = QStringLiteral("%1x%2").arg(profile.width).arg(profile.height);
  QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-nostats"),
                   QStringLiteral("-loglevel"), QStringLiteral("warning"), QStringLiteral("-y")};

  // Generated sources are read at their own pace (-re) so that a recording takes real time.
  QStringList videoOut;
  if (capture.videoDevice.isEmpty()) {
    args << QStringLiteral("-re") << QStringLiteral("-f") << QStringLiteral("lavfi")
         << QStringLiteral("-i")
         << QStringLiteral("testsrc2=size=%1:rate=%2").arg(size).arg(kFrameRate);
    const QString filter = VideoFilter(options, profile, fontFile);
    if (filter.isEmpty()) {
      videoOut << QStringLiteral("-map") << QStringLiteral("0:v");
    } else {
      videoOut << QStringLiteral("-filter_complex") << filter << QStringLiteral("-map")
               << QStringLiteral("[v]");
    }
  } else {
    args << QStringLiteral("-f") << QStringLiteral("v4l2") << QStringLiteral("-i")
         << capture.videoDevice;
    videoOut << QStringLiteral("-map") << QStringLiteral("0:v") << QStringLiteral("-vf")
             << QStringLiteral("scale=%1:%2,fps=%3")
                    .arg(profile.width)
                    .arg(profile.height)
                    .arg(kFrameRate);
  }

  if (capture.audioDevice.isEmpty()) {
    if (capture.videoDevice.isEmpty()) args << QStringLiteral("-re");
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=frequency=%1:sample_rate=%2").arg(kToneHz).arg(kAudioRate);
  } else {
    args << QStringLiteral("-f") << QStringLiteral("alsa") << QStringLiteral("-i")
         << capture.audioDevice;
  }

  args << videoOut << QStringLiteral("-map") << QStringLiteral("1:a");
  if (options.limitSecs) args << QStringLiteral("-t") << QString::number(*options.limitSecs);
  args << Codecs(profile)
       // "file:" keeps a name that starts with "-" or looks like "proto:..." a plain file.
       << QStringLiteral("file:") + options.outputPath;
  return args;
}

QStringList EncodeArguments(const RecProfile& profile) {
  return QStringList{QStringLiteral("-map"),
                     QStringLiteral("0:v:0"),
                     QStringLiteral("-map"),
                     QStringLiteral("0:a:0?"),
                     QStringLiteral("-vf"),
                     QStringLiteral("scale=%1:%2,fps=%3")
                         .arg(profile.width)
                         .arg(profile.height)
                         .arg(kFrameRate)} +
         Codecs(profile);
}

}  // namespace orvexrec
