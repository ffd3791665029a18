/*
 * Pins two ways of reading numbers: a lenient one that takes the number at the start of a text,
 * and a strict one that accepts plain digits or nothing. Also covers writing two decimals.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace orvex {
namespace {

TEST(Numbers, TheNumberAtTheStartOfATextOrZero) {
  // Leading blanks and a sign are accepted, and reading stops at the first character that does not
  // fit: "12abc" gives 12 and "7.9" is cut to 7, not rounded to 8.
  const struct {
    const char* text;
    int integer;
  } cases[] = {{"3600", 3600}, {"  42", 42}, {"12abc", 12}, {"abc", 0}, {"", 0},
               {"-5", -5},     {"7.9", 7},   {"05", 5},     {"+3", 3}};
  for (const auto& c : cases) EXPECT_EQ(IntegerValue(QLatin1String(c.text)), c.integer) << c.text;
  EXPECT_DOUBLE_EQ(NumberValue(QStringLiteral("1.5 min")), 1.5);
}

TEST(Numbers, DigitsAloneOrNothing) {
  // Unlike above, a blank or sign anywhere rejects the text, and so does 99999999999, which is too
  // large for an int.
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"2005", 2005},
               {"05", 5},
               {"0", 0},
               {"", std::nullopt},
               {" 5", std::nullopt},
               {"5 ", std::nullopt},
               {"-5", std::nullopt},
               {"+5", std::nullopt},
               {"1x", std::nullopt},
               {"1.5", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DigitsValue(QLatin1String(c.text)), c.value) << c.text;
  EXPECT_TRUE(AllDigits(u"0123456789"));
  // An empty text has no character that is not a digit, so it passes here although DigitsValue
  // rejects it.
  EXPECT_TRUE(AllDigits(u""));
  EXPECT_FALSE(AllDigits(u"12_34"));
  // Digits of other scripts are not the digits of a stamp or a date field.
  EXPECT_FALSE(AllDigits(u"\u0661\u0662"));
}

TEST(Numbers, TwoDecimalsWithAPointWhateverTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(FormatTwoDecimals(90 / 60.0), QStringLiteral("1.50"));
  EXPECT_EQ(FormatTwoDecimals(50), QStringLiteral("50.00"));
  EXPECT_EQ(FormatTwoDecimals(0), QStringLiteral("0.00"));
  // The default locale belongs to the whole process, so it is set back for the tests that follow.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace orvex
