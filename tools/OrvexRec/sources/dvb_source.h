#pragma once

#include <variant>

#include "failures.h"
#include "ffmpeg_command.h"
#include "options.h"
#include "preset.h"
#include "sources/sources.h"

namespace orvexrec {

// A channel of the DVBv5 channels file, tuned and recorded by dvbv5-zap: as it comes (Copy),
// or piped into ffmpeg for another profile.
std::variant<PlannedRecording, Failure> PlanDvb(const RecOptions& options,
                                                const RecProfile& profile,
                                                const CaptureSettings& capture,
                                                const DvbChannel& channel,
                                                const SourceContext& context);

// The section names of a DVBv5 channels file, in file order.
QStringList DvbChannelNames(const QString& channelsFileText);

}  // namespace orvexrec
