// The Print model shared by every surface: number forms, follow-on, Tab columns, new lines,
// and the stroke rule of DrawStyle and DrawWidth.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PrintText.h"
#include "RecordingSurface.h"

namespace veltrano::charts {
namespace {

struct ItemCase {
    PrintItem item;
    const char* text;
};

TEST(PrintText, NumbersTruthValuesAndStrings) {
    const ItemCase cases[] = {
        {0.25, " 0.25 "},
        {-1.5, "-1.5 "},
        {0.0, " 0 "},
        {-0.0, " 0 "},
        {3000.0, " 3000 "},
        {100.0, " 100 "},
        {1.0 / 3.0, " 0.333333333333333 "},
        {SingleNumber{1.0f / 3.0f}, " 0.3333333 "},
        {SingleNumber{0.1f}, " 0.1 "},  // not the 15 digits of the widened float
        {0.1 + 0.2, " 0.3 "},
        {SingleNumber{-2.5f}, "-2.5 "},
        {SingleNumber{1e7f}, " 1E+07 "},
        {SingleNumber{1234567.0f}, " 1234567 "},
        {123456789012345.0, " 123456789012345 "},
        {1e15, " 1E+15 "},
        {0.00001, " 1E-05 "},
        {true, "True"},
        {false, "False"},
        {std::string("Case1"), "Case1"},
        {Tab{5}, ""},
    };
    for (const ItemCase& c : cases) EXPECT_EQ(PrintItemText(c.item), c.text);
    EXPECT_FALSE(PrintItemText(std::numeric_limits<double>::quiet_NaN()).empty());
}

struct StrokeCase {
    DrawStyle style;
    int width;
    Stroke stroke;
};

TEST(StrokeRule, DashedIsSolidWhenWideAndTransparentDrawsNothing) {
    const StrokeCase cases[] = {
        {DrawStyle::Solid, 1, {true, false, 1}},
        {DrawStyle::Dashed, 1, {true, true, 1}},
        {DrawStyle::Dashed, 2, {true, false, 2}},
        {DrawStyle::Dashed, 10, {true, false, 10}},
        {DrawStyle::Transparent, 1, {false, false, 1}},
        {DrawStyle::Transparent, 10, {false, false, 10}},
        {DrawStyle::Solid, 0, {true, false, 1}},
        {DrawStyle::Dashed, -4, {true, true, 1}},
        {static_cast<DrawStyle>(3), 1, {true, false, 1}},
    };
    for (const StrokeCase& c : cases) {
        EXPECT_EQ(ResolveStroke(c.style, c.width), c.stroke)
            << static_cast<int>(c.style) << " " << c.width;
    }
}

// A 1200 x 1400 device under the response chart's scale: 0.1 user unit per device unit
// across, -0.1 upward. At 8.25 points a character is 0.825 wide and a line -1.65 high.
class PrintModel : public ::testing::Test {
protected:
    void SetUp() override {
        surface.Scale(-15, 120, 105, -20);
        surface.SetFont({"Arial", 8.25, false, false});
        surface.clear();
    }
    static constexpr double kChar = 0.825;
    static constexpr double kLine = -1.65;
    RecordingSurface surface;
};

TEST_F(PrintModel, ItemsFollowOnAndAStatementEndsWithANewLine) {
    surface.SetCurrentX(10);
    surface.SetCurrentY(50);
    surface.Print({std::string("AB"), 5.0, std::string("C")}, true);
    surface.Print({std::string("D")});
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, " 5 ");
    const double expectedX[] = {10, 10 + 2 * kChar, 10 + 5 * kChar, 10 + 6 * kChar};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_NEAR(texts[i].x, expectedX[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ(texts[i].y, 50);
    }
    EXPECT_DOUBLE_EQ(surface.CurrentX(), -15);  // the left edge of the surface
    EXPECT_NEAR(surface.CurrentY(), 50 + kLine, 1e-9);
}

TEST_F(PrintModel, AnEmptyPrintIsOnlyANewLine) {
    surface.SetCurrentX(30);
    surface.SetCurrentY(0);
    surface.Print({});
    surface.Print({});
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_DOUBLE_EQ(surface.CurrentX(), -15);
    EXPECT_NEAR(surface.CurrentY(), 2 * kLine, 1e-9);
}

TEST_F(PrintModel, TabMovesToAColumnFromTheLeftEdge) {
    surface.SetCurrentX(-15);
    surface.SetCurrentY(100);
    surface.Print({std::string("Parameter"), Tab{23}, std::string("Case1"), Tab{41},
                   std::string("Case2")});
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[1].x, -15 + 23 * kChar, 1e-9);
    EXPECT_NEAR(texts[2].x, -15 + 41 * kChar, 1e-9);
    for (const auto& t : texts) EXPECT_DOUBLE_EQ(t.y, 100);
}

TEST_F(PrintModel, TabPastItsColumnGoesToTheNextLineAndAtItStays) {
    surface.SetCurrentX(-15);
    surface.SetCurrentY(100);
    surface.Print({std::string("ABCDE"), Tab{5}, std::string("X"), Tab{3}, std::string("Y")});
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[1].x, -15 + 5 * kChar, 1e-9);
    EXPECT_DOUBLE_EQ(texts[1].y, 100);  // exactly at the column: same line
    EXPECT_NEAR(texts[2].x, -15 + 3 * kChar, 1e-9);
    EXPECT_NEAR(texts[2].y, 100 + kLine, 1e-9);
}

TEST_F(PrintModel, TextHeightIsNegativeWhereYGrowsUpward) {
    EXPECT_NEAR(surface.TextHeight("P"), kLine, 1e-12);
    EXPECT_NEAR(surface.TextHeight("P\nQ"), 2 * kLine, 1e-12);
    RecordingSurface page;  // device units: y downward
    page.SetFont({"Arial", 12, false, false});
    EXPECT_DOUBLE_EQ(page.TextHeight("P"), 24);
    page.Print({std::string("PLOT")});
    EXPECT_DOUBLE_EQ(page.CurrentY(), 24);
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0);
}

TEST_F(PrintModel, TextCarriesTheFontAndForeColourOfItsMoment) {
    const FontSpec bold{"Arial", 12, true, true};
    surface.SetFont(bold);
    surface.ForeColor({255, 0, 0});
    surface.Print({std::string("Case2")}, true);
    surface.ForeColor({0, 0, 0});
    surface.SetFont({"Arial", 12, false, false});
    surface.Print({std::string("row")});
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, bold);
    EXPECT_EQ(texts[0].colour, (Rgb{255, 0, 0}));
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_EQ(texts[1].colour, (Rgb{0, 0, 0}));
}

TEST_F(PrintModel, NonFiniteInputNeverReachesTheDevice) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    surface.SetCurrentX(20);
    surface.SetCurrentX(nan);
    surface.SetCurrentY(inf);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 20);
    surface.Line(0, nan, 10, 10, {0, 0, 0});
    surface.Box(0, 0, inf, 10, {0, 0, 0});
    surface.Line(0, 0, 10, 10, {0, 0, 0});
    EXPECT_EQ(surface.lines().size(), 1u);
    EXPECT_TRUE(surface.boxes().empty());
    surface.Scale(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(surface.Mapping().left, -15);
}

TEST_F(PrintModel, LinesRecordTheStyleAndWidthTheyWereDrawnWith) {
    surface.SetDrawWidth(10);
    surface.SetDrawStyle(DrawStyle::Dashed);
    surface.Line(0, 0, 1, 1, {255, 0, 0});
    surface.SetDrawStyle(DrawStyle::Transparent);
    surface.Line(1, 1, 2, 2, {255, 0, 0});
    surface.SetDrawWidth(0);
    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 10);
    EXPECT_EQ(lines[0].style, DrawStyle::Dashed);
    EXPECT_EQ(lines[0].stroke, (Stroke{true, false, 10}));
    EXPECT_FALSE(lines[1].stroke.drawn);
    EXPECT_EQ(surface.CurrentDrawWidth(), 1);
}

}  // namespace
}  // namespace veltrano::charts
