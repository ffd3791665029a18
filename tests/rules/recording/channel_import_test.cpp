/*
 * Tests the import of channel lists through the recording tool: telling the kind of list from its
 * source and content, building the command line for that kind, and turning the tool's exit code
 * and output into lines to show.
 */
#include "rules/recording/channel_import.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// An .m3u source stays a playlist even when its content opens with a bracketed header or is empty.
// For other names the content decides, after a byte order mark, blank lines and comments.
TEST(ChannelImportTest, TellsAPlaylistFromADvbChannelsFile) {
  const struct {
    const char* source;
    QByteArray content;
    ChannelListKind kind;
  } cases[] = {
      {"http://tuner.local/lineup.m3u", "[Das Erste]\n", ChannelListKind::kPlaylist},
      {"/home/u/lineup.m3u", "#EXTM3U\n#EXTINF:-1,News\nhttp://x/1\n", ChannelListKind::kPlaylist},
      {"/home/u/list.txt", "\xEF\xBB\xBF\r\n#EXTINF:-1,News\r\nhttp://x/1\r\n",
       ChannelListKind::kPlaylist},
      {"/home/u/dvb_channel.conf", "# dvbv5-scan\n\n[Das Erste HD]\n\tSERVICE_ID = 11100\n",
       ChannelListKind::kDvbChannels},
      {"/home/u/dvb_channel.conf", "  [ZDF]\r\n", ChannelListKind::kDvbChannels},
      {"/home/u/streams", "http://x/1\n", ChannelListKind::kPlaylist},
      {"/home/u/missing.m3u", "", ChannelListKind::kPlaylist},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChannelListKindOf(QString::fromUtf8(c.source), c.content), c.kind) << c.source;
}

TEST(ChannelImportTest, TheToolsCommandLineQuotesTheSource) {
  // Quotes inside the source are escaped with a backslash, so they do not end the argument early.
  EXPECT_EQ(ImportCommandLine("/opt/Orvex Start/OrvexRec", "http://t/lineup.m3u?a=1&b=\"2\"",
                              ChannelListKind::kPlaylist, false),
            R"("/opt/Orvex Start/OrvexRec" --import-m3u "http://t/lineup.m3u?a=1&b=\"2\"")");
  // The last argument adds --replace, and the tool's path is quoted even without a blank in it.
  EXPECT_EQ(ImportCommandLine("/opt/tv/OrvexRec", "/home/u/my channels.conf",
                              ChannelListKind::kDvbChannels, true),
            R"("/opt/tv/OrvexRec" --import-dvb "/home/u/my channels.conf" --replace)");
}

TEST(ChannelImportTest, ShowsTheSummaryOrTheToolsReason) {
  // On success the tool's own lines are shown, without the blank one at the end.
  EXPECT_EQ(ImportResultLines(0,
                              "3 channels read: 3 added, 0 updated, 0 removed (/x/Orvex.ini)\n"
                              "note: [PRESETS] now holds 300 presets\n\n"),
            (QStringList{"3 channels read: 3 added, 0 updated, 0 removed (/x/Orvex.ini)",
                         "note: [PRESETS] now holds 300 presets"}));
  // The leading "OrvexRec: " is cut off, as the line already says what failed.
  EXPECT_EQ(ImportResultLines(9, "OrvexRec: http://t/lineup.m3u answered 404 Not Found\n"),
            QStringList{"The import failed (exit code 9): http://t/lineup.m3u answered 404 Not "
                        "Found"});
  // Without output the colon goes too.
  EXPECT_EQ(ImportResultLines(139, ""), QStringList{"The import failed (exit code 139)"});
}

}  // namespace
}  // namespace orvex
