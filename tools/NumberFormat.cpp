// Numbers as veltrano-sim reads and writes them.
#include "NumberFormat.h"

#include <charconv>
#include <cmath>

#include "FiguresCsv.h"

namespace veltrano::tools {

void AppendJsonNumber(std::string& out, double value) {
    if (std::isfinite(value)) {
        analysis::AppendShortestNumber(out, value);
    } else {
        out += "null";
    }
}

std::string FormatNumber(double value) {
    std::string text;
    analysis::AppendShortestNumber(text, value);
    return text;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace veltrano::tools
