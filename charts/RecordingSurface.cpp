// The recording drawing surface used by tests.
#include "RecordingSurface.h"

#include <algorithm>

namespace veltrano::charts {

RecordingSurface::RecordingSurface(double deviceWidth, double deviceHeight) {
    SetDeviceSize(deviceWidth, deviceHeight);
}

void RecordingSurface::Scale(double x1, double y1, double x2, double y2) {
    SurfaceBase::Scale(x1, y1, x2, y2);
    const UserScale& m = Mapping();
    operations_.emplace_back(ScaleOp{m.left, m.top, m.right, m.bottom});
}

void RecordingSurface::SetDrawWidth(int devicePixels) {
    SurfaceBase::SetDrawWidth(devicePixels);
    operations_.emplace_back(DrawWidthOp{CurrentDrawWidth()});
}

void RecordingSurface::SetDrawStyle(DrawStyle style) {
    SurfaceBase::SetDrawStyle(style);
    operations_.emplace_back(DrawStyleOp{CurrentDrawStyle()});
}

void RecordingSurface::ForeColor(Rgb colour) {
    SurfaceBase::ForeColor(colour);
    operations_.emplace_back(ForeColorOp{colour});
}

void RecordingSurface::SetFont(const FontSpec& font) {
    SurfaceBase::SetFont(font);
    operations_.emplace_back(FontOp{font});
}

void RecordingSurface::PaintBackground(Rgb colour) {
    operations_.emplace_back(BackColorOp{colour});
}

void RecordingSurface::PaintLine(const LineRequest& line) { operations_.emplace_back(line); }

void RecordingSurface::PaintText(const TextRequest& text) { operations_.emplace_back(text); }

double RecordingSurface::DeviceTextWidth(std::string_view text) const {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return static_cast<double>(characters) * DeviceAverageCharWidth();
}

double RecordingSurface::DeviceAverageCharWidth() const {
    return Font().size * kCharWidthPerPoint;
}

double RecordingSurface::DeviceLineHeight() const { return Font().size * kLineHeightPerPoint; }

std::vector<RecordedLine> RecordingSurface::lines() const {
    std::vector<RecordedLine> result;
    for (const RecordedOp& op : operations_) {
        if (const auto* line = std::get_if<RecordedLine>(&op); line && !line->box)
            result.push_back(*line);
    }
    return result;
}

std::vector<RecordedLine> RecordingSurface::boxes() const {
    std::vector<RecordedLine> result;
    for (const RecordedOp& op : operations_) {
        if (const auto* line = std::get_if<RecordedLine>(&op); line && line->box)
            result.push_back(*line);
    }
    return result;
}

std::vector<RecordedText> RecordingSurface::texts() const {
    std::vector<RecordedText> result;
    for (const RecordedOp& op : operations_) {
        if (const auto* text = std::get_if<RecordedText>(&op)) result.push_back(*text);
    }
    return result;
}

std::optional<RecordedText> RecordingSurface::findText(std::string_view text) const {
    for (const RecordedOp& op : operations_) {
        if (const auto* t = std::get_if<RecordedText>(&op); t && t->text == text) return *t;
    }
    return std::nullopt;
}

}  // namespace veltrano::charts
