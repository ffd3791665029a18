/*
 * Checks how the channels of a TV guide are paired with the presets of the recording tool.
 * FoldChannelName reduces a name to a bare key, with or without its closing quality word, and
 * MatchChannels returns the preset found for a channel ID. The tables pin down the order of
 * preference: a TV guide ID first, then an exact fit, then one that ignores HD or SD. Channel and
 * Presets build the input from UTF-8 literals.
 */
#include "channel_match.h"

#include <gtest/gtest.h>

namespace orvex::cffav {
namespace {

TEST(ChannelMatchTest, FoldingKeepsOnlyWhatTellsChannelsApart) {
  const struct {
    const char* name;
    // Drops a closing HD, HD+ or SD, but only as a whole word and only if something is left: SIXX
    // HD becomes sixx, while HD alone stays hd.
    bool dropQuality;
    const char* folded;
  } cases[] = {
      {"Das Erste HD", false, "daserstehd"},
      {"Das Erste HD", true, "daserste"},
      {"das erste", true, "daserste"},
      {"Sat.1", true, "sat1"},
      {"SAT 1 SD", true, "sat1"},
      {"ProSieben  HD+", true, "prosieben"},
      {"Bayerisches Fernsehen Süd", true, "bayerischesfernsehensued"},
      {"BAYERISCHES FERNSEHEN SÜD", true, "bayerischesfernsehensued"},
      {"Bayerisches Fernsehen Sued", true, "bayerischesfernsehensued"},
      // "u" followed by a combining diaeresis, as some grabbers send it.
      {"Su\xCC\x88"
       "d",
       true, "sued"},
      {"Straßen-TV", true, "strassentv"},
      {"Arte Français", true, "artefrancais"},
      {"HD", true, "hd"},  // a name that is only the word stays itself
      {"SIXX HD", true, "sixx"},
      {"Radio Lippe HDL", true, "radiolippehdl"},  // only the whole last word goes
      {" - ", true, ""},
  };
  for (const auto& c : cases) {
    // Both sides are decoded from UTF-8, so the combining diaeresis reaches the function as a
    // character of its own and has to fold like a ready-made ü.
    EXPECT_EQ(FoldChannelName(QString::fromUtf8(c.name), c.dropQuality),
              QString::fromUtf8(c.folded))
        << c.name;
  }
}

GuideChannel Channel(const char* id, std::initializer_list<const char*> names) {
  GuideChannel channel{QString::fromUtf8(id), {}};
  for (const char* name : names) channel.names.append(QString::fromUtf8(name));
  return channel;
}

// The order of the names matters, since the first of several loose fits wins: RTL SD takes RTL HD
// when that stands before RTL. No IDs are set here.
PresetList Presets(std::initializer_list<const char*> names) {
  PresetList presets;
  for (const char* name : names) presets.names.append(QString::fromUtf8(name));
  return presets;
}

TEST(ChannelMatchTest, GuideChannelsFindTheirPresets) {
  const struct {
    const char* what;
    QList<GuideChannel> channels;
    PresetList presets;
    // From channel ID to preset name. A channel without a preset must be absent, not present with
    // an empty name.
    QHash<QString, QString> expected;
  } cases[] = {
      {"umlauts spelt out or not, in any case",
       {Channel("br.de", {"BR Fernsehen Süd"}), Channel("mdr.de", {"MDR Thüringen"})},
       Presets({"BR Fernsehen Sued", "MDR THÜRINGEN HD"}),
       {{"br.de", "BR Fernsehen Sued"}, {"mdr.de", "MDR THÜRINGEN HD"}}},
      {"HD twins: each guide channel takes its own twin where both are presets",
       {Channel("zdf.de", {"ZDF"}), Channel("zdfhd.de", {"ZDF HD"})},
       Presets({"ZDF HD", "ZDF"}),
       {{"zdf.de", "ZDF"}, {"zdfhd.de", "ZDF HD"}}},
      {"two guide channels on one preset",
       {Channel("ard.de", {"Das Erste"}), Channel("ardhd.de", {"Das Erste HD"})},
       Presets({"Das Erste HD", "ZDF"}),
       {{"ard.de", "Das Erste HD"}, {"ardhd.de", "Das Erste HD"}}},
      {"an SD guide channel and two loose fits: the first preset wins",
       {Channel("rtl.de", {"RTL SD"})},
       Presets({"RTL HD", "RTL"}),
       {{"rtl.de", "RTL HD"}}},
      {"a preset no guide channel matches, and a channel without a preset",
       {Channel("kika.de", {"KiKA"}), Channel("news.example", {"News 1"})},
       Presets({"News 1", "Shopping"}),
       {{"news.example", "News 1"}}},
      {"any display name of the channel, the exact fit before the loose one",
       {Channel("one.bbc", {"BBC One Lon", "BBC One HD", "BBC One"})},
       Presets({"BBC One HD", "BBC One"}),
       {{"one.bbc", "BBC One HD"}}},
      {"an empty preset name matches nothing",
       {Channel("x", {"x"}), Channel("dash", {"-"})},
       Presets({"", "--"}),
       {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchChannels(c.channels, c.presets), c.expected) << c.what;
  }
}

TEST(ChannelMatchTest, ATvgIdWinsOverTheName) {
  // The first channel is called ARD alpha, exactly like the second preset, yet its ID has to lead
  // it to Das Erste HD. The ID is stored in lower case and the guide writes DasErste.de, so case
  // must not count, and the result keeps the guide's spelling.
  PresetList presets = Presets({"Das Erste HD", "ARD alpha"});
  presets.presetByTvgId.insert(QStringLiteral("daserste.de"), QStringLiteral("Das Erste HD"));
  const QList<GuideChannel> channels = {Channel("DasErste.de", {"ARD alpha"}),
                                        Channel("alpha.de", {"ARD-alpha"})};
  const QHash<QString, QString> expected = {{"DasErste.de", "Das Erste HD"},
                                            {"alpha.de", "ARD alpha"}};
  EXPECT_EQ(MatchChannels(channels, presets), expected);
}

}  // namespace
}  // namespace orvex::cffav
