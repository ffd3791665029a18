#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ini_file.h"
#include "options.h"

namespace orvexrec {

inline constexpr char kDefaultFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RecProfile {
  int width = 720;
  int height = 576;
  QString videoBitrate = QStringLiteral("6000k");
  QString audioBitrate = QStringLiteral("224k");
  QString bufferSize = QStringLiteral("1835k");  // the decoder's video buffer (VBV)
};

struct CaptureSettings {
  QString videoDevice;  // V4L2 device; empty for the generated test picture
  QString audioDevice;  // ALSA device; empty for the test tone
};

// The default settings for an empty name, otherwise the INI section of that name (missing keys
// keep their defaults); empty when there is no such section.
std::optional<RecProfile> ReadProfile(const IniFile& ini, const QString& name);

// Section [Capture]; DeviceN overrides Device for board N.
CaptureSettings ReadCaptureSettings(const IniFile& ini, std::optional<int> board);

// Arguments for ffmpeg (without the program itself). fontFile empty leaves out the text.
QStringList BuildFfmpegArguments(const RecOptions& options, const RecProfile& profile,
                                 const CaptureSettings& capture, const QString& fontFile);

}  // namespace orvexrec
