// An entry form over plain texts, for running the entry rules away from any window: every
// box starts at its start-up text, notices are collected, and installing an exercise or
// switching the secondary to Auto does nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "EntryForm.h"

namespace veltrano::entry {

class TextForm final : public EntryForm {
public:
    TextForm(bool quadratic, bool cascade);

    std::string Text(Box box) const override { return texts_.at(box); }
    void SetText(Box box, const std::string& text) override { texts_[box] = text; }
    void ErrorMsg(const std::string& text) override { notices_.push_back(text); }
    void SetExercise(int) override {}
    void SelectSlaveAuto() override {}
    bool QuadraticMode() const override { return quadratic_; }
    bool CascadeMode() const override { return cascade_; }

    // The notices shown so far, in order.
    const std::vector<std::string>& Notices() const { return notices_; }

private:
    bool quadratic_;
    bool cascade_;
    std::map<Box, std::string> texts_;
    std::vector<std::string> notices_;
};

}  // namespace veltrano::entry
