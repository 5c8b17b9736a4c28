// The names veltrano-sim accepts.
#include "ParameterNames.h"

#include "NumberFormat.h"

namespace veltrano::tools {

namespace {

template <typename Table>
std::string JoinNames(const Table& table) {
    std::string names;
    for (const auto& entry : table) {
        if (!names.empty()) names += ", ";
        names += entry.Name;
    }
    return names;
}

}  // namespace

const ParameterField* FindParameterField(std::string_view name) {
    for (const ParameterField& field : kParameterFields) {
        if (field.Name == name) return &field;
    }
    return nullptr;
}

const OptionFlag* FindOptionFlag(std::string_view name) {
    for (const OptionFlag& flag : kOptionFlags) {
        if (flag.Name == name) return &flag;
    }
    return nullptr;
}

std::string ParameterNameList() { return JoinNames(kParameterFields); }
std::string OptionFlagList() { return JoinNames(kOptionFlags); }

std::string RangeText(const ParameterField& field) {
    const bool hasMin = field.Min != -kUnbounded;
    const bool hasMax = field.Max != kUnbounded;
    if (hasMin && hasMax) return FormatNumber(field.Min) + ".." + FormatNumber(field.Max);
    if (hasMin) return field.Min == 0 ? "not negative" : "at least " + FormatNumber(field.Min);
    if (hasMax) return "at most " + FormatNumber(field.Max);
    return "";
}

bool InRange(const ParameterField& field, double value) {
    return value >= field.Min && value <= field.Max;
}

}  // namespace veltrano::tools
