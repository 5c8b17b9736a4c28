// Sessions in the batch runner: the window without a window lent to the session library as
// its host, so that --session installs a file as the window's Open does and --save-session
// writes what the window's Save would.
#pragma once

#include <memory>
#include <optional>

#include "SessionInstall.h"
#include "WindowlessForm.h"

namespace veltrano::tools {

class WindowlessSession final : public session::SessionHost {
public:
    // A built-in exercise typed into the exercise box ends the exercise file, as in the window.
    explicit WindowlessSession(headless::WindowlessForm& form) : form_(form) {
        form_.OnBuiltInExercise([this] { exercise_.reset(); });
    }
    ~WindowlessSession() override { form_.OnBuiltInExercise(nullptr); }
    WindowlessSession(const WindowlessSession&) = delete;
    WindowlessSession& operator=(const WindowlessSession&) = delete;

    // Installs a file that has passed its checks.
    void Install(const session::SessionFile& file) { session::InstallFile(file, *this); }
    // The window as its Save takes it: the full check first (with its notices), then every
    // box, mark, the engine's state and the cases, and the exercise now installed.
    std::unique_ptr<session::SessionFile> Capture();

    // session::SessionHost
    modes::OperatingModes& Modes() override { return form_.Modes(); }
    SimulationState& State() override { return form_.State(); }
    // No chart is drawn; the background is kept for the next save, and the frame drawing's
    // CaseIndex 0 is the window's.
    void RedrawFrames(bool backgroundYellow) override;
    void TraceStoredCases() override {}
    void SetExercise(const std::optional<session::ExerciseInfo>& exercise) override;

private:
    headless::WindowlessForm& form_;
    bool backgroundYellow_ = true;
    std::optional<session::ExerciseInfo> exercise_;
};

}  // namespace veltrano::tools
