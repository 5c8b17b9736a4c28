// Reading a session file with a size limit, and saving one by files::SaveFile.
#include "SessionFiles.h"

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "FileRead.h"
#include "FileSave.h"
#include "SessionCheck.h"
#include "SessionJson.h"

namespace veltrano::session {

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

// The whole file, or the reason it cannot be read; a file past the limit is read only a
// little past it, and ReadSessionText refuses it by its size.
bool ReadSessionBytes(const std::string& path, std::string& bytes, std::string& problem) {
    files::LimitedRead read = files::ReadLimited(path, kMaxFileBytes);
    switch (read.Failed) {
    case files::LimitedRead::Failure::None:
    case files::LimitedRead::Failure::TooLarge: bytes = std::move(read.Bytes); return true;
    case files::LimitedRead::Failure::Open: problem = "it cannot be opened: " + SystemReason(read.Error); break;
    case files::LimitedRead::Failure::NotRegular:
        problem = S_ISDIR(read.Mode) ? "it is a folder" : "it is not a regular file";
        break;
    case files::LimitedRead::Failure::Read: problem = "it cannot be read: " + SystemReason(read.Error); break;
    }
    return false;
}

}  // namespace

std::string RefusalMessage(const std::string& path, const std::string& problem) {
    return path + ": " + problem + ".";
}

LoadedFile LoadSessionFile(const std::string& path) {
    LoadedFile loaded;
    std::string bytes, problem;
    if (!ReadSessionBytes(path, bytes, problem)) {
        loaded.Error = RefusalMessage(path, problem);
        return loaded;
    }
    ReadResult read = ReadSessionText(bytes);
    if (!read.File) {
        loaded.Error = RefusalMessage(path, read.Problem);
        return loaded;
    }
    loaded.File = std::move(read.File);
    return loaded;
}

bool SaveSessionFile(const std::string& path, const SessionFile& file, std::string& error) {
    if (const std::string problem = CheckSession(file); !problem.empty()) {
        error = path + ": not saved, for it could not be opened again: " + problem + ".";
        return false;
    }
    std::string reason;
    if (!files::SaveFile(path, SessionText(file), reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace veltrano::session
