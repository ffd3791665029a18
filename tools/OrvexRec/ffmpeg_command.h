#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "options.h"
#include "recording_settings.h"

namespace orvexrec {

inline constexpr char kDefaultFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// ffmpeg's options before its input, for every plan: quiet but for warnings, overwriting.
QStringList FfmpegCommonArguments();

// Arguments for ffmpeg (without the program itself). fontFile empty leaves out the text.
QStringList BuildFfmpegArguments(const RecOptions& options, const RecProfile& profile,
                                 const CaptureSettings& capture, const QString& fontFile);

// A profile's encoding of the first video and audio stream into an MPEG-2 program stream, for
// any source that is not generated; of the input's programme "0:p:ID" when given.
QStringList EncodeArguments(const RecProfile& profile, const QString& streams = QStringLiteral("0"));

}  // namespace orvexrec
