// veltrano-sim started through the shell for the program tests: its exit status, standard
// output and standard error.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltrano::tools::testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program through the shell with the given argument text. Its standard output is
// read, or, with a redirect ("> /dev/full", ">&-"), sent there; standard error is kept.
inline ProgramResult RunProgram(const std::string& arguments, const std::string& redirect = "") {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() /
        ("veltrano-sim-test-" + std::to_string(::getpid()) + ".err");
    const std::string command = std::string("'") + VELTRANO_SIM_PATH + "' " + arguments + " " +
                                redirect + " 2>'" + errFile.string() + "'";
    ProgramResult result;
    int status = -1;
    if (redirect.empty()) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        char buffer[65536];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, count);
        status = ::pclose(pipe);
    } else {
        status = std::system(command.c_str());
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    std::filesystem::remove(errFile);
    return result;
}

}  // namespace veltrano::tools::testing
