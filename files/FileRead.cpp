// A bounded read of a regular file with POSIX calls.
#include "FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace veltrano::files {

LimitedRead ReadLimited(const std::string& path, std::size_t maxBytes, Links links) {
    LimitedRead result;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        result.Failed = LimitedRead::Failure::Open;
        result.Error = errno;
        return result;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.Failed = LimitedRead::Failure::NotRegular;
        result.Mode = status.st_mode;
        ::close(fd);
        return result;
    }
    result.Bytes.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), maxBytes) + 1);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.Failed = LimitedRead::Failure::Read;
            result.Error = errno;
            result.Bytes.clear();
            break;
        }
        if (got == 0) break;
        result.Bytes.append(chunk, static_cast<std::size_t>(got));
        if (result.Bytes.size() > maxBytes) {
            result.Failed = LimitedRead::Failure::TooLarge;
            break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace veltrano::files
