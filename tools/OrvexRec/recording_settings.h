#pragma once

#include <QString>
#include <optional>

#include "ini_file.h"

namespace orvexrec {

inline const QString kCopyProfile = QStringLiteral("Copy");

struct RecProfile {
  // "Copy": the stream as it comes, into MPEG-TS; the other fields do not apply.
  bool copy = false;
  int width = 720;
  int height = 576;
  QString videoBitrate = QStringLiteral("6000k");
  QString audioBitrate = QStringLiteral("224k");
  QString bufferSize = QStringLiteral("1835k");  // the decoder's video buffer (VBV)
};

// Section [Capture] for one board.
struct CaptureSettings {
  QString videoDevice;  // V4L2 device; empty for the generated test picture
  QString audioDevice;  // ALSA device; empty for the test tone
  QString standard = QStringLiteral("PAL");
  QString tunerInput;  // an input's index or name, empty to find it
  QString compositeInput;
  QString svideoInput;
  QString dvbChannels;  // the DVBv5 channels file, relative to Orvex.ini's folder
  int dvbAdapter = 0;
  QString tlsCaFile;  // certificates that https streams are checked against, for a tuner's own
};

// The default settings for an empty name, "Copy" (its section may be missing), otherwise the
// INI section of that name (missing keys keep their defaults); empty when there is no such
// section.
std::optional<RecProfile> ReadProfile(const IniFile& ini, const QString& name);

// Section [Capture]; DeviceN overrides Device for board N, which is DVB adapter N-1.
CaptureSettings ReadCaptureSettings(const IniFile& ini, std::optional<int> board);

// A file named in Orvex.ini: a leading "~/" is the home folder, a relative path starts in
// Orvex.ini's folder.
QString SettingPath(const QString& iniFolder, const QString& value);

}  // namespace orvexrec
