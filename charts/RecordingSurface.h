// A drawing surface that records every operation, with fixed font metrics, so tests can
// check coordinates, colours and texts exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SurfaceBase.h"

namespace veltrano::charts {

struct ScaleOp { double x1, y1, x2, y2; };
struct BackColorOp { Rgb colour; };
struct ForeColorOp { Rgb colour; };
struct DrawWidthOp { int width; };
struct DrawStyleOp { DrawStyle style; };
struct FontOp { FontSpec font; };
using RecordedLine = LineRequest;   // lines and boxes, user units
using RecordedText = TextRequest;   // one Print item, top-left corner in user units
using RecordedOp = std::variant<ScaleOp, BackColorOp, ForeColorOp, DrawWidthOp, DrawStyleOp,
                                FontOp, RecordedLine, RecordedText>;

// Font metrics of the virtual device, in device units: every character is as wide as the
// font's size in points, and a text line is twice that high. A virtual device of 1200 by
// 1400 units unless given.
class RecordingSurface final : public SurfaceBase {
public:
    static constexpr double kCharWidthPerPoint = 1.0;
    static constexpr double kLineHeightPerPoint = 2.0;

    explicit RecordingSurface(double deviceWidth = 1200, double deviceHeight = 1400);

    void Scale(double x1, double y1, double x2, double y2) override;
    void SetDrawWidth(int devicePixels) override;
    void SetDrawStyle(DrawStyle style) override;
    void ForeColor(Rgb colour) override;
    void SetFont(const FontSpec& font) override;

    // Every operation in the order it was made. Scale, width, style, fore colour and font
    // are recorded with the value the surface took; lines with a non-finite coordinate
    // never arrive; Print items arrive as one text each (Tab and empty texts as none).
    const std::vector<RecordedOp>& operations() const { return operations_; }
    std::vector<RecordedLine> lines() const;  // Line calls, not boxes
    std::vector<RecordedLine> boxes() const;
    std::vector<RecordedText> texts() const;
    // The first text exactly equal to this one.
    std::optional<RecordedText> findText(std::string_view text) const;
    // Forgets the operations; the surface keeps its state.
    void clear() { operations_.clear(); }

protected:
    void PaintBackground(Rgb colour) override;
    void PaintLine(const LineRequest& line) override;
    void PaintText(const TextRequest& text) override;
    double DeviceTextWidth(std::string_view text) const override;
    double DeviceAverageCharWidth() const override;
    double DeviceLineHeight() const override;

private:
    std::vector<RecordedOp> operations_;
};

}  // namespace veltrano::charts
