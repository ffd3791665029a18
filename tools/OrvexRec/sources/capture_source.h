#pragma once

#include <variant>

#include "failures.h"
#include "ffmpeg_command.h"
#include "options.h"
#include "preset.h"
#include "sources/sources.h"

namespace orvexrec {

// The test picture (no [Capture] Device) or a V4L2 device's tuner, composite or S-Video input:
// the device to prepare, and ffmpeg encoding what it captures.
std::variant<PlannedRecording, Failure> PlanCapture(const RecOptions& options, RecProfile profile,
                                                    const CaptureSettings& capture,
                                                    const AnalogChannel& channel,
                                                    const SourceContext& context);

}  // namespace orvexrec
