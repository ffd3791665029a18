#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace orvex {

// The number at the start of a text, after leading blanks, as the program reads every number
// it stores or shows: "12abc" is 12, "abc" and "" are 0.
double NumberValue(const QString& text);
// NumberValue without its fraction.
int IntegerValue(const QString& text);
// Whether every character is one of the digits 0-9; true for an empty text.
bool AllDigits(QStringView text);
// The value of a text made of the digits 0-9 alone, or nothing: an empty text, a blank, a sign
// or any other character, or more than an int holds.
std::optional<int> DigitsValue(const QString& text);
// "####0.#0": at least one integer digit, two decimals, a decimal point whatever the locale.
QString FormatTwoDecimals(double value);

}  // namespace orvex
