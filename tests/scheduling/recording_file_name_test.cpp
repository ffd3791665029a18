/*
 * Checks how a recording's path is put together from folder, stamp, channel and programme, and
 * which texts stand in for the last two.
 */
#include "scheduling/recording_file_name.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// An unknown format leaves just the folder and .mpg. The parts go in unchanged, as the colon and
// slash in the programme name show.
TEST(RecordingFile, OrdersThePartsByTheFileNameFormat) {
  const QString stamp = QStringLiteral("051224_201000");
  const struct {
    int format;
    const char* file;
  } cases[] = {
      {0, "/rec/051224_201000~News~News: Night/Edition.mpg"},
      {1, "/rec/News: Night/Edition~News~051224_201000.mpg"},
      {2, "/rec/News~News: Night/Edition~051224_201000.mpg"},
      {3, "/rec/.mpg"},
      {-1, "/rec/.mpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordingFile(QStringLiteral("/rec/"), c.format, stamp, QStringLiteral("News"),
                            QStringLiteral("News: Night/Edition")),
              QString::fromLatin1(c.file))
        << c.format;
  }
}

// Source 0 takes the channel's name, 1 and 2 have fixed texts, and 3 gives an empty one.
TEST(RecordingFile, NamesTheInputsAndAMissingProgramme) {
  EXPECT_EQ(ChannelText(0, QStringLiteral("Sport 1")), u"Sport 1");
  EXPECT_EQ(ChannelText(1, QStringLiteral("Sport 1")), u"Composite");
  EXPECT_EQ(ChannelText(2, QStringLiteral("Sport 1")), u"S-Video");
  EXPECT_EQ(ChannelText(3, QStringLiteral("Sport 1")), u"");
  EXPECT_EQ(ProgrammeText(QString()), u"(no_name)");
  EXPECT_EQ(ProgrammeText(QStringLiteral("Film")), u"Film");
}

}  // namespace
}  // namespace orvex
