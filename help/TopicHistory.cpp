// The viewer's back and forward list of visited topics.
#include "TopicHistory.h"

namespace veltrano::help {

void TopicHistory::Visit(std::int32_t context) {
    if (Current() == context) return;
    if (!visited_.empty()) visited_.resize(index_ + 1);
    visited_.push_back(context);
    index_ = visited_.size() - 1;
}

std::optional<std::int32_t> TopicHistory::Back() {
    if (!CanGoBack()) return std::nullopt;
    return visited_[--index_];
}

std::optional<std::int32_t> TopicHistory::Forward() {
    if (!CanGoForward()) return std::nullopt;
    return visited_[++index_];
}

std::optional<std::int32_t> TopicHistory::Current() const {
    if (visited_.empty()) return std::nullopt;
    return visited_[index_];
}

void TopicHistory::Clear() {
    visited_.clear();
    index_ = 0;
}

}  // namespace veltrano::help
