// The exercise presets and the common reset's texts, exactly as the exercises write them.
#include "ExerciseTables.h"

#include <array>
#include <cstddef>

namespace veltrano::modes {
namespace {

constexpr PresetStep Write(std::string_view box, std::string_view text) {
    return {PresetAction::Write, box, text, 0};
}
constexpr PresetStep Select(std::string_view button) {
    return {PresetAction::Select, button, {}, 0};
}
constexpr PresetStep Steps(double steps) { return {PresetAction::StepCount, {}, {}, steps}; }
constexpr PresetStep Scale(double scale) { return {PresetAction::TimeScale, {}, {}, scale}; }
constexpr PresetStep kDerivOnError{PresetAction::DerivOnError, {}, {}, 0};
constexpr PresetStep kVelocityOn{PresetAction::VelocityOn, {}, {}, 0};
constexpr PresetStep kQuadraticOn{PresetAction::QuadraticOn, {}, {}, 0};
// Controller Manual, as a click on its button does.
constexpr PresetStep kManual = Select("optContMan");

template <std::size_t N, std::size_t M>
constexpr std::array<PresetStep, N + M> Join(const std::array<PresetStep, N>& head,
                                             const std::array<PresetStep, M>& tail) {
    std::array<PresetStep, N + M> joined{};
    for (std::size_t i = 0; i < N; ++i) joined[i] = head[i];
    for (std::size_t i = 0; i < M; ++i) joined[N + i] = tail[i];
    return joined;
}

constexpr std::array kSignOn{
    // Single loop.
    Write("txtLoadChg", "0"), Write("txtSetPoint", "70"), Write("txtContGain", "0.5"),
    Write("txtContPB", "200"), Write("txtContResTime", "2"), Write("txtContResAct", "0.5"),
    Write("txtContDeriv", "0"), Write("txtFilter", "0"), Write("txtPlantGain", "5"),
    Write("txtPlantDeadTime", "0.5"), Write("txtPlantLag", "1"), Write("txtPlantLag2", "0"),
    Write("txtInteg", "No"), Write("txtOutput", "50"),
    // Primary controller.
    Write("txtMastSP", "70"), Write("txtMastKc", "0.2"), Write("txtMastPB", "500"),
    Write("txtMastResTime", "4"), Write("txtMastResRate", "0.25"), Write("txtMastDeriv", "0"),
    Write("txtMastFilt", "0"), Select("optPrimCas"),
    // Secondary controller.
    Write("txtSlaveSP", "50"), Write("txtSlaveKc", "2"), Write("txtSlavePB", "50"),
    Write("txtSlaveResTime", "2"), Write("txtSlaveResRate", "0.5"), Write("txtSlaveOut", "50"),
    Select("optSlaveCas"),
    // Secondary process.
    Write("txtSlaveDT", "0.5"), Write("txtSlaveL1", "1"), Write("txtSlaveL2", "0"),
    Write("txtSlaveLoad", "0"),
};

constexpr std::array<PresetStep, 0> kNoWrites{};

constexpr std::array kEx1{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.2"), Write("txtContPB", "500"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "5"), Write("txtPlantLag", "1"),
};
constexpr std::array kEx2{
    Write("txtSetPoint", "60"), Write("txtContGain", "1"), Write("txtContPB", "100"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "0"), Write("txtPlantLag", "1"),
};
constexpr std::array kEx3{
    Write("txtSetPoint", "55"), Write("txtContGain", "1"), Write("txtContPB", "100"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "0"), Write("txtPlantLag", "1"),
    kDerivOnError,
};
constexpr std::array kEx4{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.1"), Write("txtContPB", "1000"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "2"), Write("txtPlantLag", "0.5"),
};
constexpr std::array kEx5{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.6"), Write("txtContPB", "167"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "2"), Write("txtPlantLag", "0.5"),
};
constexpr std::array kEx6{
    Write("txtPlantGain", "2"), Write("txtPlantLag", "0.3"), Write("txtPlantLag2", "3"),
    kManual, Write("txtOutput", "70"),
};
constexpr std::array kEx7{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.6"), Write("txtContPB", "167"),
    Write("txtPlantGain", "2"), Write("txtPlantLag", "0.3"),
    kManual, Write("txtOutput", "70"),
};
constexpr std::array kEx8{
    Write("txtSetPoint", "50"), Write("txtContGain", "0.02"), Write("txtContPB", "5000"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "5"), Write("txtPlantLag", "0.5"),
    Write("txtPlantLag2", "3"), Write("txtLoadChg", "10"),
};
constexpr std::array kEx9{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.25"), Write("txtContPB", "400"),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "4"), Write("txtPlantLag", "0"),
    Write("txtPlantDeadTime", "1"),
};
constexpr std::array kEx10{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.25"), Write("txtContPB", "400"),
    Write("txtPlantGain", "2"), Write("txtPlantLag", "2"), Write("txtPlantDeadTime", "1"),
    kManual, Write("txtOutput", "60"),
};
// The trailing points of "250." and "133." stay; the full check reads them as numbers.
constexpr std::array kEx11{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.4"), Write("txtContPB", "250."),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "5"), Write("txtPlantLag", "1"),
};
constexpr std::array kEx12{
    Write("txtSetPoint", "60"), Write("txtContGain", "0.75"), Write("txtContPB", "133."),
    Write("txtContResTime", "Off"), Write("txtPlantGain", "2"), Write("txtPlantLag", "0"),
    Write("txtInteg", "Yes"),
};
constexpr std::array kEx13{
    Write("txtSetPoint", "70"), Write("txtContGain", "5"), Write("txtContPB", "20"),
    Write("txtContResTime", "4"), Write("txtContResAct", "0.25"), Write("txtPlantGain", "5"),
    Write("txtPlantDeadTime", "0.1"), Write("txtPlantLag", "1"), Write("txtPlantLag2", "10"),
    Steps(3000), Scale(4),
};
// The velocity toggle has just set the limit to 100; the box shows that value.
constexpr std::array kEx14{
    kVelocityOn, Write("txtVelocity", "100"),
    Write("txtSetPoint", "70"), Write("txtContGain", "2"), Write("txtContPB", "50"),
    Write("txtContResTime", "2"), Write("txtContResAct", "0.5"), Write("txtPlantGain", "10"),
    Write("txtPlantDeadTime", "0.1"), Write("txtPlantLag", "0.5"), Write("txtPlantLag2", "10"),
    Write("txtInteg", "No"),
};
constexpr std::array kEx15{
    Write("txtSetPoint", "70"), Write("txtContGain", "0.3"), Write("txtContPB", "333"),
    kQuadraticOn,
    Write("txtDampPeriod", "3"), Write("txtDampFactor", "0.25"), Write("txtPlantGain", "1"),
    Write("txtPlantDeadTime", "0.1"), Write("txtInteg", "No"),
    kManual, Write("txtOutput", "80"),
};

// The secondary process and primary process of every cascade exercise.
constexpr std::array kCascadeTail{
    Write("txtSlaveLoad", "10"), Write("txtSlaveDT", "0.5"), Write("txtSlaveL1", "1"),
    Write("txtSlaveL2", "0"), Write("txtPlantGain", "5"), Write("txtPlantDeadTime", "1"),
    Write("txtPlantLag", "1"), Write("txtPlantLag2", "3"), Write("txtInteg", "No"),
};
constexpr std::array kEx16 = Join(
    std::array{
        Select("optSlaveAuto"), Scale(4),
        Write("txtSlaveSP", "50"), Write("txtSlaveKc", "2"), Write("txtSlaveResTime", "2"),
    },
    kCascadeTail);
constexpr std::array kEx17 = Join(
    std::array{
        Select("optSlaveCas"), Scale(4),
        Write("txtMastSP", "50"), Write("txtMastKc", "0.25"), Write("txtMastResTime", "10"),
        Write("txtMastDeriv", "0"), Write("txtMastFilt", "0"),
        Write("txtSlaveSP", "50"), Write("txtSlaveKc", "2"), Write("txtSlaveResTime", "2"),
    },
    kCascadeTail);
constexpr std::array kEx18 = Join(
    std::array{
        Select("optPrimSL"), Scale(4),
        Write("txtMastSP", "50"), Write("txtMastKc", "0.25"), Write("txtMastResTime", "10"),
        Write("txtMastDeriv", "0"), Write("txtMastFilt", "0"),
    },
    kCascadeTail);

// Shown by ExNote word for word, spelling included.
constexpr std::array<std::string_view, kExerciseCount> kExplanations{
    // 0
    "Exercise 0 returns the settings to the sign-on conditions.",
    // 1
    "Exercise 1 demonstrates the error with proportional-only control. Run the "
    "conditions set and then increase the Controller Gain in steps, like 0.4, 0.6 "
    "and 0.8 to see that the error is always present without integral action.",
    // 2
    "Exercise 2 demonstrates integral action, open-loop. Run the conditions set and "
    "then set the Integral Time to 10, then 3 and then 1.",
    // 3
    "Exercise 3 demostrates derivative action, open-loop. Run the conditions set and "
    "then try Derivitive Times of 1 and 10.",
    // 4
    "Exercise 4 demonstrates the basic closed-loop response. Run the conditions set "
    "and then try Controller Gains of 0.3, 0.6 and 1.1.",
    // 5
    "Exercise 5 demonstrates the effect of integral action. Run the conditions set "
    "and then try Integral Times of 2, 1 and 0.5.",
    // 6
    "Exercise 6 demonstrates open-loop testing to get the parameters necessary to "
    "calculate controller settings. Refer to  Help Exerxise 6 for more details.",
    // 7
    "Exercise 7 sets up the conditions to demonstrate when to use the tuning formula "
    "variations. Refer to Help Exercise 7 for more information.",
    // 8
    "Exercise 8 demonstrates the maximum error for step load changes. Run the "
    "conditions set and then try Controller Gains of 0.2, 1 and 1.5. Notice the "
    "maximum error timing and amount.",
    // 9
    "Exercise 9 demonstrates the relationship between natural period and dead time. "
    "Run the conditions set and then introduce Integration in the Process. Increase "
    "the Controller Gain to get a cycle and compare the natural period with the dead "
    "time.",
    // 10
    "Exercise 10 illustrates what Process Gain is. Run the conditions set and then "
    "double the Process Gain to 4.",
    // 11
    "Exercise 11 is an effort to demonstrate what filtering does. Run the conditions "
    "set and then try Filter settings of 0.2, 0.4 and 0.8. Notice it makes the "
    "response somewhat slower and more cyclic. This software is poorly suited to "
    "showing the effect of filtering. Refer to Help Exercise 11 for more information.",
    // 12
    "Exercise 12 is to illustrate that Integral Action with an integrating process "
    "should not be set too agressively. Refer to Help Exercise 12 for more details. ",
    // 13
    "Exercise 13 is to illustrate what dead band does. Refer to Help, Exercise 13, "
    "for more details.",
    // 14
    "Exercise 14 is to illustrate what Velocity Limiting can do. Run the conditions "
    "imposed and then click off the Velocity Limiting option from the Menu Bar and "
    "rerun. See the Help Topic for more details.",
    // 15
    "Exercise 15, Underdamped Quadratic. This exercise introduces some complexities "
    "to control. It would be best to refer to the writeup in Help.",
    // 16
    "Exercise 16, Cascade Control. Tuning of Secondary Controller. Run the "
    "conditions set and observe the response of the Controlled Variable to the Load "
    "Change. Try different Secondary Controller settings if you wish.",
    // 17
    "Exercise 17, Cascade Control. Tuning of Primary Controller. Run the conditions "
    "set and observe the response of the Controlled Variable to the Load Change. Try "
    "different Primary Controller settings if you wish.",
    // 18
    "Exercise 18, Single loop control of the process used for cascade. Run the "
    "conditions set and observe the response of the controlled variable to the Load "
    "Change. Try different controller settings if you wish.",
};

using enum LoopArrangement;
const std::array<ExercisePreset, kExerciseCount> kPresets{{
    {Unchanged, kNoWrites, kExplanations[0]},
    {SingleLoop, kEx1, kExplanations[1]},
    {SingleLoop, kEx2, kExplanations[2]},
    {SingleLoop, kEx3, kExplanations[3]},
    {SingleLoop, kEx4, kExplanations[4]},
    {SingleLoop, kEx5, kExplanations[5]},
    {SingleLoop, kEx6, kExplanations[6]},
    {SingleLoop, kEx7, kExplanations[7]},
    {SingleLoop, kEx8, kExplanations[8]},
    {SingleLoop, kEx9, kExplanations[9]},
    {SingleLoop, kEx10, kExplanations[10]},
    {SingleLoop, kEx11, kExplanations[11]},
    {SingleLoop, kEx12, kExplanations[12]},
    {SingleLoop, kEx13, kExplanations[13]},
    {SingleLoop, kEx14, kExplanations[14]},
    {SingleLoop, kEx15, kExplanations[15]},
    {Cascade, kEx16, kExplanations[16]},
    {Cascade, kEx17, kExplanations[17]},
    {Cascade, kEx18, kExplanations[18]},
}};

}  // namespace

const ExercisePreset& ExercisePresetFor(int number) {
    if (number < 0 || number >= kExerciseCount) return kPresets[0];
    return kPresets[static_cast<std::size_t>(number)];
}

std::span<const PresetStep> SignOnWrites() { return kSignOn; }

}  // namespace veltrano::modes
