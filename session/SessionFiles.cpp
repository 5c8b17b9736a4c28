// Reading a session file with a size limit, and saving one by files::SaveFile.
#include "SessionFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "FileSave.h"
#include "SessionCheck.h"
#include "SessionJson.h"

namespace veltrano::session {

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

// The whole file, or the reason it cannot be read; at most one byte past the limit is read.
bool ReadLimited(const std::string& path, std::string& bytes, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = "it cannot be opened: " + SystemReason(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = "it cannot be read: " + SystemReason(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxFileBytes) break;  // ReadSessionText refuses it by its size
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string RefusalMessage(const std::string& path, const std::string& problem) {
    return path + ": " + problem + ".";
}

LoadedFile LoadSessionFile(const std::string& path) {
    LoadedFile loaded;
    std::string bytes, problem;
    if (!ReadLimited(path, bytes, problem)) {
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
