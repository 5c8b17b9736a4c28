// Widgets from the window tables: frames, entry boxes, labels, option buttons, buttons and
// charts with their fonts, colours, alignment and design visibility; then the menu bar.
#include "WindowBuilder.h"

#include <QAction>
#include <QButtonGroup>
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
#include "WindowFonts.h"

namespace veltrano::shell {
namespace {

QString Qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Has(const ControlSpec& spec, unsigned flag) { return (spec.flags & flag) != 0; }

QFont FontOf(const ControlSpec& spec) {
    if (Has(spec, kTimesNewRoman)) return TimesFont();
    if (Has(spec, kArialLarge)) return ArialLargeFont();
    if (Has(spec, kArial)) return ArialFont();
    return WindowFont();
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Background and text colours the design names; the rest follow the container.
void ApplyColours(QWidget& widget, const ControlSpec& spec, QPalette::ColorRole background,
                  QPalette::ColorRole text) {
    if (Has(spec, kBackWhite)) SetColour(widget, background, Qt::white);
    if (Has(spec, kBackGrey)) SetColour(widget, background, QColor(0xC0, 0xC0, 0xC0));
    if (Has(spec, kBackSystemWindow)) SetColour(widget, background, widget.palette().color(QPalette::Base));
    if (Has(spec, kTextDarkGrey)) SetColour(widget, text, QColor(0x40, 0x40, 0x40));
    if (Has(spec, kTextRed)) SetColour(widget, text, QColor(255, 0, 0));
}

QWidget* MakeTextBox(const ControlSpec& spec, QWidget* parent, EntryEventHandler& entryEvents) {
    QLineEdit* box = nullptr;
    if (const std::optional<entry::Box> entryBox = entry::BoxNamed(spec.name)) {
        box = new EntryLineEdit(*entryBox, entry::Facts(*entryBox).maxLength, entryEvents, parent);
    } else {
        box = new QLineEdit(parent);
        box->setFocusPolicy(Qt::NoFocus);
    }
    box->setText(Qs(spec.caption));
    box->setTextMargins(0, 0, 0, 0);
    if (Has(spec, kAlignRight)) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (Has(spec, kAlignCentre)) box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (Has(spec, kReadOnly)) box->setReadOnly(true);  // would also switch input methods back on
    box->setFrame(!Has(spec, kBorderless));
    ApplyColours(*box, spec, QPalette::Base, QPalette::Text);
    return box;
}

QWidget* MakeLabel(const ControlSpec& spec, QWidget* parent) {
    auto* label = new QLabel(Qs(spec.caption), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((Has(spec, kAlignCentre) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(Has(spec, kWordWrap));
    label->setAutoFillBackground(Has(spec, kBackWhite) || Has(spec, kBackGrey));
    ApplyColours(*label, spec, QPalette::Window, QPalette::WindowText);
    return label;
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, const TwipsConverter& converter,
                     EntryEventHandler& entryEvents) {
    switch (spec.kind) {
    case ControlKind::Frame: {
        auto* frame = new PanelFrame(Qs(spec.caption), converter, parent);
        ApplyColours(*frame, spec, QPalette::Window, QPalette::WindowText);
        return frame;
    }
    case ControlKind::TextBox:
        return MakeTextBox(spec, parent, entryEvents);
    case ControlKind::Label:
        return MakeLabel(spec, parent);
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(Qs(spec.caption), parent);
        option->setChecked(Has(spec, kSelected));
        return option;
    }
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(Qs(spec.caption), parent);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Chart:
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
    for (const ControlSpec& spec : AllControls()) {
        QWidget* parent = ContainerOf(spec.container, clientArea, controls);
        QWidget* widget = MakeControl(spec, parent, converter, entryEvents);
        if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            QButtonGroup*& group = optionGroups[parent];
            if (!group) group = new QButtonGroup(parent);
            group->addButton(option);
        }
        widget->setObjectName(Qs(spec.name));
        widget->setFont(FontOf(spec));
        controls.AddWidget(spec.name, widget, spec.design);
        if (Has(spec, kHidden)) widget->hide();
    }
    for (const LineSpec& spec : AllLines())
        controls.AddLine(new DiagramLine(spec.name, spec.ends, ContainerOf(spec.container, clientArea, controls)));
    for (const ShapeSpec& spec : AllShapes())
        controls.AddShape(new DiagramShape(spec.name, spec.design, ContainerOf(spec.container, clientArea, controls)));
}

void BuildMenus(QMenuBar& bar, WindowControls& controls, const MenuHandler& onTriggered) {
    for (const MenuSpec& menuSpec : AllMenus()) {
        QMenu* menu = bar.addMenu(Qs(menuSpec.caption));
        menu->setObjectName(Qs(menuSpec.name));
        controls.AddAction(menuSpec.name, menu->menuAction());
        for (const MenuItemSpec& item : menuSpec.items) {
            if (item.flags & kSeparatorBefore) menu->addSeparator();
            QAction* action = menu->addAction(Qs(item.caption));
            action->setObjectName(Qs(item.name));
            action->setCheckable((item.flags & kCheckable) != 0);
            action->setChecked((item.flags & kCheckedAtStart) != 0);
            controls.AddAction(item.name, action);
            QObject::connect(action, &QAction::triggered, &bar,
                             [&item, action, onTriggered](bool checked) { onTriggered(item, *action, checked); });
        }
    }
}

}  // namespace veltrano::shell
