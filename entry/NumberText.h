// Number tests and number writing shared by every entry rule.
#pragma once

#include <string>
#include <string_view>

namespace veltrano::entry {

// The numeric test: an optionally signed decimal with blanks around it.
bool IsNumber(std::string_view text);
// The value of a text that passed IsNumber.
double NumberValue(std::string_view text);
// At most 15 significant digits, no trailing zeros or point, a 0 before the point: 0.5, 1000.
std::string FormatNumber(double value);
// 100 / v rounded half up to two decimals, written by FormatNumber.
std::string FormatHundredOver(double value);
// 1 / v rounded half up to four decimals, written by FormatNumber.
std::string FormatReciprocal(double value);
// floor(100 (L1 + L2) / (2 sqrt(L1 L2))) / 100.
double LagDampingFactor(double lag1, double lag2);

}  // namespace veltrano::entry
