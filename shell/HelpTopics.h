// The Help and Exercises menu items and the help topics they open, through a launcher seam.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QString>

namespace veltrano::shell {

struct HelpMenuTopic {
    std::string_view menuItem;  // the item's object name
    std::int32_t context;       // the help file's key of its topic
};

// Every item of the Help and Exercises menus with its context number, in menu order.
std::span<const HelpMenuTopic> HelpMenuTopics();
std::optional<std::int32_t> HelpContextOf(std::string_view menuItem);

// Veltrano.hlp in the program's folder, formed anew at every call.
QString ApplicationHelpFile();

// Asks a help viewer to show one topic of a help file; returns at once.
class HelpLauncher {
public:
    virtual ~HelpLauncher() = default;
    virtual void Show(const QString& helpFile, std::int32_t context) = 0;
};

// Starts veltrano-help from the program's folder as a process of its own, which outlives
// the program; a viewer already running takes the request and shows the topic itself.
class ViewerProcessLauncher final : public HelpLauncher {
public:
    ViewerProcessLauncher();
    explicit ViewerProcessLauncher(QString viewerProgram);
    void Show(const QString& helpFile, std::int32_t context) override;
    const QString& ViewerProgram() const { return viewerProgram_; }

private:
    QString viewerProgram_;
};

// Keeps the requests, for tests.
class RecordingHelpLauncher final : public HelpLauncher {
public:
    struct Request {
        QString helpFile;
        std::int32_t context;
        friend bool operator==(const Request&, const Request&) = default;
    };
    void Show(const QString& helpFile, std::int32_t context) override {
        requests.push_back({helpFile, context});
    }
    std::vector<Request> requests;
};

// Shows the topic of this context number of the application's help file. The viewer
// reports a missing file or an unknown number itself; the program goes on either way.
void OpenHelpTopic(HelpLauncher& launcher, std::int32_t context);

}  // namespace veltrano::shell
