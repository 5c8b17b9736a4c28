// The command line of veltrano-sim.
#include "SimCommand.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Echo.h"
#include "NumberFormat.h"
#include "ParameterNames.h"
#include "ResolutionItems.h"
#include "TuningRules.h"

namespace veltrano::tools {

namespace {

// Every option, in the order the refusal of an unknown one lists them. --check and --help
// are read before the runs are (ParseSimCommand), the others by CommandBuilder.
struct OptionName {
    std::string_view Name;
    bool TakesValue;
};

constexpr OptionName kOptions[] = {
    {"--set", true},         {"--box", true},          {"--exercise", true},
    {"--on", true},          {"--off", true},          {"--slave-mode", true},
    {"--primary-mode", true}, {"--steps", true},       {"--time-scale", true},
    {"--format", true},      {"--figures", false},     {"--settling-band", true},
    {"--report", true},      {"--report-figures", false}, {"--then", false},
    {"--reset", false},      {"--fit", false},         {"--tune", true},
    {"--model", true},       {"--session", true},      {"--save-session", true},
    {"--check", false},      {"--help", false}};

std::string ValidOptions() {
    std::string list;
    for (const OptionName& option : kOptions) {
        if (!list.empty()) list += ", ";
        list += option.Name;
    }
    return list;
}

SimStep MakeStep(StepKind kind, std::string argument) {
    SimStep step;
    step.Kind = kind;
    step.Argument = std::move(argument);
    return step;
}

// Builds the runs one block of steps at a time; --then ends a block.
class CommandBuilder {
public:
    bool Apply(std::span<const std::string_view> arguments) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string_view option = arguments[i];
            if (option == "--then") {
                EndRun();
                continue;
            }
            if (option == "--reset") {
                current_.Steps.push_back(MakeStep(StepKind::Reset, "--reset"));
                continue;
            }
            if (option == "--fit") {
                command_.Fit = true;
                continue;
            }
            if (option == "--figures") {
                figures_ = true;
                continue;
            }
            if (option == "--report-figures") {
                command_.ReportFigures = true;
                continue;
            }
            if (!IsValueOption(option)) {
                return Fail("unknown argument " + Quoted(option) + "; valid options: " + ValidOptions());
            }
            if (i + 1 >= arguments.size()) {
                return Fail(std::string(option) + " needs a value (see --help)");
            }
            if (!ApplyValueOption(option, arguments[++i])) return false;
        }
        EndRun();
        return CheckLanguage() && CheckOutputs();
    }

    ParsedCommand Result() && {
        ParsedCommand parsed;
        parsed.Error = std::move(error_);
        parsed.Command = std::move(command_);
        return parsed;
    }

private:
    static bool IsValueOption(std::string_view option) {
        for (const OptionName& known : kOptions) {
            if (known.TakesValue && option == known.Name) return true;
        }
        return false;
    }

    bool ApplyValueOption(std::string_view option, std::string_view value) {
        if (option == "--set") return ApplySet(value);
        if (option == "--box") return ApplyBox(value);
        if (option == "--exercise") return AddBox(entry::Box::txtExercise, value, "--exercise " + Quoted(value));
        if (option == "--on") return ApplySwitch(value, true);
        if (option == "--off") return ApplySwitch(value, false);
        if (option == "--slave-mode") return ApplySlaveMode(value);
        if (option == "--primary-mode") return ApplyPrimaryMode(value);
        if (option == "--steps") return ApplySteps(value);
        if (option == "--time-scale") return ApplyTimeScale(value);
        if (option == "--report") return ApplyReport(value);
        if (option == "--tune") return ApplyTune(value);
        if (option == "--model") return ApplyModel(value);
        if (option == "--settling-band") return ApplySettlingBand(value);
        if (option == "--session") return ApplySession(value);
        if (option == "--save-session") return ApplySaveSession(value);
        formatGiven_ = true;
        return ApplyFormat(value);
    }

    bool ApplySet(std::string_view assignment) {
        sawSet_ = true;
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos) {
            return Fail("--set needs NAME=VALUE, not " + Quoted(assignment));
        }
        const std::string_view name = assignment.substr(0, equals);
        const std::string_view text = assignment.substr(equals + 1);
        const entry::ParameterRange* field = entry::FindParameter(name);
        if (field == nullptr) {
            return Fail("unknown parameter " + Quoted(name) + "; valid names: " + ParameterNameList());
        }
        const std::optional<double> value = ParseNumber(text);
        if (!value) return Fail(std::string(name) + ": " + Quoted(text) + " is not a number");
        // DampFactor's range holds only while its box is read, with the quadratic on; the
        // end of the run's steps checks it then.
        if (field->Field != &LoopParameters::DampFactor && !entry::InRange(*field, *value)) {
            return Fail(std::string(name) + " " + FormatNumber(*value) +
                        " is outside its range: " + RangeText(*field));
        }
        SimStep step = MakeStep(StepKind::Set, "--set " + Quoted(assignment));
        step.Field = field;
        step.Value = *value;
        current_.Steps.push_back(std::move(step));
        return true;
    }

    bool ApplyBox(std::string_view assignment) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos) {
            return Fail("--box needs NAME=TEXT, not " + Quoted(assignment));
        }
        const std::string_view name = assignment.substr(0, equals);
        const std::optional<entry::Box> box = entry::BoxNamed(name);
        if (!box) return Fail("unknown box " + Quoted(name) + "; valid names: " + BoxNameList());
        return AddBox(*box, assignment.substr(equals + 1), "--box " + Quoted(assignment));
    }

    bool AddBox(entry::Box box, std::string_view text, std::string argument) {
        sawBox_ = true;
        SimStep step = MakeStep(StepKind::Box, std::move(argument));
        step.Box = box;
        step.Text = std::string(text);
        current_.Steps.push_back(std::move(step));
        return true;
    }

    bool ApplySwitch(std::string_view name, bool on) {
        const modes::OptionSwitch* option = modes::FindOptionSwitch(name);
        if (option == nullptr) {
            return Fail("unknown option flag " + Quoted(name) + "; valid names: " + OptionFlagList());
        }
        SimStep step = MakeStep(StepKind::Switch, std::string(on ? "--on " : "--off ") + std::string(name));
        step.Option = option;
        step.On = on;
        current_.Steps.push_back(std::move(step));
        return true;
    }

    bool ApplySlaveMode(std::string_view mode) {
        for (const modes::SlaveModeButton& button : modes::SlaveModeButtons()) {
            if (button.Name != mode) continue;
            SimStep step = MakeStep(StepKind::SlaveMode, "--slave-mode " + std::string(mode));
            step.Element = button.Button;
            current_.Steps.push_back(std::move(step));
            return true;
        }
        return Fail("--slave-mode " + Quoted(mode) + ": use Man, Auto or Cascade");
    }

    bool ApplyPrimaryMode(std::string_view mode) {
        for (const modes::PrimaryModeButton& button : modes::PrimaryModeButtons()) {
            if (button.Name != mode) continue;
            SimStep step = MakeStep(StepKind::PrimaryMode, "--primary-mode " + std::string(mode));
            step.Element = button.Button;
            current_.Steps.push_back(std::move(step));
            return true;
        }
        return Fail("--primary-mode " + Quoted(mode) + ": use Cas or SL");
    }

    void AddMenuItem(std::string argument, std::string_view item) {
        SimStep step = MakeStep(StepKind::MenuItem, std::move(argument));
        step.Element = item;
        current_.Steps.push_back(std::move(step));
    }

    bool ApplySteps(std::string_view text) {
        const std::optional<double> value = ParseNumber(text);
        for (const modes::StepCountItem& item : modes::StepCountItems()) {
            if (!value || *value != item.Steps) continue;
            AddMenuItem("--steps " + std::string(text), item.Item);
            return true;
        }
        return Fail("--steps " + Quoted(text) + ": the step count must be one of " +
                    StepCountList(", "));
    }

    bool ApplyTimeScale(std::string_view text) {
        const std::optional<double> value = ParseNumber(text);
        for (const modes::TimeScaleItem& item : modes::TimeScaleItems()) {
            if (!value || *value != item.Scale) continue;
            AddMenuItem("--time-scale " + std::string(text), item.Item);
            return true;
        }
        return Fail("--time-scale " + Quoted(text) + ": the time scale must be one of " +
                    TimeScaleList(", "));
    }

    bool ApplyFormat(std::string_view format) {
        if (format == "csv") command_.Format = OutputFormat::Csv;
        else if (format == "json") command_.Format = OutputFormat::Json;
        else return Fail("--format " + Quoted(format) + ": use csv or json");
        return true;
    }

    // The bands the Case Figures window offers, given in percent.
    bool ApplySettlingBand(std::string_view text) {
        const std::optional<double> percent = ParseNumber(text);
        for (double band : analysis::kSettlingBands) {
            if (percent && std::fabs(*percent - band * 100) < 1e-9) {
                command_.SettlingBand = band;
                return true;
            }
        }
        return Fail("--settling-band " + Quoted(text) + ": the band is 1, 2 or 5 (percent of the step)");
    }

    bool ApplyReport(std::string_view path) {
        if (path.empty()) return Fail("--report needs the name of the PDF file to write");
        command_.ReportPath = std::string(path);
        return true;
    }

    bool ApplySession(std::string_view path) {
        if (path.empty()) return Fail("--session needs the name of the session or exercise file to open");
        SimStep step = MakeStep(StepKind::OpenFile, "--session " + Quoted(path));
        step.Text = std::string(path);
        current_.Steps.push_back(std::move(step));
        return true;
    }

    bool ApplySaveSession(std::string_view path) {
        if (path.empty()) return Fail("--save-session needs the name of the session file to write");
        command_.SaveSessionPath = std::string(path);
        return true;
    }

    bool ApplyTune(std::string_view name) {
        if (name == "all") {
            command_.TuneAll = true;
        } else if (analysis::FindTuningRule(name) != nullptr) {
            command_.TuneRules.emplace_back(name);
        } else {
            return Fail("--tune " + Quoted(name) + ": use all or a rule that --help lists");
        }
        return true;
    }

    bool ApplyModel(std::string_view text) {
        std::array<double, 3> model{};
        for (std::size_t i = 0; i < model.size(); ++i) {
            const std::size_t comma = text.find(',');
            const std::optional<double> value = ParseNumber(text.substr(0, comma));
            if (!value || (i < 2) != (comma != std::string_view::npos)) {
                return Fail("--model needs K,TAU,THETA: three numbers, as 2,3,0.8");
            }
            model[i] = *value;
            text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        }
        command_.Model = model;
        return true;
    }

    // The analysis outputs take the place of the series: one of them, without --format.
    bool CheckOutputs() {
        const bool tune = command_.TuneAll || !command_.TuneRules.empty();
        if (command_.Fit && tune) return Fail("--fit and --tune each print their own JSON: give one");
        if ((command_.Fit || tune) && formatGiven_) {
            return Fail("--format chooses the series output; --fit and --tune print JSON of their own");
        }
        if (figures_) {
            if (formatGiven_) {
                return Fail("--format chooses the series output; --figures prints the figures alone, as CSV");
            }
            if (command_.Fit || tune) return Fail("--figures, --fit and --tune each print their own output: give one");
            command_.Format = OutputFormat::Figures;
        }
        if (command_.ReportFigures && command_.ReportPath.empty()) {
            return Fail("--report-figures adds the figures page to the report: give --report FILE too");
        }
        if (command_.Model && !tune) return Fail("--model gives the model that --tune reads");
        return true;
    }

    void EndRun() {
        command_.Runs.push_back(std::move(current_));
        current_ = SimRun{};
    }

    // --box and --exercise speak the window's language, --set the fields'; never both.
    bool CheckLanguage() {
        if (sawBox_ && sawSet_) {
            return Fail("--set cannot be used with --box or --exercise: type the value into "
                        "its box with --box NAME=TEXT instead");
        }
        command_.Speaking = sawBox_ ? Language::Window : Language::Fields;
        return true;
    }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    SimCommand command_;
    SimRun current_;
    bool sawSet_ = false;
    bool sawBox_ = false;
    std::string error_;
    bool formatGiven_ = false;
    bool figures_ = false;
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
    // --check reads two files and runs nothing, so it takes no other argument.
    if (std::find(arguments.begin(), arguments.end(), "--check") != arguments.end()) {
        ParsedCommand check;
        if (arguments.size() != 3 || arguments[0] != "--check") {
            check.Error = "--check takes an exercise file and a session file, and no other argument";
        } else {
            check.Command.Check = SimCommand::AnswerCheck{std::string(arguments[1]), std::string(arguments[2])};
        }
        return check;
    }
    CommandBuilder builder;
    builder.Apply(arguments);
    return std::move(builder).Result();
}

}  // namespace veltrano::tools
