// Loading the report module for --report and handing it the case store.
#include "SimReport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string>

#include "ReportModule.h"

namespace veltrano::tools {

namespace {

// The folder of the running program, with the links to it resolved, so that a program
// started through a link in bin finds the module in its own folder.
std::string ProgramFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return ".";
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

}  // namespace

bool WriteSimReport(const std::string& path, const SimulationState& state, bool cascade,
                    const ReportPages& pages, std::string& error) {
    const std::string module = ProgramFolder() + "/" + kReportModuleFile;
    // The module stays loaded until the program ends: Qt's libraries do not unload cleanly.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = "the report module " + module + " could not be loaded: " + (why ? why : "unknown");
        return false;
    }
    const auto write = reinterpret_cast<VeltranoWriteReport>(::dlsym(handle, kReportFunctionName));
    if (write == nullptr) {
        error = "the report module " + module + " has no " + kReportFunctionName;
        return false;
    }
    std::array<char, 1024> reason{};
    if (write(path.c_str(), &state, cascade ? 1 : 0, pages.Figures ? 1 : 0, pages.SettlingBand,
              sizeof(SimulationState), reason.data(), reason.size()) != 0) {
        return true;
    }
    error = reason.data();
    return false;
}

}  // namespace veltrano::tools
