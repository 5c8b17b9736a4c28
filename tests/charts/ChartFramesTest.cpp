// The frames, grids, numbers, titles and notes of both charts on screen and on paper.
#include "ChartFrames.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingSurface.h"

namespace veltrano::charts {
namespace {

bool IsRed(const RecordedText& t) { return t.colour == kRed; }

std::vector<RecordedText> RedTexts(const RecordingSurface& s) {
    std::vector<RecordedText> red;
    for (const auto& t : s.texts()) {
        if (IsRed(t)) red.push_back(t);
    }
    return red;
}

std::vector<Rgb> ForeColours(const RecordingSurface& s) {
    std::vector<Rgb> colours;
    for (const auto& op : s.operations()) {
        if (const auto* f = std::get_if<ForeColorOp>(&op)) colours.push_back(f->colour);
    }
    return colours;
}

void ExpectTextAt(const RecordingSurface& s, const std::string& text, double x, double y) {
    const auto found = s.findText(text);
    ASSERT_TRUE(found) << text;
    EXPECT_NEAR(found->x, x, 1e-9) << text;
    EXPECT_NEAR(found->y, y, 1e-9) << text;
}

// What a frame of each kind draws; the screen and paper frames differ only in these.
struct FrameCase {
    const char* name;
    std::function<void(RecordingSurface&)> draw;
    Rgb gridColour;
    int horizontalEvery;
    const char* title;
    double titleX, titleY;
    double percentX, percentRaise;
    const char* word;
    double wordX;
    bool timeAxis;  // time numbers and "TIME"
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameParts : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameParts, GridNumbersTitlesAndVerticalWord) {
    const FrameCase& c = GetParam();
    RecordingSurface s;
    s.SetFont({"Arial", 12, false, false});
    c.draw(s);

    const auto boxes = s.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].colour, kBlack);
    EXPECT_DOUBLE_EQ(boxes[0].x1, -5);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 0);
    EXPECT_DOUBLE_EQ(boxes[0].x2, 100);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 100);

    // The line at time zero, then the grid, in the order the chart draws them.
    struct Segment { double x1, y1, x2, y2; };
    std::vector<Segment> expected{{0, 0, 0, 100}};
    if (c.horizontalEvery == 10) {
        for (int k = 1; k <= 9; ++k) {
            expected.push_back({10.0 * k, 0, 10.0 * k, 100});
            expected.push_back({-5, 10.0 * k, 100, 10.0 * k});
        }
    } else {
        for (int k = 1; k <= 9; ++k) expected.push_back({10.0 * k, 0, 10.0 * k, 100});
        for (int j = 1; j <= 4; ++j) expected.push_back({-5, 20.0 * j, 100, 20.0 * j});
    }
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].x1, expected[i].x1) << i;
        EXPECT_DOUBLE_EQ(lines[i].y1, expected[i].y1) << i;
        EXPECT_DOUBLE_EQ(lines[i].x2, expected[i].x2) << i;
        EXPECT_DOUBLE_EQ(lines[i].y2, expected[i].y2) << i;
        EXPECT_EQ(lines[i].colour, c.gridColour) << i;
    }

    ExpectTextAt(s, c.title, c.titleX, c.titleY);
    std::vector<RecordedText> percents;
    for (const auto& t : s.texts()) {
        if (t.x == c.percentX) percents.push_back(t);
    }
    ASSERT_EQ(percents.size(), 6u);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(percents[k].text, " " + std::to_string(20 * k) + " ");
        EXPECT_DOUBLE_EQ(percents[k].y, 20 * k + c.percentRaise);
    }

    // One character per line downward, starting four letter heights above the middle.
    const std::string word = c.word;
    const double lineHeight = s.TextHeight("P");
    ASSERT_LT(lineHeight, 0);
    std::vector<RecordedText> letters;
    for (const auto& t : s.texts()) {
        if (t.x == c.wordX) letters.push_back(t);
    }
    ASSERT_EQ(letters.size(), word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        EXPECT_EQ(letters[i].text, std::string(1, word[i]));
        EXPECT_NEAR(letters[i].y, 50 - 4 * lineHeight + static_cast<double>(i) * lineHeight,
                    1e-9);
    }

    EXPECT_EQ(s.findText("TIME").has_value(), c.timeAxis);
    EXPECT_EQ(s.findText(" 10 ").has_value(), c.timeAxis);
    EXPECT_TRUE(RedTexts(s).empty());
    for (const auto& t : s.texts()) {
        EXPECT_EQ(t.colour, kBlack) << t.text;
        EXPECT_EQ(t.font, (FontSpec{"Arial", 12, false, false})) << t.text;
    }
}

const FrameCase kFrames[] = {
    {"ScreenResponse", [](RecordingSurface& s) { DrawResponseFrame(s, {}); }, kGridGrey, 10,
     "CONTROLLED VARIABLE", 38, 110, -10, 3, "PERCENT", -13, true},
    {"ScreenOutput", [](RecordingSurface& s) { DrawOutputFrame(s, true); }, kGridGrey, 20,
     "CONTROLLER OUTPUT", 35, -5, -10, 5, " PERCENT", -13, false},
    {"PaperResponse",
     [](RecordingSurface& s) {
         SetPaperResponseScale(s);
         DrawPaperResponseFrame(s, 10);
     },
     kBlack, 10, "CONTROLLED VARIABLE", 38, 115, -15, 3, "PERCENT", -20, true},
    {"PaperOutput",
     [](RecordingSurface& s) {
         SetPaperOutputScale(s);
         DrawPaperOutputFrame(s);
     },
     kBlack, 20, "CONTROLLER OUTPUT", 35, -5, -15, 5, "  PERCENT", -20, false},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameParts, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFrames, EraseInTheBackgroundColourThenSetTheScale) {
    struct Case {
        bool yellow;
        bool response;
        Rgb background;
        ScaleOp scale;
    };
    const Case cases[] = {
        {true, true, kYellow, {-15, 120, 105, -20}},
        {false, true, kWhite, {-15, 120, 105, -20}},
        {true, false, kYellow, {-15, 110, 105, -20}},
        {false, false, kWhite, {-15, 110, 105, -20}},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        ResponseFrameSettings settings;
        settings.BackgroundYellow = c.yellow;
        if (c.response) DrawResponseFrame(s, settings);
        else DrawOutputFrame(s, c.yellow);
        const auto& ops = s.operations();
        ASSERT_GE(ops.size(), 3u);
        const auto* back = std::get_if<BackColorOp>(&ops[0]);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->colour, c.background);
        const auto* scale = std::get_if<ScaleOp>(&ops[1]);
        ASSERT_TRUE(scale);
        EXPECT_DOUBLE_EQ(scale->x1, c.scale.x1);
        EXPECT_DOUBLE_EQ(scale->y1, c.scale.y1);
        EXPECT_DOUBLE_EQ(scale->x2, c.scale.x2);
        EXPECT_DOUBLE_EQ(scale->y2, c.scale.y2);
        EXPECT_TRUE(std::holds_alternative<RecordedLine>(ops[2]));
    }
}

TEST(ScreenFrames, TimeNumbersFollowTheHorizon) {
    struct Case {
        double totalTime;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {10, {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 10 "}},
        {2.5,
         {" 0 ", " 0.25 ", " 0.5 ", " 0.75 ", " 1 ", " 1.25 ", " 1.5 ", " 1.75 ", " 2 ",
          " 2.25 ", " 2.5 "}},
        {0.7,
         {" 0 ", " 0.07 ", " 0.14 ", " 0.21 ", " 0.28 ", " 0.35 ", " 0.42 ", " 0.49 ", " 0.56 ",
          " 0.63 ", " 0.7 "}},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        ResponseFrameSettings settings;
        settings.TotalTime = c.totalTime;
        DrawResponseFrame(s, settings);
        std::vector<RecordedText> numbers;
        for (const auto& t : s.texts()) {
            if (t.y == -2) numbers.push_back(t);
        }
        ASSERT_EQ(numbers.size(), c.numbers.size()) << c.totalTime;
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            EXPECT_EQ(numbers[j].text, c.numbers[j]);
            EXPECT_DOUBLE_EQ(numbers[j].x, 10.0 * static_cast<double>(j) - 1);
        }
    }
}

TEST(ScreenFrames, RedNotesForTimeScaleAndStepCount) {
    struct Case {
        float timeScale;
        double stepCount;
        bool checked1000;
        std::vector<std::pair<std::string, double>> notes;  // red texts and their x at y -10
    };
    const double width = 0.825;  // one 8.25 point character under the response scale
    const std::string scaleNote = "Default Time Scale Multiplied by ";
    const std::string stepsNote = " Total Calculation Steps";
    const Case cases[] = {
        {1.0f, 1000, true, {}},
        {0.25f, 1000, true, {{scaleNote, 55}, {" 0.25 ", 55 + 33 * width}}},
        {10.0f, 1000, true, {{scaleNote, 55}, {" 10 ", 55 + 33 * width}}},
        {1.0f, 3000, false, {{" 3000 ", 0}, {stepsNote, 6 * width}}},
        {2.0f, 250, false,
         {{scaleNote, 55}, {" 2 ", 55 + 33 * width}, {" 250 ", 0}, {stepsNote, 5 * width}}},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        s.SetFont({"MS Sans Serif", 8.25, true, false});
        ResponseFrameSettings settings;
        settings.TimeScale = c.timeScale;
        settings.StepCount = c.stepCount;
        settings.Steps1000Checked = c.checked1000;
        DrawResponseFrame(s, settings);
        const auto red = RedTexts(s);
        ASSERT_EQ(red.size(), c.notes.size()) << c.timeScale << " " << c.stepCount;
        for (std::size_t i = 0; i < red.size(); ++i) {
            EXPECT_EQ(red[i].text, c.notes[i].first);
            EXPECT_NEAR(red[i].x, c.notes[i].second, 1e-9) << red[i].text;
            EXPECT_DOUBLE_EQ(red[i].y, -10);
        }
        // Each note turns the fore colour red and back to black.
        const auto colours = ForeColours(s);
        ASSERT_EQ(colours.size() % 2, 0u);
        EXPECT_EQ(colours.size(), c.notes.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            EXPECT_EQ(colours[i], i % 2 == 0 ? kRed : kBlack);
        EXPECT_EQ(s.CurrentForeColor(), kBlack);
    }
}

TEST(PaperFrames, LeaveBackgroundAndScaleToTheReportAndDrawOnlyWhatBelongsToThem) {
    RecordingSurface response;
    DrawPaperResponseFrame(response, 10);
    RecordingSurface output;
    output.SetDrawWidth(10);
    output.clear();
    DrawPaperOutputFrame(output);
    for (const RecordingSurface* s : {&response, &output}) {
        for (const auto& op : s->operations()) {
            EXPECT_FALSE(std::holds_alternative<BackColorOp>(op));
            EXPECT_FALSE(std::holds_alternative<ScaleOp>(op));
            EXPECT_FALSE(std::holds_alternative<DrawStyleOp>(op));
            EXPECT_FALSE(std::holds_alternative<FontOp>(op));
        }
    }
    // The response frame keeps the page's pen; the output frame sets width 1 first.
    for (const auto& op : response.operations())
        EXPECT_FALSE(std::holds_alternative<DrawWidthOp>(op));
    const auto* width = std::get_if<DrawWidthOp>(&output.operations().front());
    ASSERT_TRUE(width);
    EXPECT_EQ(width->width, 1);
    for (const auto& line : output.lines()) EXPECT_EQ(line.width, 1);
    // No notes: the time scale note is the report's separate step.
    EXPECT_FALSE(response.findText("Default Time Scale X"));
    EXPECT_FALSE(response.findText(" Total Calculation Steps"));
}

TEST(PaperFrames, PageScalesOfBothCharts) {
    RecordingSurface s;
    SetPaperResponseScale(s);
    SetPaperOutputScale(s);
    const auto& ops = s.operations();
    ASSERT_EQ(ops.size(), 2u);
    const auto& response = std::get<ScaleOp>(ops[0]);
    const auto& output = std::get<ScaleOp>(ops[1]);
    EXPECT_EQ((std::vector<double>{response.x1, response.y1, response.x2, response.y2}),
              (std::vector<double>{-25, 400, 110, -160}));
    EXPECT_EQ((std::vector<double>{output.x1, output.y1, output.x2, output.y2}),
              (std::vector<double>{-25, 580, 110, -40}));
}

TEST(PaperFrames, TimeScaleNoteOnlyWhenTheScaleIsNotOne) {
    RecordingSurface unscaled;
    DrawPaperTimeScaleNote(unscaled, 1.0f);
    EXPECT_TRUE(unscaled.operations().empty());

    RecordingSurface s;
    SetPaperResponseScale(s);
    s.SetFont({"Arial", 12, false, false});
    DrawPaperTimeScaleNote(s, 0.25f);
    const auto red = RedTexts(s);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0].text, "Default Time Scale X");
    EXPECT_DOUBLE_EQ(red[0].x, 60);
    EXPECT_DOUBLE_EQ(red[0].y, -10);
    EXPECT_EQ(red[1].text, " 0.25 ");
    EXPECT_NEAR(red[1].x, 60 + s.TextWidth("Default Time Scale X"), 1e-9);
    EXPECT_EQ(ForeColours(s), (std::vector<Rgb>{kRed, kBlack}));
}

}  // namespace
}  // namespace veltrano::charts
