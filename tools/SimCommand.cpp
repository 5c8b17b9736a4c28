// The command line of veltrano-sim.
#include "SimCommand.h"

#include <array>
#include <optional>
#include <utility>

#include "NumberFormat.h"
#include "ParameterNames.h"
#include "SimDefaults.h"

namespace veltrano::tools {

namespace {

constexpr std::array<double, 5> kStepCounts{250, 500, 1000, 3000, 6000};
constexpr std::array<float, 6> kTimeScales{0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 10.0f};

struct PendingSet {
    const ParameterField* Field;
    double Value;
};

// Builds the runs one block of settings at a time. Switches act at once, as the menus do;
// --set values are applied when the block ends, so that they win over what a switch
// presets (the quadratic's damping values).
class CommandBuilder {
public:
    CommandBuilder() {
        current_.Parameters = StartingParameters();
    }

    bool Apply(std::span<const std::string_view> arguments) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string_view option = arguments[i];
            if (option == "--then") {
                if (!EndRun()) return false;
                continue;
            }
            if (option == "--reset") {
                current_.ResetFirst = true;
                continue;
            }
            if (!IsValueOption(option)) {
                return Fail("unknown argument '" + std::string(option) +
                            "'; valid options: --set, --on, --off, --slave-mode, "
                            "--primary-mode, --steps, --time-scale, --format, --then, "
                            "--reset, --help");
            }
            if (i + 1 >= arguments.size()) {
                return Fail(std::string(option) + " needs a value (see --help)");
            }
            if (!ApplyValueOption(option, arguments[++i])) return false;
        }
        return EndRun();
    }

    ParsedCommand Result() && {
        ParsedCommand parsed;
        parsed.Error = std::move(error_);
        parsed.Command = std::move(command_);
        return parsed;
    }

private:
    static bool IsValueOption(std::string_view option) {
        for (std::string_view known : {"--set", "--on", "--off", "--slave-mode", "--primary-mode",
                                       "--steps", "--time-scale", "--format"}) {
            if (option == known) return true;
        }
        return false;
    }

    bool ApplyValueOption(std::string_view option, std::string_view value) {
        if (option == "--set") return ApplySet(value);
        if (option == "--on") return ApplySwitch(value, true);
        if (option == "--off") return ApplySwitch(value, false);
        if (option == "--slave-mode") return ApplySlaveMode(value);
        if (option == "--primary-mode") return ApplyPrimaryMode(value);
        if (option == "--steps") return ApplySteps(value);
        if (option == "--time-scale") return ApplyTimeScale(value);
        return ApplyFormat(value);
    }

    bool ApplySet(std::string_view assignment) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos) {
            return Fail("--set needs NAME=VALUE, not '" + std::string(assignment) + "'");
        }
        const std::string_view name = assignment.substr(0, equals);
        const std::string_view text = assignment.substr(equals + 1);
        const ParameterField* field = FindParameterField(name);
        if (field == nullptr) {
            return Fail("unknown parameter '" + std::string(name) +
                        "'; valid names: " + ParameterNameList());
        }
        const std::optional<double> value = ParseNumber(text);
        if (!value) {
            return Fail(std::string(name) + ": '" + std::string(text) + "' is not a number");
        }
        if (!InRange(*field, *value)) {
            return Fail(std::string(name) + " " + FormatNumber(*value) +
                        " is outside its range: " + RangeText(*field));
        }
        pendingSets_.push_back({field, *value});
        return true;
    }

    bool ApplySwitch(std::string_view name, bool on) {
        const OptionFlag* flag = FindOptionFlag(name);
        if (flag == nullptr) {
            return Fail("unknown option flag '" + std::string(name) +
                        "'; valid names: " + OptionFlagList());
        }
        bool& state = current_.Options.*flag->Member;
        if (state == on) return true;  // already as wanted: no menu click
        state = on;
        if (flag->Member == &RunOptions::DeadBand) current_.DeadBandSwitches.push_back(on);
        if (flag->Member == &RunOptions::Cascade) current_.ResetFirst = true;
        if (flag->Member == &RunOptions::Quadratic && on) {
            current_.Parameters.DampPeriod = kQuadraticDampPeriod;
            current_.Parameters.DampFactor = kQuadraticDampFactor;
        }
        return true;
    }

    bool ApplySlaveMode(std::string_view mode) {
        if (mode == "Man") current_.Options.SlaveMode = SlaveMode::Man;
        else if (mode == "Auto") current_.Options.SlaveMode = SlaveMode::Auto;
        else if (mode == "Cascade") current_.Options.SlaveMode = SlaveMode::Cascade;
        else return Fail("--slave-mode '" + std::string(mode) + "': use Man, Auto or Cascade");
        return true;
    }

    bool ApplyPrimaryMode(std::string_view mode) {
        if (mode == "Cas") current_.Options.PrimaryMode = PrimaryMode::Cas;
        else if (mode == "SL") current_.Options.PrimaryMode = PrimaryMode::SL;
        else return Fail("--primary-mode '" + std::string(mode) + "': use Cas or SL");
        return true;
    }

    bool ApplySteps(std::string_view text) {
        const std::optional<double> value = ParseNumber(text);
        for (double steps : kStepCounts) {
            if (value && *value == steps) {
                current_.StepCount = steps;
                return true;
            }
        }
        return Fail("--steps '" + std::string(text) +
                    "': the step count must be one of 250, 500, 1000, 3000, 6000");
    }

    bool ApplyTimeScale(std::string_view text) {
        const std::optional<double> value = ParseNumber(text);
        for (float scale : kTimeScales) {
            if (value && *value == scale) {
                current_.TimeScale = scale;
                return true;
            }
        }
        return Fail("--time-scale '" + std::string(text) +
                    "': the time scale must be one of 0.25, 0.5, 1, 2, 4, 10");
    }

    bool ApplyFormat(std::string_view format) {
        if (format == "csv") command_.Format = OutputFormat::Csv;
        else if (format == "json") command_.Format = OutputFormat::Json;
        else return Fail("--format '" + std::string(format) + "': use csv or json");
        return true;
    }

    // Closes the settings of one run and starts the next from the same settings.
    bool EndRun() {
        for (const PendingSet& set : pendingSets_) current_.Parameters.*set.Field->Member = set.Value;
        pendingSets_.clear();
        const double dampFactor = current_.Parameters.DampFactor;
        if (current_.Options.Quadratic && !(dampFactor >= 0 && dampFactor <= 1)) {
            return Fail("DampFactor " + FormatNumber(dampFactor) + " in run " +
                        std::to_string(command_.Runs.size() + 1) +
                        " is outside its range with Quadratic on: 0..1");
        }
        command_.Runs.push_back(current_);
        current_.ResetFirst = false;
        current_.DeadBandSwitches.clear();
        return true;
    }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    SimCommand command_;
    RunSettings current_;
    std::vector<PendingSet> pendingSets_;
    std::string error_;
};

}  // namespace

ParsedCommand ParseSimCommand(std::span<const std::string_view> arguments) {
    for (std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            ParsedCommand help;
            help.Command.ShowHelp = true;
            return help;
        }
    }
    CommandBuilder builder;
    builder.Apply(arguments);
    return std::move(builder).Result();
}

}  // namespace veltrano::tools
