// Widgets from the window tables: frames, entry boxes, labels, option buttons, buttons and
// charts with their fonts, colours, alignment and design visibility; then the menu bar.
#include "WindowBuilder.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "ChartView.h"
#include "DiagramContainers.h"
#include "DiagramTable.h"
#include "EntryBox.h"
#include "QtColour.h"
#include "QtText.h"
#include "WindowFonts.h"

namespace veltrano::shell {
namespace {

bool Has(const layout::ControlRow& row, unsigned flag) { return (row.flags & flag) != 0; }

QFont FontOf(const layout::ControlRow& row) {
    if (Has(row, layout::kTimesNewRoman)) return TimesFont();
    if (Has(row, layout::kArialLarge)) return ArialLargeFont();
    if (Has(row, layout::kArial)) return ArialFont();
    return WindowFont();
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Background and text colours the design names; the rest follow the container.
void ApplyColours(QWidget& widget, const layout::ControlRow& row, QPalette::ColorRole background,
                  QPalette::ColorRole text) {
    if (const std::optional<Rgb> colour = layout::BackColourOf(row))
        SetColour(widget, background, painter::ToQColor(*colour));
    if (Has(row, layout::kBackSystemWindow))
        SetColour(widget, background, widget.palette().color(QPalette::Base));
    if (const std::optional<Rgb> colour = layout::TextColourOf(row))
        SetColour(widget, text, painter::ToQColor(*colour));
}

QWidget* MakeTextBox(const layout::ControlRow& row, QWidget* parent, EntryEventHandler& entryEvents) {
    QLineEdit* box = nullptr;
    if (const std::optional<entry::Box> entryBox = entry::BoxNamed(row.name)) {
        box = new EntryLineEdit(*entryBox, entry::Facts(*entryBox).maxLength, entryEvents, parent);
    } else {
        box = new QLineEdit(parent);
        box->setFocusPolicy(Qt::NoFocus);
    }
    box->setText(Qs(row.caption));
    box->setTextMargins(0, 0, 0, 0);
    if (Has(row, layout::kAlignRight)) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (Has(row, layout::kAlignCentre)) box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (Has(row, layout::kReadOnly)) box->setReadOnly(true);  // would also switch input methods back on
    box->setFrame(!Has(row, layout::kBorderless));
    ApplyColours(*box, row, QPalette::Base, QPalette::Text);
    return box;
}

QWidget* MakeLabel(const layout::ControlRow& row, QWidget* parent) {
    auto* label = new QLabel(Qs(row.caption), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((Has(row, layout::kAlignCentre) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // A label of fixed size breaks its caption at the blanks when one line is too narrow
    // for it, as a narrow "Dead Time" at 1024 x 768 must; the word wrap flag tells a label
    // that sizes to its text to grow downward instead of across.
    label->setWordWrap(Has(row, layout::kWordWrap) || !Has(row, layout::kSizesToText));
    label->setAutoFillBackground(layout::BackColourOf(row).has_value());
    ApplyColours(*label, row, QPalette::Window, QPalette::WindowText);
    return label;
}

QWidget* MakeControl(const layout::ControlRow& row, QWidget* parent, const TwipsConverter& converter,
                     EntryEventHandler& entryEvents) {
    switch (row.kind) {
    case layout::ControlKind::Frame: {
        auto* frame = new PanelFrame(Qs(row.caption), converter, parent);
        ApplyColours(*frame, row, QPalette::Window, QPalette::WindowText);
        return frame;
    }
    case layout::ControlKind::TextBox:
        return MakeTextBox(row, parent, entryEvents);
    case layout::ControlKind::Label:
        return MakeLabel(row, parent);
    case layout::ControlKind::OptionButton: {
        auto* option = new QRadioButton(Qs(row.caption), parent);
        option->setChecked(Has(row, layout::kSelected));
        return option;
    }
    case layout::ControlKind::CommandButton: {
        auto* button = new QPushButton(Qs(row.caption), parent);
        button->setAutoDefault(false);
        return button;
    }
    case layout::ControlKind::Chart:
        return new ChartView(parent);
    }
    return nullptr;
}

QWidget* ContainerOf(std::string_view container, QWidget& clientArea, const WindowControls& controls) {
    return container.empty() ? &clientArea : controls.Widget(container);
}

}  // namespace

void BuildControls(QWidget& clientArea, WindowControls& controls, const TwipsConverter& converter,
                   EntryEventHandler& entryEvents) {
    // Option buttons form one group per container. Qt's own grouping of sibling buttons
    // would also reach the buttons inside the frames below the window's client area.
    std::map<QWidget*, QButtonGroup*> optionGroups;
    for (const layout::ControlRow& row : layout::AllControls()) {
        QWidget* parent = ContainerOf(row.container, clientArea, controls);
        QWidget* widget = MakeControl(row, parent, converter, entryEvents);
        if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            QButtonGroup*& group = optionGroups[parent];
            if (!group) group = new QButtonGroup(parent);
            group->addButton(option);
        }
        widget->setObjectName(Qs(row.name));
        widget->setFont(FontOf(row));
        controls.AddWidget(row.name, widget, row.design);
        if (Has(row, layout::kHidden)) widget->hide();
    }
    for (const layout::LineRow& row : layout::AllLines())
        controls.AddLine(new DiagramLine(row.name, row.ends, ContainerOf(row.container, clientArea, controls)));
    for (const layout::ShapeRow& row : layout::AllShapes())
        controls.AddShape(new DiagramShape(row.name, row.design, ContainerOf(row.container, clientArea, controls)));
}

void BuildMenus(QMenuBar& bar, WindowControls& controls, const MenuHandler& onTriggered) {
    for (const layout::MenuRow& menuRow : layout::AllMenus()) {
        QMenu* menu = bar.addMenu(Qs(menuRow.caption));
        menu->setObjectName(Qs(menuRow.name));
        controls.AddAction(menuRow.name, menu->menuAction());
        for (const layout::MenuItemRow& item : menuRow.items) {
            if (item.flags & layout::kSeparatorBefore) menu->addSeparator();
            QAction* action = nullptr;
            if (item.flags & layout::kSubmenu) {
                QMenu* submenu = menu->addMenu(Qs(item.caption));
                submenu->setObjectName(Qs(item.name));
                action = submenu->menuAction();
            } else {
                action = menu->addAction(Qs(item.caption));
            }
            action->setObjectName(Qs(item.name));
            action->setCheckable((item.flags & layout::kCheckable) != 0);
            action->setChecked((item.flags & layout::kCheckedAtStart) != 0);
            if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Qs(item.shortcut)));
            controls.AddAction(item.name, action);
            QObject::connect(action, &QAction::triggered, &bar,
                             [&item, action, onTriggered](bool checked) { onTriggered(item, *action, checked); });
        }
    }
}

}  // namespace veltrano::shell
