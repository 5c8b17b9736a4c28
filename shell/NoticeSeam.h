// The one seam through which the window shows its notices: entry and run notices and the
// exercise explanations. Tests put a recorder in its place.
#pragma once

#include <QString>

class QWidget;

namespace veltrano::shell {

inline const QString kNoticeTitle = QStringLiteral("Notice Please");
inline const QString kExerciseTitle = QStringLiteral("Exercise Information");

class NoticeSeam {
public:
    virtual ~NoticeSeam() = default;
    // Shows the text under the title and returns when the learner has closed it.
    virtual void ShowNotice(const QString& title, const QString& text) = 0;
};

// A modal message box with the title, the text, one OK button and no icon.
class ModalNoticeBox final : public NoticeSeam {
public:
    explicit ModalNoticeBox(QWidget* owner) : owner_(owner) {}
    void ShowNotice(const QString& title, const QString& text) override;

private:
    QWidget* owner_;
};

}  // namespace veltrano::shell
