/*
 * Exercises ParseOptions, which turns the words of a command line into either a set of options or
 * an error text, and SourceLabel, which gives the display text of a source. Accepted command lines
 * form a table whose rows hold the words, the preset names passed as known and the fields expected
 * back, and a parameterised test runs once per row. Refused command lines form a second table
 * inside one plain test and are matched by a fragment of the error.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace orvexrec {
namespace {

QStringList Args(std::initializer_list<const char*> args) {
  QStringList list;
  for (const char* a : args) list.append(QString::fromUtf8(a));
  return list;
}

// Rows fill this struct by position, so a field added in the middle shifts the values behind it in
// each row. An empty optional means the option was absent, which is different from a board of 0.
struct AcceptedCase {
  const char* name;
  QStringList args;
  QStringList presets;
  Source source;
  QString preset;
  std::optional<int> limit;
  QString profile;
  QString output;
  std::optional<int> board;
  QStringList ignored;
};

class OptionsAcceptedTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(OptionsAcceptedTest, Parses) {
  const AcceptedCase& c = GetParam();
  const ParseResult result = ParseOptions(c.args, c.presets);
  // Stops here on a parse error, because the next line dereferences the optional.
  ASSERT_TRUE(result.options) << result.error.toStdString();
  const RecOptions& o = *result.options;
  EXPECT_FALSE(o.stop);
  EXPECT_EQ(o.source, c.source);
  EXPECT_EQ(o.preset, c.preset);
  EXPECT_EQ(o.limitSecs, c.limit);
  EXPECT_EQ(o.profile, c.profile);
  EXPECT_EQ(o.outputPath, c.output);
  EXPECT_EQ(o.board, c.board);
  EXPECT_EQ(o.ignored, c.ignored);
}

// Values with blanks arrive as several words and are joined again with one blank: "-pSport", "1"
// gives "Sport 1". With known presets "News" and "News 1", the words News 1 -x -y z are cut after
// the longer match, and the other three land in ignored. With only "Sport" known, "-x" stays part
// of the name.
const AcceptedCase kAccepted[] = {
    {"PresetAndPathWithBlanks",
     Args({"-pSport", "1", "-limit:3600", "-profile:DVD", "-startr:/rec/051224_201500~Sport",
           "1~Film.mpg"}),
     {},
     Source::kTuner,
     "Sport 1",
     3600,
     "DVD",
     "/rec/051224_201500~Sport 1~Film.mpg",
     {},
     {}},
    {"CompositeOneTouch",
     Args({"-c254", "-startr:/rec/(no_name)~Composite~051224_201500.mpg"}),
     {},
     Source::kComposite,
     "",
     {},
     "",
     "/rec/(no_name)~Composite~051224_201500.mpg",
     {},
     {}},
    {"SVideoWithBoardLast",
     Args({"-c255", "-startr:/rec/a b.mpg", "-board:2"}),
     {},
     Source::kSVideo,
     "",
     {},
     "",
     "/rec/a b.mpg",
     2,
     {}},
    {"ScheduledOrderBoardBeforeFile",
     Args({"-pNews", "-limit:60", "-board:0", "-startr:/rec/x", "~", "y.mpg"}),
     {},
     Source::kTuner,
     "News",
     60,
     "",
     "/rec/x ~ y.mpg",
     0,
     {}},
    {"UserParametersAreIgnored",
     Args({"-pNews", "-limit:5", "-x", "-y", "-startr:/rec/a.mpg"}),
     {},
     Source::kTuner,
     "News",
     5,
     "",
     "/rec/a.mpg",
     {},
     Args({"-x", "-y"})},
    {"UserParametersRightAfterAKnownPreset",
     Args({"-pNews", "1", "-x", "-y", "z", "-startr:/rec/a.mpg"}),
     Args({"News", "News 1"}),
     Source::kTuner,
     "News 1",
     {},
     "",
     "/rec/a.mpg",
     {},
     Args({"-x", "-y", "z"})},
    {"UnknownPresetKeepsEverythingUpToTheNextOption",
     Args({"-pNews", "-x", "-startr:/rec/a.mpg"}),
     Args({"Sport"}),
     Source::kTuner,
     "News -x",
     {},
     "",
     "/rec/a.mpg",
     {},
     {}},
    {"PathWordsStartingWithDash",
     Args({"-c254", "-startr:/rec/My", "-pilot", "-x.mpg"}),
     {},
     Source::kComposite,
     "",
     {},
     "",
     "/rec/My -pilot -x.mpg",
     {},
     {}},
    {"ProfileWithBlankStopsAtUserParameter",
     Args({"-c254", "-profile:My", "Profile", "-q", "-startr:/rec/a.mpg"}),
     {},
     Source::kComposite,
     "",
     {},
     "My Profile",
     "/rec/a.mpg",
     {},
     Args({"-q"})},
    // The tool's file may list an empty preset name ("=5"); it is no preset to cut to.
    {"EmptyKnownPresetIsNoCut",
     Args({"-p", "-x", "-startr:a.mpg"}),
     Args({"", "News"}),
     Source::kTuner,
     " -x",
     {},
     "",
     "a.mpg",
     {},
     {}},
    {"StrayWordAfterFixedOption",
     Args({"-c254", "foo", "-startr:a.mpg"}),
     {},
     Source::kComposite,
     "",
     {},
     "",
     "a.mpg",
     {},
     Args({"foo"})},
};

// GoogleTest builds the test's name from this text, so row names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsAcceptedTest, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsTest, StopNeedsNothingElse) {
  const ParseResult result = ParseOptions(Args({"-stopr"}));
  ASSERT_TRUE(result.options);
  EXPECT_TRUE(result.options->stop);
}

TEST(OptionsTest, RejectsBadOrMissingOptions) {
  struct Case {
    QStringList args;
    const char* errorPart;
  };
  // The limit 99999999999 is a valid number but exceeds a 32-bit int, whose maximum is 2147483647,
  // so it is refused like text or zero.
  const Case cases[] = {
      {{}, "no source"},
      {Args({"-c254"}), "no output"},
      {Args({"-c254", "-startr:"}), "-startr:"},
      {Args({"-p", "-startr:/a.mpg"}), "preset"},
      {Args({"-pNews", "-c254", "-startr:/a.mpg"}), "more than one source"},
      {Args({"-c254", "-limit:abc", "-startr:/a.mpg"}), "bad limit"},
      {Args({"-c254", "-limit:0", "-startr:/a.mpg"}), "bad limit"},
      {Args({"-c254", "-limit:-5", "-startr:/a.mpg"}), "bad limit"},
      {Args({"-c254", "-limit:99999999999", "-startr:/a.mpg"}), "bad limit"},
      {Args({"-c254", "-startr:/a.mpg", "-board:5"}), "bad board"},
      {Args({"-c254", "-startr:/a.mpg", "-board:"}), "bad board"},
      {Args({"-c254", "-profile:", "-startr:/a.mpg"}), "-profile:"},
  };
  for (const Case& c : cases) {
    // All rows run in one test, so the joined words tell which row failed.
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const ParseResult result = ParseOptions(c.args);
    EXPECT_FALSE(result.options);
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.errorPart)))
        << result.error.toStdString();
  }
}

TEST(OptionsTest, SourceLabel) {
  RecOptions o;
  o.source = Source::kTuner;
  // The preset stays set while the source changes below, so the later labels must come from the
  // source alone.
  o.preset = QStringLiteral("Sport 1");
  EXPECT_EQ(SourceLabel(o), QStringLiteral("Sport 1"));
  o.source = Source::kComposite;
  EXPECT_EQ(SourceLabel(o), QStringLiteral("Composite"));
  o.source = Source::kSVideo;
  EXPECT_EQ(SourceLabel(o), QStringLiteral("S-Video"));
}

}  // namespace
}  // namespace orvexrec
