// Number tests and number writing shared by every entry rule.
#pragma once

#include <string>
#include <string_view>

namespace veltrano::entry {

// The numeric test: an optionally signed decimal with blanks around it.
//   [blanks] [+ or -] digits with at most one point, at least one digit [blanks]
// Blanks are spaces and tabs. Exponents ("1e3"), thousands separators ("1,000"), a comma
// as decimal point, currency signs, "inf"/"nan" spellings and any non-ASCII byte make a
// text no number. A text whose value a double cannot hold exactly enough to divide by -
// beyond about 1.8e308 in size, or not 0 but below about 2.2e-308 - is no number either,
// so no rule ever computes with an infinite value or takes the reciprocal of a
// subnormal one.
bool IsNumber(std::string_view text);
// The value of a text that passed IsNumber ("-0" gives 0); 0 for any other text.
double NumberValue(std::string_view text);
// At most 15 significant digits, no trailing zeros or point, a 0 before the point: 0.5, 1000.
// Always plain decimal digits, never an exponent, so every text written passes IsNumber.
// A value that is not finite is written as "0"; the rules never pass one.
std::string FormatNumber(double value);
// 100 / v rounded half up to two decimals, written by FormatNumber. Where 10000 / v exceeds
// the double range the rounding is moot and 100 / v is written as it is (held to +-1e308);
// 0 and values that are not numbers give "0".
std::string FormatHundredOver(double value);
// 1 / v rounded half up to four decimals, written by FormatNumber; beyond the double range
// as FormatHundredOver.
std::string FormatReciprocal(double value);
// floor(100 (L1 + L2) / (2 sqrt(L1 L2))) / 100. Not a number (NaN) when the formula has no
// finite value: a lag of 0, lags of opposite signs, or lags that are not finite.
double LagDampingFactor(double lag1, double lag2);

}  // namespace veltrano::entry
