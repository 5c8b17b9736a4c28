// The numeric test, the number writing and the coupling formulas of the entry boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "NumberText.h"
#include "RoundHalfEven.h"

namespace veltrano::entry {
namespace {

struct NumberCase {
    std::string text;
    bool isNumber;
    double value;  // read only when isNumber
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumericTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumericTest, ClassifiesAndReads) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(IsNumber(c.text), c.isNumber);
    if (c.isNumber) {
        EXPECT_EQ(NumberValue(c.text), c.value);
    } else {
        EXPECT_EQ(NumberValue(c.text), 0.0);
    }
}

const std::string kHugeDigits(400, '9');                 // beyond the double range
const std::string kThousandDigits = "1" + std::string(1000, '0');
const std::string kLongFraction = "0." + std::string(3000, '3');
const std::string kTooTiny = "0." + std::string(400, '0') + "1";     // underflows to 0
const std::string kSubnormal = "0." + std::string(309, '0') + "1";   // 1e-310
const std::string kManyZeros = "0." + std::string(2000, '0');

INSTANTIATE_TEST_SUITE_P(
    Texts, NumericTest,
    ::testing::Values(
        // Plain, signed and blank-surrounded decimals, as typed or pasted.
        NumberCase{"0", true, 0}, NumberCase{"70", true, 70}, NumberCase{"0.5", true, 0.5},
        NumberCase{".02", true, 0.02}, NumberCase{"250.", true, 250},
        NumberCase{"133.", true, 133}, NumberCase{"-50", true, -50},
        NumberCase{"+3", true, 3}, NumberCase{"-.5", true, -0.5},
        NumberCase{"  12 ", true, 12}, NumberCase{"\t7\t", true, 7},
        NumberCase{"007", true, 7}, NumberCase{"-0", true, 0},
        NumberCase{kLongFraction, true, 1.0 / 3}, NumberCase{kManyZeros, true, 0},
        // Forms that are no number.
        NumberCase{"", false, 0}, NumberCase{"   ", false, 0}, NumberCase{".", false, 0},
        NumberCase{"-", false, 0}, NumberCase{"+", false, 0}, NumberCase{"-.", false, 0},
        NumberCase{"1.2.3", false, 0}, NumberCase{"..5", false, 0},
        NumberCase{"Off", false, 0}, NumberCase{"Yes", false, 0},
        NumberCase{"12abc", false, 0}, NumberCase{"abc12", false, 0},
        NumberCase{"1e3", false, 0}, NumberCase{"1E-3", false, 0},
        NumberCase{"1,000", false, 0}, NumberCase{"0,5", false, 0},
        NumberCase{"$5", false, 0}, NumberCase{"5%", false, 0},
        NumberCase{"--5", false, 0}, NumberCase{"+-5", false, 0}, NumberCase{"5-", false, 0},
        NumberCase{"- 5", false, 0}, NumberCase{"1 2", false, 0},
        NumberCase{"nan", false, 0}, NumberCase{"NaN", false, 0}, NumberCase{"inf", false, 0},
        NumberCase{"-Infinity", false, 0}, NumberCase{"0x1A", false, 0},
        NumberCase{"\xC2\xA0" "5", false, 0}, NumberCase{"5\xC3\xA9", false, 0},
        NumberCase{std::string("5\0", 2), false, 0}, NumberCase{"5\n", false, 0},
        // Values a double cannot hold.
        NumberCase{kHugeDigits, false, 0}, NumberCase{"-" + kHugeDigits, false, 0},
        NumberCase{kTooTiny, false, 0}, NumberCase{kSubnormal, false, 0}));

TEST(NumericTest, ThousandDigitNumberIsTooLargeForADouble) {
    // 10^1000 lies beyond the double range, so it is no number.
    EXPECT_FALSE(IsNumber(kThousandDigits));
    EXPECT_TRUE(IsNumber("1" + std::string(300, '0')));
    EXPECT_EQ(NumberValue("1" + std::string(300, '0')), 1e300);
}

TEST(NumericTest, NegativeZeroReadsAsZero) {
    EXPECT_FALSE(std::signbit(NumberValue("-0")));
    EXPECT_FALSE(std::signbit(NumberValue("-0.000")));
}

struct FormatCase {
    double value;
    std::string text;
};

TEST(FormatNumberTest, WritesPlainDecimals) {
    const FormatCase cases[] = {
        {0.5, "0.5"},          {0.02, "0.02"},       {333.33, "333.33"},
        {1000, "1000"},        {0, "0"},             {-0.0, "0"},
        {-0.2, "-0.2"},        {100000, "100000"},   {4761.9, "4761.9"},
        {3.0003, "3.0003"},    {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},              {123456789012345678.0, "123456789012346000"},
        {1e-7, "0.0000001"},   {0.0001, "0.0001"},   {1e15, "1000000000000000"},
        {-1234.5, "-1234.5"},  {1e308, "1" + std::string(308, '0')},
        {1e-300, "0." + std::string(299, '0') + "1"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const FormatCase& c : cases) {
        const std::string written = FormatNumber(c.value);
        EXPECT_EQ(written, c.text) << c.value;
        EXPECT_TRUE(IsNumber(written)) << written;
    }
}

TEST(FormatNumberTest, WrittenTextsReadBackAsTheValueTo15Digits) {
    for (double value : {0.1, 0.3333, 6.9979, 303.0303, 12345.6789, 1e-12, 7e250, -42.25}) {
        const double back = NumberValue(FormatNumber(value));
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-14) << value;
    }
}

TEST(CouplingFormatTest, HundredOverRoundsHalfUpToTwoDecimals) {
    const FormatCase cases[] = {
        {3, "33.33"},  {0.3, "333.33"}, {200, "0.5"},     {7, "14.29"},    {4000, "0.03"},
        {0.001, "100000"}, {5000, "0.02"}, {0.02, "5000"}, {0.021, "4761.9"},
        {4761.9, "0.02"}, {333.33, "0.3"}, {0.03, "3333.33"}, {1234, "0.08"}, {0.08, "1250"},
        {300, "0.33"}, {0.33, "303.03"}, {150, "0.67"}, {0.67, "149.25"}, {-5, "-20"},
        {1e300, "0"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatHundredOver(c.value), c.text) << c.value;
}

TEST(CouplingFormatTest, ReciprocalRoundsHalfUpToFourDecimals) {
    const FormatCase cases[] = {
        {3, "0.3333"}, {0.3333, "3.0003"}, {7, "0.1429"}, {0.1429, "6.9979"},
        {300, "0.0033"}, {0.0033, "303.0303"}, {0.25, "4"}, {25000, "0"}, {2, "0.5"},
        {999, "0.001"}, {0.001, "1000"}, {1000, "0.001"}, {10000, "0.0001"},
        {20000, "0.0001"}, {20001, "0"}, {0.0001, "10000"}, {0.0005, "2000"}, {-5, "-0.2"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatReciprocal(c.value), c.text) << c.value;
}

TEST(CouplingFormatTest, QuotientsBeyondTheDoubleRangeStayReadableNumbers) {
    // 10000 / v overflows here; the text is still a number the rules can read and limit.
    for (double tiny : {1e-305, 3e-307, -1e-306}) {
        EXPECT_TRUE(IsNumber(FormatReciprocal(tiny))) << tiny;
        EXPECT_TRUE(IsNumber(FormatHundredOver(tiny))) << tiny;
        EXPECT_GT(std::fabs(NumberValue(FormatReciprocal(tiny))), 1e300) << tiny;
    }
    EXPECT_EQ(FormatHundredOver(0), "0");
    EXPECT_EQ(FormatReciprocal(0), "0");
    EXPECT_EQ(FormatReciprocal(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(LagDampingFactorTest, CutsToTwoDecimals) {
    EXPECT_EQ(LagDampingFactor(1, 3), 1.15);
    EXPECT_EQ(LagDampingFactor(3, 1), 1.15);
    EXPECT_EQ(LagDampingFactor(1, 1), 1);
    EXPECT_EQ(LagDampingFactor(0.5, 10), 2.34);
    EXPECT_EQ(LagDampingFactor(0.3, 3), 1.73);
    for (double lag : {0.1, 0.3, 0.7, 2.5, 9.9, 1234.5}) {
        EXPECT_EQ(LagDampingFactor(lag, lag), 1) << lag;
    }
}

TEST(LagDampingFactorTest, LagsBeyondTheFormulasRange) {
    // Products and sums that leave the double range still give the ratio.
    EXPECT_EQ(LagDampingFactor(1e200, 1e200), 1);
    EXPECT_EQ(LagDampingFactor(1e-200, 1e-200), 1);
    EXPECT_EQ(LagDampingFactor(1e308, 1e308), 1);
    EXPECT_TRUE(std::isfinite(LagDampingFactor(1e300, 1e-300)));
    // No real value: a lag of 0 or lags of opposite signs.
    EXPECT_TRUE(std::isnan(LagDampingFactor(0, 3)));
    EXPECT_TRUE(std::isnan(LagDampingFactor(-1, 3)));
    EXPECT_TRUE(std::isnan(LagDampingFactor(std::numeric_limits<double>::infinity(), 3)));
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {12.5, 12}, {25.5, 26}, {50.5, 50},
        {2.4, 2}, {2.6, 3}, {-2.5, -2}, {-3.5, -4}, {-0.4, 0}, {18.5, 18}, {19.5, 20},
        {1e300, 1e300},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

}  // namespace
}  // namespace veltrano::entry
