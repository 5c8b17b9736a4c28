// The window's side of the print commands: the progress panel, notices and the file dialog.
#pragma once

#include <functional>
#include <utility>

#include <QString>

namespace veltrano::printing {

// The "Printer" panel fraPrinter with its progress box txtProgress.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // Shows the panel and empties the progress box.
    virtual void Begin() = 0;
    // Appends one block to the progress box and repaints it at once.
    virtual void Step() = 0;
    // Hides the panel.
    virtual void End() = 0;
};

// Tells the learner something; the window shows a message box, a test records the text.
class ReportNotices {
public:
    virtual ~ReportNotices() = default;
    virtual void Notice(const QString& text) = 0;
};

// Asks for the path of a file to write; an empty result means the learner cancelled.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    virtual QString ChooseSaveFile(const QString& caption, const QString& suggestedName,
                                   const QString& filter) = 0;
};

// The seams from plain functions, for a window that already has them (an empty one does nothing).
class ProgressFunctions final : public PrintProgress {
public:
    ProgressFunctions(std::function<void()> begin, std::function<void()> step,
                      std::function<void()> end)
        : begin_(std::move(begin)), step_(std::move(step)), end_(std::move(end)) {}
    void Begin() override { if (begin_) begin_(); }
    void Step() override { if (step_) step_(); }
    void End() override { if (end_) end_(); }

private:
    std::function<void()> begin_, step_, end_;
};

class NoticeFunction final : public ReportNotices {
public:
    explicit NoticeFunction(std::function<void(const QString&)> notice) : notice_(std::move(notice)) {}
    void Notice(const QString& text) override { if (notice_) notice_(text); }

private:
    std::function<void(const QString&)> notice_;
};

}  // namespace veltrano::printing
