// Entry box events: focus changes between controls, filtered keys, the learner's length limit.
#include "EntryLineEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

#include "KeyCodes.h"

namespace veltrano::shell {
namespace {

// Focus that a window, a notice box or a menu takes away or gives back.
bool WindowFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// Cuts what the learner adds beyond the limit; texts set by the program pass untouched.
class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(const EntryLineEdit& box, int limit) : QValidator(nullptr), box_(box), limit_(limit) {}

    State validate(QString& input, int& cursor) const override {
        const int before = box_.LengthBeforeLearnerEdit();
        if (before < 0 || input.size() <= limit_) return Acceptable;
        const qsizetype allowed = std::max<qsizetype>(limit_, before);
        const qsizetype excess = input.size() - allowed;
        if (excess <= 0) return Acceptable;
        if (cursor < excess) return Invalid;
        input.remove(cursor - excess, excess);  // the end of what was just inserted
        cursor -= static_cast<int>(excess);
        return Acceptable;
    }

private:
    const EntryLineEdit& box_;
    int limit_;
};

}  // namespace

class EntryLineEdit::LearnerEdit {
public:
    explicit LearnerEdit(EntryLineEdit& box) : box_(box), outer_(box.learnerEditing_) {
        if (!outer_) box_.lengthBeforeEdit_ = static_cast<int>(box_.text().size());
        box_.learnerEditing_ = true;
    }
    ~LearnerEdit() { box_.learnerEditing_ = outer_; }
    LearnerEdit(const LearnerEdit&) = delete;
    LearnerEdit& operator=(const LearnerEdit&) = delete;

private:
    EntryLineEdit& box_;
    bool outer_;
};

EntryLineEdit::EntryLineEdit(entry::Box box, int typedLimit, EntryEventHandler& handler, QWidget* parent)
    : QLineEdit(parent), box_(box), typedLimit_(typedLimit), handler_(handler) {
    // Every character reaches the key filter as a key press, none through an input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (typedLimit_ > 0) {
        auto* limit = new TypedLengthLimit(*this, typedLimit_);
        limit->setParent(this);
        setValidator(limit);
    }
}

void EntryLineEdit::SelectLeading(int count) {
    leadingSelection_ = std::max(0, count);
    if (leadingSelection_ > 0)
        setSelection(0, std::min<int>(leadingSelection_, static_cast<int>(text().size())));
}

void EntryLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    reselectOnPress_ = event->reason() == Qt::MouseFocusReason;
    handler_.FocusGained(*this, WindowFocus(event->reason()));
}

void EntryLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    reselectOnPress_ = false;
    handler_.FocusLost(*this, WindowFocus(event->reason()));
}

void EntryLineEdit::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> code = KeyAsciiOf(*event)) {
        if (handler_.KeyPressed(*this, *code)) {
            event->accept();
            return;
        }
    }
    LearnerEdit edit(*this);
    QLineEdit::keyPressEvent(event);
}

void EntryLineEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) clickPending_ = true;
    if (reselectOnPress_) {
        reselectOnPress_ = false;
        if (leadingSelection_ > 0) SelectLeading(leadingSelection_);
    }
}

void EntryLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    {
        LearnerEdit edit(*this);  // a middle click pastes the selection
        QLineEdit::mouseReleaseEvent(event);
    }
    const bool click = clickPending_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) clickPending_ = false;
    if (click) handler_.Clicked(*this);
}

void EntryLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    clickPending_ = false;  // a double click is one click, not two
}

void EntryLineEdit::dropEvent(QDropEvent* event) {
    LearnerEdit edit(*this);
    QLineEdit::dropEvent(event);
}

void EntryLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    LearnerEdit edit(*this);  // the menu's Paste runs while it is open
    QLineEdit::contextMenuEvent(event);
}

}  // namespace veltrano::shell
