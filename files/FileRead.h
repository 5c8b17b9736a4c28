// Reading a whole regular file of bounded size without ever blocking: the one way the
// session loader and the help read their files. Each caller words the failures itself.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace veltrano::files {

struct LimitedRead {
    enum class Failure { None, Open, NotRegular, Read, TooLarge };
    Failure Failed = Failure::None;
    int Error = 0;    // errno of an Open or Read failure
    mode_t Mode = 0;  // the open file's type for NotRegular; 0 when it could not be looked at
    std::string Bytes;  // the whole file; for TooLarge, more than the limit of it
    bool Ok() const { return Failed == Failure::None; }
};

enum class Links { Follow, Refuse };

// Opens with O_NONBLOCK, so that a named pipe put in the file's place never holds the open,
// checks that the open descriptor is a regular file and reads it. Reading stops once more
// than maxBytes are read (TooLarge). With Links::Refuse a symbolic link fails the open.
LimitedRead ReadLimited(const std::string& path, std::size_t maxBytes, Links links = Links::Follow);

}  // namespace veltrano::files
