#pragma once

#include <variant>

#include "failures.h"
#include "ffmpeg_command.h"
#include "options.h"
#include "preset.h"
#include "sources/sources.h"

namespace orvexrec {

// A network tuner's or an IPTV channel's URL, read by ffmpeg into the file: as it comes (Copy)
// or encoded; a stream that drops is read again.
std::variant<PlannedRecording, Failure> PlanNetwork(const RecOptions& options,
                                                    const RecProfile& profile,
                                                    const CaptureSettings& capture,
                                                    const NetworkChannel& channel,
                                                    const SourceContext& context);

// ffmpeg's input options and its input for a network stream: a read time-out for every kind,
// in the form each protocol takes it, so a stream that stops sending ends the read instead of
// hanging it; an https server's certificate is checked (against caFile when it is given).
QStringList NetworkInputArguments(const QString& url, const QString& caFile = {});
// Whether Copy can take the stream's bytes as they come (an MPEG-TS over HTTP or UDP) or must
// take it apart and put it into MPEG-TS (RTP, RTSP, an HLS playlist).
bool CopiesBytesAsTheyCome(const QString& url);

}  // namespace orvexrec
