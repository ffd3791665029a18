/*
 * Checks how the text of a preset becomes a tuning source and how a preset is looked up by its
 * name. ParsePresetValue turns one value into an analog frequency, a DVB channel name or a network
 * URL, or into nothing when the text fits none of these. ReadPreset finds the value in a parsed
 * ini and gives back either such a source or a Failure, whose exit code tells a missing preset
 * from an unreadable one.
 */
#include "preset.h"

#include <gtest/gtest.h>

namespace orvexrec {
namespace {

TEST(PresetValueTest, SaysWhereTheChannelComesFrom) {
  struct Case {
    const char* value;
    std::optional<PresetSource> expected;
  };
  // Blanks at the ends are dropped and a decimal comma counts as a point, so " 55,25 " gives
  // 55.25. An empty value is still an analog source, at 0 MHz, while "dvb:" with no name is
  // refused. Prefixes match in either case, but a URL keeps its own spelling.
  const Case cases[] = {
      {"471.25", AnalogChannel{471.25}},
      {" 55,25 ", AnalogChannel{55.25}},
      {"", AnalogChannel{0}},
      {"dvb:Das Erste HD", DvbChannel{QStringLiteral("Das Erste HD")}},
      {"DVB: ZDF ", DvbChannel{QStringLiteral("ZDF")}},
      {"dvb:", std::nullopt},
      {"http://tuner.local:5004/auto/v5.1",
       NetworkChannel{QStringLiteral("http://tuner.local:5004/auto/v5.1")}},
      {"HTTPS://iptv.example/live/1.ts?token=a=b",
       NetworkChannel{QStringLiteral("HTTPS://iptv.example/live/1.ts?token=a=b")}},
      {"udp://@239.0.0.1:1234", NetworkChannel{QStringLiteral("udp://@239.0.0.1:1234")}},
      {"rtp://239.0.0.2:5000", NetworkChannel{QStringLiteral("rtp://239.0.0.2:5000")}},
      {"rtsp://cam/stream", NetworkChannel{QStringLiteral("rtsp://cam/stream")}},
      {"ftp://x/y", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"http://", std::nullopt},
      {"Kanal 5", std::nullopt},
      {"-3", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<PresetSource> source = ParsePresetValue(QString::fromUtf8(c.value));
    ASSERT_EQ(source.has_value(), c.expected.has_value());
    if (!source) continue;
    // Equal indexes mean that both variants hold the same type, so std::get on the expected value
    // below cannot throw.
    ASSERT_EQ(source->index(), c.expected->index());
    if (const auto* analog = std::get_if<AnalogChannel>(&*source)) {
      EXPECT_DOUBLE_EQ(analog->mhz, std::get<AnalogChannel>(*c.expected).mhz);
    } else if (const auto* dvb = std::get_if<DvbChannel>(&*source)) {
      EXPECT_EQ(dvb->name, std::get<DvbChannel>(*c.expected).name);
    } else {
      EXPECT_EQ(std::get<NetworkChannel>(*source).url, std::get<NetworkChannel>(*c.expected).url);
    }
  }
}

TEST(PresetValueTest, ReadsThePresetOfTheName) {
  const IniFile ini = IniFile::Parse(QStringLiteral(
      "[PRESETS]\nNews 1=471.25\nDas Erste=dvb:Das Erste HD\nOdd=Kanal 5\n[DVD]\nWidth=720\n"));
  EXPECT_EQ(std::get<AnalogChannel>(std::get<PresetSource>(ReadPreset(ini, "News 1"))).mhz, 471.25);
  EXPECT_EQ(std::get<DvbChannel>(std::get<PresetSource>(ReadPreset(ini, "Das Erste"))).name,
            QStringLiteral("Das Erste HD"));
  // Two blanks are another name, which the file does not hold.
  for (const char* missing : {"Other", "News  1"}) {
    const Failure gone = std::get<Failure>(ReadPreset(ini, missing));
    EXPECT_EQ(gone.exitCode, kExitChannel);
    EXPECT_EQ(gone.reason, QStringLiteral("no preset \"%1\" in Orvex.ini").arg(missing));
  }
  // The preset exists but its value cannot be parsed, so the exit code is the usage one, and the
  // reason quotes the value.
  const Failure odd = std::get<Failure>(ReadPreset(ini, "Odd"));
  EXPECT_EQ(odd.exitCode, kExitUsage);
  EXPECT_TRUE(odd.reason.contains(QStringLiteral("\"Kanal 5\""))) << odd.reason.toStdString();
}

}  // namespace
}  // namespace orvexrec
