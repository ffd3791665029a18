#pragma once

#include <QString>
#include <array>

namespace orvex {

// The recording tool's preset names, in the order of its INI file. The channel box holds the
// same names; its item count tells how many slots are valid.
struct ChannelCatalogue {
  static constexpr int kSlots = 261;
  std::array<QString, kSlots> ChannelNames;
};

}  // namespace orvex
