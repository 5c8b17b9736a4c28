// Making the targets of the save table and checking them afterwards.
#include "SaveTargets.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace veltrano::testing {

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string MakeNode(const std::string& path, mode_t kind, dev_t device) {
    if (::mknod(path.c_str(), kind | 0666, device) == 0) return {};
    return "cannot make a device node here (" + SystemReason(errno) + "); mknod needs root";
}

std::string MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "the socket's path is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return "no socket: " + SystemReason(errno);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);  // the socket's name stays in the folder
    return bound == 0 ? std::string() : "cannot bind a socket: " + SystemReason(error);
}

void WriteText(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

const std::vector<TargetCase>& SaveTargetCases() {
    static const std::vector<TargetCase> cases{
        {"NewFile", TargetSetup::NewFile, true, nullptr},
        {"ExistingFile", TargetSetup::ExistingFile, true, nullptr},
        {"LinkToAFile", TargetSetup::LinkToFile, true, nullptr},
        {"NullDevice", TargetSetup::NullDevice, true, nullptr},
        {"DevFull", TargetSetup::FullDevice, false, "No space left on device"},
        {"BlockDevice", TargetSetup::BlockDevice, false, "block device"},
        {"Folder", TargetSetup::Folder, false, "it is a folder"},
        {"PipeWithAReader", TargetSetup::PipeWithReader, true, nullptr},
        {"PipeWithoutAReader", TargetSetup::PipeWithoutReader, false, "no program is reading from"},
        {"Socket", TargetSetup::Socket, false, "socket"},
        {"MissingFolder", TargetSetup::MissingFolder, false, "does not exist"},
    };
    return cases;
}

TestFolder::TestFolder(std::string_view name) {
    static int made = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("veltrano-" + std::string(name) + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(++made)))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    // A test may have write-protected it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

PipeReader::PipeReader(const std::string& path) {
    // Open before any writer comes, without waiting for one: a writer then finds a reader.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    thread_ = std::thread([this] {
        char buffer[65536];
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            ::poll(&ready, 1, 20);
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            if (count > 0) bytes_.append(buffer, static_cast<std::size_t>(count));
            else std::this_thread::sleep_for(std::chrono::milliseconds(5));  // no writer now
        }
    });
}

PipeReader::~PipeReader() { Finish(); }

std::string PipeReader::Finish() {
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
    if (fd_ >= 0) {
        char buffer[65536];
        ssize_t count;
        while ((count = ::read(fd_, buffer, sizeof buffer)) > 0)
            bytes_.append(buffer, static_cast<std::size_t>(count));
        ::close(fd_);
        fd_ = -1;
    }
    return bytes_;
}

char NodeKind(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return '?';
    if (S_ISREG(status.st_mode)) return 'f';
    if (S_ISDIR(status.st_mode)) return 'd';
    if (S_ISLNK(status.st_mode)) return 'l';
    if (S_ISCHR(status.st_mode)) return 'c';
    if (S_ISBLK(status.st_mode)) return 'b';
    if (S_ISFIFO(status.st_mode)) return 'p';
    if (S_ISSOCK(status.st_mode)) return 's';
    return '?';
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> FolderEntries(const std::string& path) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        names.insert(entry.path().filename().string());
    return names;
}

PreparedTarget::PreparedTarget(const TargetCase& target, const TestFolder& folder)
    : case_(target), folder_(folder) {
    switch (target.Setup) {
    case TargetSetup::NewFile: path_ = folder / "new file.out"; break;
    case TargetSetup::ExistingFile:
        path_ = folder / "old.out";
        WriteText(path_, kOldContent);
        ::chmod(path_.c_str(), 0640);
        break;
    case TargetSetup::LinkToFile:
        WriteText(folder / "linked.out", kOldContent);
        path_ = folder / "link.out";
        if (::symlink("linked.out", path_.c_str()) != 0) skip_ = "no symbolic link: " + SystemReason(errno);
        break;
    case TargetSetup::NullDevice:
        path_ = folder / "null.out";
        skip_ = MakeNode(path_, S_IFCHR, ::makedev(1, 3));
        break;
    case TargetSetup::FullDevice:
        // A node of the device that fails every write; where no node can be made, the system's.
        path_ = folder / "full.out";
        if (!MakeNode(path_, S_IFCHR, ::makedev(1, 7)).empty()) path_ = "/dev/full";
        if (NodeKind(path_) != 'c') skip_ = "this system has no /dev/full";
        break;
    case TargetSetup::BlockDevice:
        // A loop device number that nothing is attached to: even a faulty write finds no disk.
        path_ = folder / "disk.out";
        skip_ = MakeNode(path_, S_IFBLK, ::makedev(7, 250));
        break;
    case TargetSetup::Folder:
        path_ = folder / "folder.out";
        std::filesystem::create_directory(path_);
        break;
    case TargetSetup::PipeWithReader:
    case TargetSetup::PipeWithoutReader:
        path_ = folder / "pipe.out";
        if (::mkfifo(path_.c_str(), 0666) != 0) {
            skip_ = "no named pipe: " + SystemReason(errno);
        } else if (target.Setup == TargetSetup::PipeWithReader) {
            reader_ = std::make_unique<PipeReader>(path_);
            if (!reader_->Open()) skip_ = "the pipe cannot be read";
        }
        break;
    case TargetSetup::Socket:
        path_ = folder / "socket.out";
        skip_ = MakeSocket(path_);
        break;
    case TargetSetup::MissingFolder: path_ = folder / "no such folder/file.out"; break;
    }
    kindBefore_ = NodeKind(path_);
    entriesBefore_ = FolderEntries(folder.Path());
}

std::string PreparedTarget::Problems(bool saved, std::string_view message, std::string_view contentStart) {
    std::ostringstream problems;
    const auto starts = [&contentStart](const std::string& text) {
        return text.compare(0, contentStart.size(), contentStart) == 0;
    };
    if (saved != case_.Saved)
        problems << (saved ? "reported as saved" : "reported as failed") << " (message: " << message << ")\n";
    if (!saved && case_.Reason && message.find(case_.Reason) == std::string_view::npos)
        problems << "the message does not say \"" << case_.Reason << "\": " << message << "\n";

    // Never replaced: the same kind of node as before (a new name became a file).
    const char expectedKind = case_.Setup == TargetSetup::NewFile ? (case_.Saved ? 'f' : '?') : kindBefore_;
    if (NodeKind(path_) != expectedKind)
        problems << "the target is '" << NodeKind(path_) << "', not '" << expectedKind << "'\n";

    const std::string written = case_.Setup == TargetSetup::LinkToFile ? folder_ / "linked.out" : path_;
    switch (case_.Setup) {
    case TargetSetup::NewFile:
    case TargetSetup::ExistingFile:
    case TargetSetup::LinkToFile: {
        const std::string text = FileText(written);
        if (saved && !starts(text)) problems << "the file does not hold what was saved\n";
        if (!saved && case_.Setup != TargetSetup::NewFile && text != kOldContent)
            problems << "the old file was changed by a failed save\n";
        struct stat status {};
        if (saved && case_.Setup == TargetSetup::ExistingFile &&
            (::stat(written.c_str(), &status) != 0 || (status.st_mode & 07777) != 0640))
            problems << "the replaced file lost its permissions\n";
        break;
    }
    case TargetSetup::PipeWithReader:
        if (reader_ && !starts(reader_->Finish())) problems << "the pipe's reader did not get the bytes\n";
        break;
    default: break;
    }

    // Nothing else is left in the folder: no temporary file, no stray copy.
    std::set<std::string> expected = entriesBefore_;
    if (case_.Setup == TargetSetup::NewFile && saved) expected.insert("new file.out");
    if (saved) expected.insert(beside_.begin(), beside_.end());
    if (FolderEntries(folder_.Path()) != expected) {
        problems << "the folder holds:";
        for (const std::string& name : FolderEntries(folder_.Path())) problems << " \"" << name << "\"";
        problems << "\n";
    }
    return problems.str();
}

}  // namespace veltrano::testing
