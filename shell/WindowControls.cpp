// Named control operations over Qt widgets; unknown names are reported as warnings of their
// own category and change nothing.
#include "WindowControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QLoggingCategory>
#include <QWidget>

namespace veltrano::shell {

Q_LOGGING_CATEGORY(lcControlNames, kControlNamesCategory)

namespace {

template <class Map>
auto Find(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// A control about to be hidden or disabled that holds the focus, or a panel around it, gives
// the focus to its window first. Qt would pass it on to the next control of the tab order,
// a box the learner never entered, whose leave handling would then run at the learner's
// next click; the window takes no keys. The focus leaves while the handler that hides the
// control runs, so the box's own leave handling does not run.
void TakeFocusOutOf(QWidget* widget) {
    QWidget* focused = widget->window()->focusWidget();
    if (focused != nullptr && focused->hasFocus() && (focused == widget || widget->isAncestorOf(focused)))
        widget->window()->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void WindowControls::Unknown(std::string_view what, std::string_view name) {
    qCWarning(lcControlNames, "frmSimMain: no %.*s named %.*s", static_cast<int>(what.size()),
              what.data(), static_cast<int>(name.size()), name.data());
}

void WindowControls::AddWidget(std::string_view name, QWidget* widget, const layout::TwipsRect& place) {
    widgets_.insert_or_assign(std::string(name), widget);
    SetGeometry(name, place);
}

void WindowControls::AddAction(std::string_view name, QAction* action) {
    actions_.insert_or_assign(std::string(name), action);
}

void WindowControls::AddLine(DiagramLine* line) {
    lines_.insert_or_assign(line->objectName().toStdString(), line);
}

void WindowControls::AddShape(DiagramShape* shape) {
    shapes_.insert_or_assign(shape->objectName().toStdString(), shape);
}

QWidget* WindowControls::Widget(std::string_view name) const { return Find(widgets_, name); }
QAction* WindowControls::Action(std::string_view name) const { return Find(actions_, name); }
DiagramLine* WindowControls::Line(std::string_view name) const { return Find(lines_, name); }
DiagramShape* WindowControls::Shape(std::string_view name) const { return Find(shapes_, name); }

bool WindowControls::Checked(std::string_view item) const {
    if (QAction* action = Action(item)) return action->isChecked();
    Unknown("menu item", item);
    return false;
}

void WindowControls::SetChecked(std::string_view item, bool checked) {
    if (QAction* action = Action(item)) {
        action->setCheckable(true);
        action->setChecked(checked);
    } else {
        Unknown("menu item", item);
    }
}

void WindowControls::SetEnabled(std::string_view name, bool enabled) {
    if (QAction* action = Action(name)) {
        action->setEnabled(enabled);
    } else if (QWidget* widget = Widget(name)) {
        if (!enabled) TakeFocusOutOf(widget);
        widget->setEnabled(enabled);
    } else {
        Unknown("menu item or control", name);
    }
}

bool WindowControls::Visible(std::string_view name) const {
    if (QWidget* widget = Widget(name)) return !widget->isHidden();
    if (DiagramLine* line = Line(name)) return line->IsVisible();
    if (DiagramShape* shape = Shape(name)) return shape->IsVisible();
    if (QAction* action = Action(name)) return action->isVisible();
    Unknown("control", name);
    return false;
}

void WindowControls::SetVisible(std::string_view name, bool visible) {
    if (QWidget* widget = Widget(name)) {
        if (!visible) TakeFocusOutOf(widget);
        widget->setVisible(visible);
    } else if (DiagramLine* line = Line(name)) {
        line->SetVisible(visible);
    } else if (DiagramShape* shape = Shape(name)) {
        shape->SetVisible(visible);
    } else if (QAction* action = Action(name)) {
        action->setVisible(visible);
    } else {
        Unknown("control", name);
    }
}

QString WindowControls::Text(std::string_view name) const {
    QWidget* widget = Widget(name);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (QAction* action = Action(name)) return action->text();
    Unknown("control with a text", name);
    return {};
}

void WindowControls::SetText(std::string_view name, const QString& text) {
    QWidget* widget = Widget(name);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) box->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
    else if (QAction* action = Action(name)) action->setText(text);
    else Unknown("control with a text", name);
}

void WindowControls::SetTextColour(std::string_view name, const QColor& colour) {
    QWidget* widget = Widget(name);
    if (!widget) {
        Unknown("control", name);
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(qobject_cast<QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void WindowControls::SelectOption(std::string_view button) {
    if (auto* option = As<QRadioButton>(button)) option->setChecked(true);
}

bool WindowControls::OptionSelected(std::string_view button) const {
    const auto* option = As<QRadioButton>(button);
    return option && option->isChecked();
}

layout::TwipsRect WindowControls::Geometry(std::string_view name) const {
    if (auto it = places_.find(name); it != places_.end()) return it->second;
    if (DiagramShape* shape = Shape(name)) return shape->Place();
    Unknown("control", name);
    return {};
}

void WindowControls::SetGeometry(std::string_view name, const layout::TwipsRect& place) {
    if (QWidget* widget = Widget(name)) {
        places_.insert_or_assign(std::string(name), place);
        const QRect pixels = converter_.Rect(place);
        if (widget->isWindow()) widget->setFixedSize(pixels.size());
        widget->setGeometry(pixels);
    } else if (DiagramShape* shape = Shape(name)) {
        shape->SetPlace(place);
    } else {
        Unknown("control", name);
    }
}

void WindowControls::Move(std::string_view name, double left, double top) {
    layout::TwipsRect place = Geometry(name);
    place.Left = left;
    place.Top = top;
    SetGeometry(name, place);
}

layout::TwipsLine WindowControls::LineEnds(std::string_view line) const {
    if (DiagramLine* element = Line(line)) return element->Ends();
    Unknown("line", line);
    return {};
}

void WindowControls::SetLineEnds(std::string_view line, const layout::TwipsLine& ends) {
    if (DiagramLine* element = Line(line)) element->SetEnds(ends);
    else Unknown("line", line);
}

void WindowControls::ApplyLayout(const layout::TwipsLayout& layout) {
    for (const auto& [name, place] : layout.Rects) {
        if (Widget(name) || Shape(name)) SetGeometry(name, place);
    }
    for (const auto& [name, ends] : layout.Lines) SetLineEnds(name, ends);
}

}  // namespace veltrano::shell
