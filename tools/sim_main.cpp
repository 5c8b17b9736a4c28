// veltrano-sim: the engine without a window. Parses the command, carries out the runs and
// writes their series.
#include <iostream>
#include <string_view>
#include <vector>

#include "RunDriver.h"
#include "SeriesWriters.h"
#include "SimCommand.h"
#include "SimHelp.h"
#include "SimRunner.h"

int main(int argc, char** argv) {
    using namespace veltrano::tools;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedCommand parsed = ParseSimCommand(arguments);
    if (!parsed.Error.empty()) {
        std::cerr << "veltrano-sim: " << parsed.Error << '\n';
        return 2;
    }
    const SimCommand& command = parsed.Command;
    if (command.ShowHelp) {
        std::cout << SimHelpText();
        return 0;
    }

    SimOutcome outcome;
    try {
        outcome = ExecuteRuns(command, command.Format == OutputFormat::Json);
    } catch (const veltrano::RunFailure&) {
        std::cerr << veltrano::kRunFailureNotice << '\n';
        return 1;
    }

    if (command.Format == OutputFormat::Json) {
        WriteJson(std::cout, outcome.Runs);
    } else {
        const auto lastCell = static_cast<int>(outcome.FinalState->Timeline.StepCount);
        WriteCsv(std::cout, outcome.FinalState->History, lastCell);
    }
    return std::cout.flush() ? 0 : 1;
}
