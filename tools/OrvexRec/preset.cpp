/*
 * Turns a preset's text in the INI file into the source to record from. ReadPreset looks the name
 * up and hands the value to ParsePresetValue, which tries the forms in turn: empty, dvb: prefix,
 * stream URL, then frequency. A missing name and an unreadable value end as different failures.
 */
#include "preset.h"

#include <QUrl>

namespace orvexrec {
namespace {

// Below the lowest and above the highest channel any analog TV tuner receives.
constexpr double kMinMhz = 1.0;
constexpr double kMaxMhz = 3000.0;

}  // namespace

bool IsStreamUrl(const QString& value) {
  static const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("udp"), QStringLiteral("rtp"),
                                     QStringLiteral("rtsp")};
  const qsizetype colon = value.indexOf(QStringLiteral("://"));
  if (colon <= 0) return false;
  const QString scheme = value.left(colon).toLower();
  for (const QString& known : kSchemes) {
    if (scheme == known) return value.size() > colon + 3;
  }
  return false;
}

std::optional<PresetSource> ParsePresetValue(const QString& rawValue) {
  const QString value = rawValue.trimmed();
  if (value.isEmpty()) return AnalogChannel{};
  if (value.startsWith(kDvbPrefix, Qt::CaseInsensitive)) {
    const QString name = value.mid(kDvbPrefix.size()).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return DvbChannel{name};
  }
  if (IsStreamUrl(value)) return NetworkChannel{value};
  // A decimal point or, as typed on a German keyboard, a comma.
  QString number = value;
  // "471,25" reads as 471.25, but "1,234.5" turns into "1.234.5" and fails to parse.
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double mhz = number.toDouble(&ok);
  if (!ok || !(mhz >= kMinMhz && mhz <= kMaxMhz)) return std::nullopt;
  return AnalogChannel{mhz};
}

std::variant<PresetSource, Failure> ReadPreset(const IniFile& ini, const QString& preset) {
  const std::optional<QString> value = ini.FindValue(kPresetsSection, preset);
  if (!value) return reasons::NoSuchPreset(preset);
  const std::optional<PresetSource> source = ParsePresetValue(*value);
  if (!source) return reasons::BadPresetValue(preset, *value);
  return *source;
}

}  // namespace orvexrec
