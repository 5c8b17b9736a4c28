// The kinds of target a save can meet, made inside a test's own folder (files, links, device
// nodes, pipes with and without a reader, a socket, a folder), and what each must look like
// after the save: the table that every test of a command that writes a file goes through.
#pragma once

#include <atomic>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace veltrano::testing {

enum class TargetSetup {
    NewFile, ExistingFile, LinkToFile, NullDevice, FullDevice, BlockDevice, Folder,
    PipeWithReader, PipeWithoutReader, Socket, MissingFolder,
};

struct TargetCase {
    const char* Name;
    TargetSetup Setup;
    bool Saved;          // the save reports success
    const char* Reason;  // a part of the reason a refused or failed save gives; null when saved
};

inline void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.Name; }

// Every kind of target and what a save into it must do.
const std::vector<TargetCase>& SaveTargetCases();

// A folder of the test's own under the temporary folder, removed with all it holds.
class TestFolder {
public:
    explicit TestFolder(std::string_view name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Takes everything written into a named pipe, from a thread, for as long as it lives.
class PipeReader {
public:
    explicit PipeReader(const std::string& path);
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    bool Open() const { return fd_ >= 0; }
    // Stops reading and returns what came.
    std::string Finish();

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::string bytes_;
    std::thread thread_;
};

// One target of the table made in folder; looks at it again after the save.
class PreparedTarget {
public:
    static constexpr std::string_view kOldContent = "the old file, which must survive a failed save\n";

    PreparedTarget(const TargetCase& target, const TestFolder& folder);
    PreparedTarget(const PreparedTarget&) = delete;
    PreparedTarget& operator=(const PreparedTarget&) = delete;

    // Not empty when this machine or user cannot make the target (mknod needs root).
    const std::string& SkipReason() const { return skip_; }
    const std::string& Path() const { return path_; }
    // Everything that is not as the case expects after a save that reported `saved` with
    // `message` (the notice or standard error; it must hold the case's reason when the save
    // failed) and that should have written bytes starting with contentStart; empty when all
    // is right.
    std::string Problems(bool saved, std::string_view message, std::string_view contentStart);
    // A file of this name that a successful save also writes into the folder, beside the
    // target (the CSV export's figures file).
    void ExpectBeside(std::string name) { beside_.insert(std::move(name)); }

private:
    const TargetCase& case_;
    const TestFolder& folder_;
    std::string path_;
    std::string skip_;
    char kindBefore_ = '?';
    std::set<std::string> entriesBefore_;
    std::set<std::string> beside_;
    std::unique_ptr<PipeReader> reader_;
};

// 'f' a regular file, 'd' a folder, 'l' a link, 'c', 'b', 'p', 's' as ls shows them, '?' nothing.
char NodeKind(const std::string& path);
std::string FileText(const std::string& path);
std::set<std::string> FolderEntries(const std::string& path);

}  // namespace veltrano::testing
