// The viewer's back and forward list of visited topics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace veltrano::help {

class TopicHistory {
public:
    // Visiting a topic drops the forward part; visiting the current topic again changes nothing.
    void Visit(std::int32_t context);
    // Step back or forward; nothing when there is nowhere to go.
    std::optional<std::int32_t> Back();
    std::optional<std::int32_t> Forward();

    bool CanGoBack() const { return index_ > 0; }
    bool CanGoForward() const { return index_ + 1 < visited_.size(); }
    std::optional<std::int32_t> Current() const;
    void Clear();

private:
    std::vector<std::int32_t> visited_;
    std::size_t index_ = 0;  // position of the current topic in visited_
};

}  // namespace veltrano::help
