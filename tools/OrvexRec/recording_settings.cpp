/*
 * Turns INI text into typed settings, putting a default behind a number that cannot be used.
 * ReadProfile fails only for a named section that does not exist, while ReadCaptureSettings has no
 * way to fail and hands on names of devices, inputs and files without checking them, so its
 * callers must. SettingPath shares nothing with the two and only resolves file names.
 */
#include "recording_settings.h"

#include <QDir>

namespace orvexrec {
namespace {

constexpr int kMaxDimension = 4096;

const QString kCaptureSection = QStringLiteral("Capture");

// Text that is no number, an odd number or one outside 16 to 4096 yields the fallback without a
// message: a width of 721 or 8 becomes 720, while 704 is taken.
int DimensionValue(const IniFile& ini, const QString& section, const QString& key, int fallback) {
  bool ok = false;
  const int value = ini.Value(section, key).toInt(&ok);
  // MPEG-2 wants even sizes for its 4:2:0 chroma.
  return ok && value >= 16 && value <= kMaxDimension && value % 2 == 0 ? value : fallback;
}

}  // namespace

std::optional<RecProfile> ReadProfile(const IniFile& ini, const QString& name) {
  RecProfile profile;
  if (name.isEmpty()) return profile;
  // Tested before the section lookup, so keys in a section called Copy are not read. Case does not
  // matter.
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
  // Whatever left one of these strings empty, a profile from here carries a bitrate and buffer
  // size.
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
  // Must follow DvbAdapter to win over it: board 2 gives adapter 1 even if the key says 5.
  if (board && *board > 0) capture.dvbAdapter = *board - 1;
  return capture;
}

QString SettingPath(const QString& iniFolder, const QString& value) {
  QString path = QDir::fromNativeSeparators(value.trimmed());
  // "~/a.conf" keeps its slash after mid(1); "~name/a.conf" is not expanded and counts as
  // relative.
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
    path = QDir::homePath() + path.mid(1);
  return QDir(iniFolder).absoluteFilePath(path);
}

}  // namespace orvexrec
