#pragma once

#include <QString>

namespace orvex {

// The number at the start of a text, after leading blanks, as the program reads every number
// it stores or shows: "12abc" is 12, "abc" and "" are 0.
double NumberValue(const QString& text);
// NumberValue without its fraction.
int IntegerValue(const QString& text);
// "####0.#0": at least one integer digit, two decimals, a decimal point whatever the locale.
QString FormatTwoDecimals(double value);

}  // namespace orvex
