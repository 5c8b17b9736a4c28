// The numeric test and the number writing of the entry boxes.
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace veltrano::entry {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The value of a text that has the form of a number and lies in the range a double holds;
// nothing otherwise. The form is checked in full before anything is converted.
std::optional<double> ParseNumber(std::string_view text) {
    std::string_view body = TrimBlanks(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    int digits = 0;
    int points = 0;
    for (char c : body) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;

    // from_chars is independent of the process locale, which a toolkit may have set to one
    // with a decimal comma.
    double magnitude = 0;
    const char* end = body.data() + body.size();
    const auto [stop, error] =
        std::from_chars(body.data(), end, magnitude, std::chars_format::fixed);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if (!std::isfinite(magnitude)) return std::nullopt;
    if (magnitude != 0 && magnitude < std::numeric_limits<double>::min()) return std::nullopt;
    // Adding 0 turns -0 into 0, so no field ever holds a negative zero.
    return (negative ? -magnitude : magnitude) + 0.0;
}

// A quotient that overflowed is held at the largest round magnitude that still reads back
// as a number.
double HoldInRange(double value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::copysign(1e308, value);
    return value;
}

// numerator / v rounded half up to 'decimals' decimals (10^decimals = scale).
std::string FormatRoundedQuotient(double numerator, double value, double scale) {
    if (!std::isfinite(value) || value == 0) return "0";
    const double scaled = numerator * scale / value;
    if (std::isfinite(scaled)) return FormatNumber(std::floor(scaled + 0.5) / scale);
    return FormatNumber(HoldInRange(numerator / value));
}

}  // namespace

bool IsNumber(std::string_view text) { return ParseNumber(text).has_value(); }

double NumberValue(std::string_view text) { return ParseNumber(text).value_or(0.0); }

std::string FormatNumber(double value) {
    if (!std::isfinite(value) || value == 0) return "0";

    // 15 significant digits as d.dddddddddddddde[+-]x, then laid out without the exponent.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    const char* exponentStart =
        exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentStart, exponentText.data() + exponentText.size(), exponent);

    std::string out;
    if (mantissa.front() == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string significant;
    for (char c : mantissa) {
        if (c != '.') significant.push_back(c);
    }
    while (significant.size() > 1 && significant.back() == '0') significant.pop_back();

    const int count = static_cast<int>(significant.size());
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += significant;
    } else if (count <= exponent + 1) {
        out += significant;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out.append(significant, 0, static_cast<std::size_t>(exponent + 1));
        out.push_back('.');
        out.append(significant, static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

std::string FormatHundredOver(double value) { return FormatRoundedQuotient(100, value, 100); }

std::string FormatReciprocal(double value) { return FormatRoundedQuotient(1, value, 10000); }

double LagDampingFactor(double lag1, double lag2) {
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(lag1) || !std::isfinite(lag2)) return kNoValue;
    if (lag1 == 0 || lag2 == 0 || (lag1 < 0) != (lag2 < 0)) return kNoValue;

    double ratio = 0;
    const double product = lag1 * lag2;
    const double sum = lag1 + lag2;
    if (std::isnormal(product) && std::isfinite(product) && std::isfinite(sum)) {
        // The formula as it stands: for equal lags sqrt(L * L) is exactly L, so (L, L)
        // gives exactly 1.
        ratio = sum / (2 * std::sqrt(product));
    } else {
        // The product or the sum left the double range: the same ratio from the square
        // roots of the lags, 0.5 (sqrt(L1 / L2) + sqrt(L2 / L1)), with their sign.
        const double root1 = std::sqrt(std::fabs(lag1));
        const double root2 = std::sqrt(std::fabs(lag2));
        ratio = std::copysign(0.5 * (root1 / root2 + root2 / root1), lag1);
    }
    const double factor = std::floor(100 * ratio) / 100;
    return std::isfinite(factor) ? factor : kNoValue;
}

}  // namespace veltrano::entry
