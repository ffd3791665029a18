#pragma once

#include <cstdint>

#include "core/fixed_text.h"
#include "rules/recording/preset_name.h"

namespace orvex {

// One task as a window hands it to the job maker. Texts are fixed-width: cut to the width,
// filled with blanks; the job maker trims them.
struct JobRequest {
  FixedText<30> ProfileName;  // as the profile box shows it, "(default)" for none
  std::int32_t ProfileIndex = 0;
  std::int32_t SourceIndex = 0;  // 0 tuner, 1 Composite, 2 S-Video
  // The recording tool's preset name, wide enough for the names an import makes; a longer one
  // is refused, as a cut name would record another channel.
  FixedText<kPresetNameWidth> Channel;
  std::int32_t ChannelIndex = -1;
  FixedText<50> ProgName;
  FixedText<4> ProgYear;
  FixedText<2> ProgMonth;
  FixedText<2> ProgDay;
  FixedText<2> ProgHour;  // 24-hour clock
  FixedText<2> ProgMinute;
  FixedText<6> ProgSecs;   // programme length in seconds
  FixedText<6> LimitSecs;  // recording length: ProgSecs, plus the extra minutes when asked for
};

}  // namespace orvex
