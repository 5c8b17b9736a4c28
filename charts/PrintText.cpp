// Number and truth value texts of the Print model.
#include "PrintText.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace veltrano::charts {

std::string PrintNumberText(double value, int significantDigits) {
    if (value == 0) value = 0;  // no "-0"
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, significantDigits);
    std::string digits(buffer.data(), result.ptr);
    for (char& c : digits) {
        if (c == 'e') c = 'E';
    }
    if (digits.front() == '-') return digits + " ";
    return " " + digits + " ";
}

std::string PrintItemText(const PrintItem& item) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                return PrintNumberText(v, kDoubleDigits);
            } else if constexpr (std::is_same_v<T, SingleNumber>) {
                return PrintNumberText(static_cast<double>(v.value), kSingleDigits);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else {
                return {};
            }
        },
        item);
}

}  // namespace veltrano::charts
