// The start state of the window's elements and menus, from the window tables.
#include "FormElements.h"

#include <string_view>

#include "EntryBox.h"
#include "Layout.h"
#include "StartValues.h"

namespace veltrano::headless {

namespace {

// "Ca&scade" as the learner reads it: "Cascade".
std::string WithoutAccessKey(std::string_view caption) {
    std::string text(caption);
    std::erase(text, '&');
    return text;
}

}  // namespace

FormElements ElementsAtStart(const layout::TwipsLayout& places) {
    FormElements elements;
    for (const layout::ControlStart& start : layout::StartControls()) {
        FormElement& c = elements[std::string(start.name)];
        c.kind = start.kind;
        c.container = start.container;
        c.text = start.caption;
        c.place = places.Rect(start.name);
        c.visible = start.visible;
        c.enabled = start.enabled;
        c.selected = start.selected;
        c.group = start.group;
    }
    for (const layout::ShapeRow& shape : layout::AllShapes()) {
        FormElement& c = elements[std::string(shape.name)];
        c.element = ElementKind::Shape;
        c.container = shape.container;
        c.place = places.Rect(shape.name);
    }
    for (const layout::LineRow& line : layout::AllLines()) {
        FormElement& c = elements[std::string(line.name)];
        c.element = ElementKind::Line;
        c.container = line.container;
        c.ends = places.Line(line.name);
    }
    // The load writes the start values of the simulation into the boxes.
    for (const entry::BoxFacts& facts : entry::AllBoxes()) {
        if (const auto box = elements.find(facts.name); box != elements.end())
            box->second.text = entry::StartUpText(facts.box);
    }
    return elements;
}

FormMenus MenusAtStart() {
    FormMenus menus;
    for (const layout::MenuStart& start : layout::StartMenus()) {
        menus[std::string(start.name)] =
            FormMenu{std::string(start.menu), WithoutAccessKey(start.caption), start.checked, start.enabled};
    }
    return menus;
}

}  // namespace veltrano::headless
