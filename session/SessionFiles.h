// Session and exercise files on the disk: read whole or refused with one message that names
// the file and its first problem; saved through files/, never as half a file.
#pragma once

#include <memory>
#include <string>

#include "SessionModel.h"

namespace veltrano::session {

struct LoadedFile {
    std::unique_ptr<SessionFile> File;  // null when refused
    std::string Error;                  // "<path>: <the first problem>."
};

// Reads a regular file of at most kMaxFileBytes and validates it whole. A folder, a device
// or a pipe is refused without waiting on it.
LoadedFile LoadSessionFile(const std::string& path);

// The one message of a refused file.
std::string RefusalMessage(const std::string& path, const std::string& problem);

// Validates the file first, so that nothing is written that could not be read back, then
// saves it (a temporary file renamed over the old one). On failure error says why, naming
// the file.
bool SaveSessionFile(const std::string& path, const SessionFile& file, std::string& error);

}  // namespace veltrano::session
