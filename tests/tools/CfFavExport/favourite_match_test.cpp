/*
 * Checks how a favourite's pattern is compared with a programme title, first one pattern at a time
 * from a table, then a list in which one match is enough. The pattern has to cover the whole
 * title, without regard to case or to blanks at the ends.
 */
#include "favourite_match.h"

#include <gtest/gtest.h>

namespace orvex::cffav {
namespace {

struct MatchCase {
  const char* pattern;
  const char* title;
  bool matches;
};

class FavouriteMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FavouriteMatchTest, MatchesTheWholeTitle) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(FavouriteMatches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.title)), c.matches)
      << '"' << c.pattern << "\" against \"" << c.title << '"';
}

// A star stands for any run of characters, also an empty one, so "Tatort**" matches "Tatort". A
// question mark takes exactly one character: "Mo?ie" fits "Movie" but not "Moie". Case is ignored
// beyond ASCII, while accents count. An empty pattern matches nothing, not even an empty title.
INSTANTIATE_TEST_SUITE_P(
    Cases, FavouriteMatchTest,
    testing::Values(
        MatchCase{"Tatort", "Tatort", true}, MatchCase{"tatort", "TATORT", true},
        MatchCase{"Tatort", "Tatort: Der Fall", false}, MatchCase{"Tatort", "Der Tatort", false},
        MatchCase{"  Tatort ", "Tatort  ", true}, MatchCase{"Tatort*", "Tatort: Der Fall", true},
        MatchCase{"*Fall", "Tatort: Der Fall", true}, MatchCase{"*der*", "Tatort: Der Fall", true},
        MatchCase{"*der*", "Tatort", false},
        MatchCase{"Tom, Jerry*", "Tom, Jerry and Friends", true},
        MatchCase{"The \"Late\" Show", "the \"late\" show", true},
        MatchCase{"straßenfeger*", "STRAßENFEGER: Größte Hits", true},
        MatchCase{"ÆRØ", "ærø", true}, MatchCase{"Café", "Cafe", false},
        MatchCase{"Mo?ie", "Movie", true}, MatchCase{"Mo?ie", "Moie", false},
        MatchCase{"a*b*c", "aXbYbZc", true}, MatchCase{"a*b*c", "aXbYbZ", false},
        MatchCase{"*", "anything", true}, MatchCase{"Tatort**", "Tatort", true},
        MatchCase{"", "", false}, MatchCase{"", "Tatort", false},
        // Brackets and dots are plain letters, not a pattern language.
        MatchCase{"[Live] News.", "[live] news.", true},
        MatchCase{"[Live] News.", "L News!", false}));

TEST(FavouriteMatchAnyTest, AnyPatternOfTheList) {
  const QStringList patterns{QStringLiteral("News"), QStringLiteral("Movie*")};
  EXPECT_TRUE(MatchesAnyFavourite(patterns, u"Movie: The Long Road"));
  EXPECT_TRUE(MatchesAnyFavourite(patterns, u"news"));
  EXPECT_FALSE(MatchesAnyFavourite(patterns, u"Weather"));
  // An empty list matches no title, so a guide without favourites selects nothing.
  EXPECT_FALSE(MatchesAnyFavourite({}, u"News"));
}

}  // namespace
}  // namespace orvex::cffav
