/*
 * Builds the argument lists for ffmpeg as plain strings and starts nothing itself.
 * BuildFfmpegArguments makes a whole command from a capture device or a generated picture and
 * tone, while EncodeArguments gives only the output part for a source whose input the caller
 * writes. Both end in Codecs, so recordings from either share one format. Order matters
 * throughout, as ffmpeg applies options to the next input or output that follows them.
 */
#include "ffmpeg_command.h"

#include "filter_escape.h"

namespace orvexrec {
namespace {

constexpr int kFrameRate = 25;
constexpr int kAudioRate = 48000;
constexpr int kToneHz = 1000;

// Returns nothing without a font, and the caller then maps the plain picture. Otherwise the result
// ends in the label [v], which must match the -map in BuildFfmpegArguments.
QString VideoFilter(const RecOptions& options, const RecProfile& profile, const QString& fontFile) {
  if (fontFile.isEmpty()) return {};
  // The text scales with the picture: a height of 576 gives size 48, and 480 gives 40.
  const int fontSize = profile.height / 12;
  const QString common = QStringLiteral(
                             "fontfile=%1:fontsize=%2:fontcolor=white:box=1:"
                             "boxcolor=black@0.6:boxborderw=8:x=(w-text_w)/2")
                             .arg(EscapeFilterValue(fontFile))
                             .arg(fontSize);
  // The name is drawn without expansion so that "%{...}" in it stays plain text.
  const QString name = QStringLiteral("drawtext=%1:expansion=none:y=h/6:text=%2")
                           .arg(common, EscapeFilterValue(SourceLabel(options)));
  // Unlike the name, the clock keeps drawtext's expansion, which puts the current time into each
  // frame.
  const QString clock = QStringLiteral("drawtext=%1:y=h-h/6-text_h:text=%2")
                            .arg(common, EscapeFilterValue(QStringLiteral("%{localtime:%X}")));
  return QStringLiteral("[0:v]%1,%2[v]").arg(name, clock);
}

// These are output options without a file name, so they go after all inputs, and the output must
// follow. The highest rate equals the wanted one, so the buffer size sets how far peaks may go.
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

QStringList FfmpegCommonArguments() {
  return {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
          QStringLiteral("warning"), QStringLiteral("-y")};
}

QStringList BuildFfmpegArguments(const RecOptions& options, const RecProfile& profile,
                                 const CaptureSettings& capture, const QString& fontFile) {
  const QString size = QStringLiteral("%1x%2").arg(profile.width).arg(profile.height);
  QStringList args = FfmpegCommonArguments();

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
    // A tone beside a real video device is not slowed down, as the device already sets the pace.
    if (capture.videoDevice.isEmpty()) args << QStringLiteral("-re");
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=frequency=%1:sample_rate=%2").arg(kToneHz).arg(kAudioRate);
  } else {
    args << QStringLiteral("-f") << QStringLiteral("alsa") << QStringLiteral("-i")
         << capture.audioDevice;
  }

  // The video input was added first and the audio second, which makes them 0 and 1 in the maps.
  // videoOut was held back until here because its options belong to the output.
  args << videoOut << QStringLiteral("-map") << QStringLiteral("1:a");
  // After the inputs, -t limits the output; without a limit the recording runs until it is
  // stopped.
  if (options.limitSecs) args << QStringLiteral("-t") << QString::number(*options.limitSecs);
  args << Codecs(profile)
       // "file:" keeps a name that starts with "-" or looks like "proto:..." a plain file.
       << QStringLiteral("file:") + options.outputPath;
  return args;
}

// streams is a prefix: "0:p:12" gives "0:p:12:v:0" and "0:p:12:a:0?". The question mark lets a
// source without sound through, while one without video makes ffmpeg fail.
QStringList EncodeArguments(const RecProfile& profile, const QString& streams) {
  return QStringList{QStringLiteral("-map"),
                     streams + QStringLiteral(":v:0"),
                     QStringLiteral("-map"),
                     streams + QStringLiteral(":a:0?"),
                     QStringLiteral("-vf"),
                     QStringLiteral("scale=%1:%2,fps=%3")
                         .arg(profile.width)
                         .arg(profile.height)
                         .arg(kFrameRate)} +
         Codecs(profile);
}

}  // namespace orvexrec
