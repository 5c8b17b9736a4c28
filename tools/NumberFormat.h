// Numbers as veltrano-sim reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano::tools {

// The shortest text that reads back to the same double ("0.01", "60.05", "1e+300").
std::string FormatNumber(double value);
// Appends FormatNumber(value), or null for a value that is not finite: JSON has no infinities
// or NaN.
void AppendJsonNumber(std::string& out, double value);

// A finite decimal number, optionally signed and with an exponent, taking the whole text;
// nothing otherwise ("", "1.2.3", "inf", "nan", "5x").
std::optional<double> ParseNumber(std::string_view text);

}  // namespace veltrano::tools
