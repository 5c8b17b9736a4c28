// The text of veltrano-sim --help.
#pragma once

#include <string>

namespace veltrano::tools {

std::string SimHelpText();

}  // namespace veltrano::tools
