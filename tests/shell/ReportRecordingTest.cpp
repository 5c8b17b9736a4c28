// The printed report and the CSV export after whole sessions of runs, resets and exercises in
// the window: their recordings must not change when the case store changes its shape. Each
// session's page, drawn on the recording surface, and its CSV text are reduced to a digest
// that was taken from the store as it first stood (gains stored with their signs reversed,
// every field of a slot listed on its own).

#include <cinttypes>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "CasesCsv.h"
#include "RecordingSurface.h"
#include "ReportPage.h"
#include "ReportSource.h"
#include "LearnerSteps.h"
#include "WindowFixture.h"

namespace veltrano::shell::testing {
namespace {

struct Session {
    const char* name;
    std::vector<Step> steps;
    // Digests of the page and of the CSV text as the first store shape gave them.
    std::uint64_t page;
    std::uint64_t csv;
};

void PrintTo(const Session& session, std::ostream* os) { *os << session.name; }

// FNV-1a over the text, 64 bits.
std::uint64_t Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

void AppendNumber(std::string& out, double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out += buffer;
    out += ' ';
}

void AppendColour(std::string& out, const charts::Rgb& c) {
    AppendNumber(out, c.r);
    AppendNumber(out, c.g);
    AppendNumber(out, c.b);
}

void AppendFont(std::string& out, const charts::FontSpec& f) {
    out += f.name + ' ';
    AppendNumber(out, f.size);
    AppendNumber(out, f.bold);
    AppendNumber(out, f.underline);
}

// Every recorded operation with every value it carries, one line each.
std::string RecordingText(const charts::RecordingSurface& page) {
    std::string out;
    for (const charts::RecordedOp& op : page.operations()) {
        std::visit(
            [&out](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, charts::ScaleOp>) {
                    out += "scale ";
                    for (double v : {o.x1, o.y1, o.x2, o.y2}) AppendNumber(out, v);
                } else if constexpr (std::is_same_v<T, charts::BackColorOp>) {
                    out += "back ";
                    AppendColour(out, o.colour);
                } else if constexpr (std::is_same_v<T, charts::ForeColorOp>) {
                    out += "fore ";
                    AppendColour(out, o.colour);
                } else if constexpr (std::is_same_v<T, charts::DrawWidthOp>) {
                    out += "width ";
                    AppendNumber(out, o.width);
                } else if constexpr (std::is_same_v<T, charts::DrawStyleOp>) {
                    out += "style ";
                    AppendNumber(out, static_cast<int>(o.style));
                } else if constexpr (std::is_same_v<T, charts::FontOp>) {
                    out += "font ";
                    AppendFont(out, o.font);
                } else if constexpr (std::is_same_v<T, charts::RecordedLine>) {
                    out += o.box ? "box " : "line ";
                    for (double v : {o.x1, o.y1, o.x2, o.y2}) AppendNumber(out, v);
                    AppendColour(out, o.colour);
                    AppendNumber(out, static_cast<int>(o.style));
                    AppendNumber(out, o.width);
                } else {
                    out += "text [" + o.text + "] ";
                    AppendNumber(out, o.x);
                    AppendNumber(out, o.y);
                    AppendFont(out, o.font);
                    AppendColour(out, o.colour);
                }
            },
            op);
        out += '\n';
    }
    return out;
}

class ReportRecordingTest : public WindowTest, public ::testing::WithParamInterface<Session> {
protected:
    void Do(const Step& step) { DoStep(Window(), step); }
    printing::ReportSource Source() {
        return printing::ReportSourceOf(Window().State(), Controls().Checked("mnuOptionsCascade"));
    }
};

TEST_P(ReportRecordingTest, PageAndCsvStayAsTheyWere) {
    for (const Step& step : GetParam().steps) {
        Do(step);
        if (HasFatalFailure()) return;
    }
    charts::RecordingSurface page;
    printing::DrawReportPage(page, Source(), "20/12/2026", nullptr);
    const std::string recording = RecordingText(page);
    const std::string csv = printing::CasesCsvText(Source());
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(Digest(recording), GetParam().page) << "page digest 0x" << std::hex << Digest(recording);
    EXPECT_EQ(Digest(csv), GetParam().csv) << "csv digest 0x" << std::hex << Digest(csv);
}

const Session kSessions[] = {
    {"OneStartUpRun", {kRun}, 0x3c02fe0bd7881acf, 0x5c487c0287943fb8},
    {"FiveRunsWrapToSlotOne",
     {kRun, Enter("txtContGain", "0.3"), kRun, Enter("txtContGain", "1"), kRun,
      Enter("txtContPB", "50"), kRun, Enter("txtContGain", "0.8"), kRun},
     0x5b96a713268beaaf, 0x234e2cbbb0268692},
    {"ResetKeepsTheOptionsOfEmptiedSlots",
     {Menu("mnuOptionsAlgo"), Menu("mnuOptionsDeriv"), kRun, Menu("mnuOptionsQuad"), kRun,
      Menu("mnuOptionsQuad"), kIntegrator, kRun, kReset, Enter("txtSetPoint", "60"), kRun},
     0x823342a7276759e5, 0x78f71dad088d625f},
    {"QuadraticAndLagsSideBySide",
     {kRun, Menu("mnuOptionsQuad"), Enter("txtDampPeriod", "3"), Enter("txtDampFactor", "0.25"),
      kRun, Menu("mnuOptionsQuad"), Enter("txtPlantLag2", "3"), kRun},
     0xf5e826060cdbdd22, 0x4a6a7a9c5b537336},
    {"IntegralOffManualValveOptions",
     {Enter("txtContResTime", "Off"), Leave("txtContResTime", "0"), kRun, Click("optContMan"),
      Enter("txtOutput", "70"), Leave("txtOutput", "70"), kRun, Click("optContAuto1"),
      Menu("mnuValveDB"), kRun, Menu("mnuValveDB"), Menu("mnuValveVL"), Leave("txtVelocity", "2"),
      kRun},
     0x555149961cd5c3bb, 0xcf36518f3079deab},
    {"StepsAndTimeScaleAcrossAReset",
     {Menu("mnuMaxIter250"), kRun, Menu("mnuMaxTime4"), Menu("mnuMaxIter6000"), kRun, kReset,
      Leave("txtPlantDeadTime", "2"), kRun, Menu("mnuMaxTime25"), kBackground, kRun},
     0x7023b72a346ffe97, 0xc88ff97a67e3b3c1},
    {"ThreeCascadeRuns",
     {Menu("mnuOptionsCascade"), kRun, Leave("txtMastKc", "0.5"), kRun, Leave("txtSlaveKc", "3"),
      Leave("txtSlaveResTime", "Off"), kRun},
     0x607bd9fe06c5fb4a, 0xc986b727ad5e9e9e},
    {"CascadeModesAndSecondarySettings",
     {Menu("mnuOptionsCascade"), Click("optSlaveAuto"), Leave("txtSlaveSP", "60"), kRun,
      Click("optSlaveMan"), Leave("txtSlaveOut", "70"), kRun, Click("optSlaveCas"),
      Click("optPrimSL"), Leave("txtSlaveLoad", "10"), kRun},
     0x3efbae7a6d86b843, 0x53a800937ce25b0},
    // The secondary slot of a cascade run keeps what an earlier single-loop case left in it,
    // and the single-loop table shows it once cascade is switched off again.
    {"SecondarySlotAfterCascadeIsSwitchedOff",
     {kRun, Menu("mnuOptionsQuad"), Menu("mnuOptionsAlgo"), kRun, Menu("mnuOptionsQuad"),
      Menu("mnuOptionsCascade"), kRun, Menu("mnuOptionsCascade"), kRun},
     0x88f01c24b1515a57, 0x5c487c0287943fb8},
    // A single-loop case leaves the secondary settings of an earlier cascade case in its
    // slot; the cascade table shows them in an emptied slot.
    {"CascadeSettingsOutliveSingleLoopCases",
     {Menu("mnuOptionsCascade"), kRun, kRun, Leave("txtSlaveKc", "4"), Leave("txtSlaveDT", "1"),
      kRun, Menu("mnuOptionsCascade"), kRun, kRun, kRun, Menu("mnuOptionsCascade"), kRun},
     0x24878e557ee254cb, 0xa8624b54255a89ba},
    {"ExercisesOneToFive",
     {Exercise("1"), kRun, Enter("txtContGain", "0.4"), kRun, Exercise("3"), kRun, Exercise("5"),
      kRun, kRun},
     0xba472d6953168214, 0x3bf01e0d24d57ed7},
    {"ExercisesManualAndLoad",
     {Exercise("6"), kRun, Exercise("8"), kRun, Enter("txtLoadChg", "-10"), kRun, Exercise("10"),
      kRun},
     0x923c4f599906636d, 0x1068ba7ae79296ca},
    {"ExercisesIntegratorResolutionVelocityQuadratic",
     {Exercise("12"), kRun, Exercise("13"), kRun, kRun, Exercise("14"), kRun, Exercise("15"),
      kRun},
     0x9ee1a5166317e6b0, 0x7f8367ca0a7c8c27},
    {"CascadeExercises",
     {Exercise("16"), kRun, kRun, Exercise("17"), kRun, Exercise("18"), kRun, kRun, kRun},
     0x939911284c89f3f9, 0xa45e494f7fa04afb},
    {"BackToSignOn",
     {Exercise("17"), kRun, kRun, Exercise("0"), kRun, Exercise("25"), kRun},
     0x29312893bf4f3781, 0xea10610d1a8bcf7e},
};

INSTANTIATE_TEST_SUITE_P(Sessions, ReportRecordingTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return info.param.name; });

}  // namespace
}  // namespace veltrano::shell::testing
