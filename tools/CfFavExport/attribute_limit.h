#pragma once

namespace orvex::cffav {

// No XMLTV element carries more than a dozen attributes; a few hundred is already no guide.
inline constexpr int kMaxAttributes = 256;

}  // namespace orvex::cffav
