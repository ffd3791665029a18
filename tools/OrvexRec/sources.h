#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "analog_tuning.h"
#include "failures.h"
#include "ffmpeg_command.h"
#include "ini_file.h"
#include "options.h"
#include "preset.h"
#include "recording_plan.h"
#include "source_plan.h"

namespace orvexrec {

// Turns the source option, its preset and the profile into the plan of one kind of source:
// the test picture or a V4L2 device (capture), a DVB channel through dvbv5-zap, or a network
// stream read by ffmpeg. An empty profile name is "Copy" for DVB and network channels.
std::variant<PlannedRecording, Failure> PlanRecording(const RecOptions& options, const IniFile& ini,
                                                      const SourceContext& context);

}  // namespace orvexrec
