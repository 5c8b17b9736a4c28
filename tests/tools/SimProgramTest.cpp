// veltrano-sim as a program: exit status, standard output and standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunDriver.h"

namespace {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program through the shell with the given argument text.
ProgramResult RunProgram(const std::string& arguments) {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() /
        ("veltrano-sim-test-" + std::to_string(::getpid()) + ".err");
    const std::string command =
        std::string("'") + VELTRANO_SIM_PATH + "' " + arguments + " 2>'" + errFile.string() + "'";
    ProgramResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, count);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

TEST(SimProgram, BadInputExitsWithStatus2AndWritesNothingToStandardOutput) {
    const std::vector<std::string> badCommands{
        "--set Gain=2",
        "--set ContGain=abc",
        "--steps 2000",
        "--time-scale 3",
        "--set ContGain=0",
        "--on Quadratic --set DampFactor=2",
        "--set ContGain=2 --then --set SlaveDT=0.01",
        "--on Sideways",
        "--format yaml",
        "--slave-mode",
        "extra",
    };
    for (const std::string& arguments : badCommands) {
        const ProgramResult result = RunProgram(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        ASSERT_FALSE(result.err.empty()) << arguments;
        EXPECT_EQ(result.err.rfind("veltrano-sim: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;  // one line
    }
}

TEST(SimProgram, AFailingRunPrintsTheRunsNoticeAndExitsWithStatus1) {
    const ProgramResult result =
        RunProgram("--set PlantGain=1e306 --on Integrator --on ManualMode --set ManualOutput=60 "
                   "--time-scale 10");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string(veltrano::kRunFailureNotice) + "\n");
    EXPECT_EQ(result.out, "");
}

TEST(SimProgram, HelpDocumentsTheInterface) {
    const ProgramResult result = RunProgram("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const char* word : {"--set", "--on", "--off", "--slave-mode", "--primary-mode",
                             "--steps", "--time-scale", "--format", "--then", "--reset",
                             "ContGain", "SlaveLoad", "VelocityLimiting", "Exit status"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
}

TEST(SimProgram, DefaultOutputIsTheCsvOfOneRun) {
    const ProgramResult result = RunProgram("");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    std::istringstream lines(result.out);
    std::string line;
    int count = 0;
    std::string third;
    while (std::getline(lines, line)) {
        if (++count == 4) third = line;
    }
    EXPECT_EQ(count, 1002);  // header and cells 0..1000
    EXPECT_EQ(third, "2,0.01,50,50,50,60.05,60.05,0,0,0,0");
}

TEST(SimProgram, JsonOutputListsEveryRun) {
    const ProgramResult result = RunProgram("--steps 250 --then --then --format json");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("{\"runs\":[", 0), 0u);
    std::size_t runs = 0;
    for (std::size_t at = result.out.find("\"CaseIndex\""); at != std::string::npos;
         at = result.out.find("\"CaseIndex\"", at + 1)) {
        ++runs;
    }
    EXPECT_EQ(runs, 3u);
}

}  // namespace
