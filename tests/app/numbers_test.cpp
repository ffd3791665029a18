/*
 * Pins how numbers are read from the start of a text, with 0 when there is none, and how they are
 * written with two decimals.
 */
#include "app/numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace orvex {
namespace {

TEST(Numbers, TheNumberAtTheStartOfATextOrZero) {
  const struct {
    const char* text;
    int integer;
  } cases[] = {{"3600", 3600}, {"  42", 42}, {"12abc", 12}, {"abc", 0}, {"", 0},
               {"-5", -5},     {"7.9", 7},   {"05", 5},     {"+3", 3}};
  for (const auto& c : cases) EXPECT_EQ(IntegerValue(QLatin1String(c.text)), c.integer) << c.text;
  EXPECT_DOUBLE_EQ(NumberValue(QStringLiteral("1.5 min")), 1.5);
}

TEST(Numbers, TwoDecimalsWithAPointWhateverTheLocale) {
  // German writes a decimal comma, so a formatter that followed the default locale would give
  // "1,50" here.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(FormatTwoDecimals(90 / 60.0), QStringLiteral("1.50"));
  EXPECT_EQ(FormatTwoDecimals(50), QStringLiteral("50.00"));
  EXPECT_EQ(FormatTwoDecimals(0), QStringLiteral("0.00"));
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace orvex
