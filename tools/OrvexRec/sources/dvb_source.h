#pragma once

#include <variant>

#include "failures.h"
#include "ffmpeg_command.h"
#include "options.h"
#include "preset.h"
#include "sources/sources.h"

namespace orvexrec {

// A channel of the DVBv5 channels file, tuned by dvbv5-zap, which hands the whole transport
// stream of its frequency to ffmpeg; ffmpeg keeps every stream of the channel's programme (its
// SERVICE_ID): as they come (Copy), or encoded for another profile. A short loss of signal
// tunes again into the same file.
std::variant<PlannedRecording, Failure> PlanDvb(const RecOptions& options,
                                                const RecProfile& profile,
                                                const CaptureSettings& capture,
                                                const DvbChannel& channel,
                                                const SourceContext& context);

// Whether a status line of dvbv5-zap ("Lock   (0x1f) Signal= ...") says the tuner has locked.
bool DvbZapLocked(const QString& line);

}  // namespace orvexrec
