// The Calc. Steps and Time Scale menus: one checked item per group, naming the value.
#include "FakeModeForm.h"

#include <array>

namespace veltrano::modes::testing {
namespace {

constexpr std::array<const char*, 5> kStepItems{"mnuMaxIter250", "mnuMaxIter500", "mnuMaxIter1000",
                                                "mnuMaxIter3000", "mnuMaxIter6000"};
constexpr std::array<const char*, 6> kScaleItems{"mnuMaxTime25", "mnuMaxTime5", "mnuMaxTime1",
                                                 "mnuMaxtime2", "mnuMaxTime4", "mnuMaxTime10"};

struct ItemCase {
    const char* item;
    double steps;  // expected StepCount
    float scale;   // expected TimeScale
};

class ResolutionItem : public ModesTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    std::vector<std::string> CheckedItems() const {
        std::vector<std::string> checked;
        for (const char* item : kStepItems)
            if (form.Checked(item)) checked.push_back(item);
        for (const char* item : kScaleItems)
            if (form.Checked(item)) checked.push_back(item);
        return checked;
    }
};

TEST_P(ResolutionItem, ChecksOnlyItsItemAndSetsItsValue) {
    const ItemCase& c = GetParam();
    // Start away from the design values, so every item changes something.
    modes.ChooseStepCount(c.steps == 6000 ? 250 : 6000);
    modes.ChooseTimeScale(c.scale == 10.0f ? 0.25f : 10.0f);
    const double stepsBefore = state->Timeline.StepCount;
    const float scaleBefore = state->Timeline.TimeScale;

    ASSERT_TRUE(modes.ChooseResolutionItem(c.item));
    const bool isSteps = std::string_view(c.item).starts_with("mnuMaxIter");
    EXPECT_EQ(state->Timeline.StepCount, isSteps ? c.steps : stepsBefore);
    EXPECT_EQ(state->Timeline.TimeScale, isSteps ? scaleBefore : c.scale);
    const std::vector<std::string> checked = CheckedItems();
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_TRUE(checked[0] == c.item || checked[1] == c.item);

    // Choosing the checked item again changes nothing.
    const std::string once = form.Snapshot();
    modes.ChooseResolutionItem(c.item);
    EXPECT_EQ(form.Snapshot(), once);
    EXPECT_EQ(state->Timeline.StepCount, isSteps ? c.steps : stepsBefore);
    EXPECT_EQ(state->Timeline.TimeScale, isSteps ? scaleBefore : c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    EveryItem, ResolutionItem,
    ::testing::Values(ItemCase{"mnuMaxIter250", 250, 0}, ItemCase{"mnuMaxIter500", 500, 0},
                      ItemCase{"mnuMaxIter1000", 1000, 0}, ItemCase{"mnuMaxIter3000", 3000, 0},
                      ItemCase{"mnuMaxIter6000", 6000, 0}, ItemCase{"mnuMaxTime25", 0, 0.25f},
                      ItemCase{"mnuMaxTime5", 0, 0.5f}, ItemCase{"mnuMaxTime1", 0, 1.0f},
                      ItemCase{"mnuMaxtime2", 0, 2.0f}, ItemCase{"mnuMaxTime4", 0, 4.0f},
                      ItemCase{"mnuMaxTime10", 0, 10.0f}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.item); });

using Resolution = ModesTest;

TEST_F(Resolution, ValuesNoItemOffersChangeNothing) {
    const std::string before = form.Snapshot();
    modes.ChooseStepCount(777);
    modes.ChooseStepCount(0);
    modes.ChooseTimeScale(3.0f);
    modes.ChooseTimeScale(-1.0f);
    EXPECT_FALSE(modes.ChooseResolutionItem("mnuMaxTime2"));
    EXPECT_FALSE(modes.ChooseResolutionItem("mnuValveDB"));
    EXPECT_EQ(form.Snapshot(), before);
    EXPECT_EQ(state->Timeline.StepCount, 1000);
    EXPECT_EQ(state->Timeline.TimeScale, 1.0f);
}

TEST_F(Resolution, GroupClearersUncheckTheirWholeGroupOnly) {
    modes.CalcSteps();
    for (const char* item : kStepItems) EXPECT_FALSE(form.Checked(item)) << item;
    EXPECT_TRUE(form.Checked("mnuMaxTime1"));
    modes.TimeMax();
    for (const char* item : kScaleItems) EXPECT_FALSE(form.Checked(item)) << item;
}

}  // namespace
}  // namespace veltrano::modes::testing
