#pragma once

#include <cstdint>

namespace orvex {

// The recording tool's INI file holds its presets, profiles and imported channels. The program,
// the guide tool and the recording tool (which writes it on an import) keep to this one size, so
// that no file one of them writes is one another cannot read.
inline constexpr std::int64_t kRecToolIniMaxBytes = 16 * 1024 * 1024;

}  // namespace orvex
