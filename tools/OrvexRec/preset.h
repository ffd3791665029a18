#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "failures.h"
#include "ini_file.h"

namespace orvexrec {

// Where a preset's channel comes from, read from its value in [PRESETS].
struct AnalogChannel {
  double mhz = 0;  // 0: no frequency given
};
struct DvbChannel {
  QString name;  // the section name in the DVBv5 channels file
};
struct NetworkChannel {
  QString url;
};
using PresetSource = std::variant<AnalogChannel, DvbChannel, NetworkChannel>;

inline const QString kPresetsSection = QStringLiteral("PRESETS");
inline const QString kDvbPrefix = QStringLiteral("dvb:");

// "471.25" (MHz), "dvb:NAME", or an http, https, udp, rtp or rtsp URL; an empty value is an
// analog channel without frequency. Anything else is refused.
std::optional<PresetSource> ParsePresetValue(const QString& value);

// Whether the value names a network stream by its scheme.
bool IsStreamUrl(const QString& value);

// The source of a preset; a name that [PRESETS] does not hold is a failure, whatever the
// device: a task made before the channel list changed must not record something else.
std::variant<PresetSource, Failure> ReadPreset(const IniFile& ini, const QString& preset);

}  // namespace orvexrec
