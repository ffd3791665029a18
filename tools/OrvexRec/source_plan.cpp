/*
 * Holds the ffmpeg options that precede the input, with "-y" overwriting existing files.
 */
#include "source_plan.h"

namespace orvexrec {

QStringList FfmpegCommonArguments() {
  return {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
          QStringLiteral("warning"), QStringLiteral("-y")};
}

}  // namespace orvexrec
