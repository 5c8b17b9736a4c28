// The help file format: writing, reading back, and every way a file can be refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HelpFile.h"

namespace veltrano::help {
namespace {

TEST(HelpFile, ReadsBackWhatItWrites) {
    const std::vector<HelpTopic> topics{
        {10, QStringLiteral("Contents"), QStringLiteral("See [Options](topic:40).\n\n- one\n- two")},
        {40, QStringLiteral("Options"), QStringLiteral("## Controller\n\nText with ::topic inside a line.")},
        {350, QStringLiteral("Valve: dead band, velocity"), QStringLiteral("Ünïcode ±50 %")},
    };
    const HelpFile::Loaded loaded = HelpFile::Parse(HelpFile::Serialize(topics));
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    ASSERT_EQ(loaded.file.Topics().size(), topics.size());
    for (std::size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(loaded.file.Topics()[i].context, topics[i].context);
        EXPECT_EQ(loaded.file.Topics()[i].title, topics[i].title);
        EXPECT_EQ(loaded.file.Topics()[i].markdown, topics[i].markdown);
    }
    ASSERT_NE(loaded.file.Find(350), nullptr);
    EXPECT_EQ(loaded.file.Find(350)->title, QStringLiteral("Valve: dead band, velocity"));
    EXPECT_EQ(loaded.file.Find(20), nullptr);
}

TEST(HelpFile, AcceptsWindowsLineEnds) {
    const HelpFile::Loaded loaded =
        HelpFile::Parse(QStringLiteral("Veltrano help 1\r\n::topic 20 Introduction\r\nBody line\r\n"));
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.file.Find(20)->title, QStringLiteral("Introduction"));
    EXPECT_EQ(loaded.file.Find(20)->markdown, QStringLiteral("Body line"));
}

struct RefusedText {
    const char* name;
    const char* text;
    const char* reason;  // part of the error
};

class HelpFileRefuses : public testing::TestWithParam<RefusedText> {};

TEST_P(HelpFileRefuses, NamesTheReason) {
    const HelpFile::Loaded loaded = HelpFile::Parse(QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.file.Topics().empty());
    EXPECT_TRUE(loaded.error.contains(QString::fromUtf8(GetParam().reason)))
        << loaded.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HelpFileRefuses,
    testing::Values(
        RefusedText{"Empty", "", "not a Veltrano help file"},
        RefusedText{"OtherFile", "# Some markdown\n::topic 10 Contents\n", "not a Veltrano help file"},
        RefusedText{"TextBeforeTopics", "Veltrano help 1\nstray\n::topic 10 Contents\n", "line 2"},
        RefusedText{"NoNumber", "Veltrano help 1\n::topic Contents\n", "no valid context number"},
        RefusedText{"NumberTooLarge", "Veltrano help 1\n::topic 99999999999 Big\n", "no valid context number"},
        RefusedText{"NoTitle", "Veltrano help 1\n::topic 10\nbody\n", "topic 10 has no title"},
        RefusedText{"Twice", "Veltrano help 1\n::topic 10 A\n::topic 20 B\n::topic 10 C\n",
                    "line 4: context number 10 appears twice"},
        RefusedText{"NoTopics", "Veltrano help 1\n\n\n", "no topics"}),
    [](const testing::TestParamInfo<RefusedText>& info) { return std::string(info.param.name); });

TEST(HelpFile, LoadReportsFilesItCannotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("Veltrano.hlp"));
    HelpFile::Loaded loaded = HelpFile::Load(missing);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error.contains(missing) && loaded.error.contains(QStringLiteral("no such file")))
        << loaded.error.toStdString();

    loaded = HelpFile::Load(dir.path());  // a folder, not a file
    EXPECT_FALSE(loaded.ok());

    QFile wrong(missing);
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("MZ\x90\x00\x03 binary junk", 16);
    wrong.close();
    loaded = HelpFile::Load(missing);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error.startsWith(missing)) << loaded.error.toStdString();
}

TEST(ContextNumber, AcceptsDecimalWholeNumbersOnly) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"10", 10},           {" 160 ", 160},       {"0410", 410},       {"-5", -5},
        {"2147483647", 2147483647},                 {"2147483648", std::nullopt},
        {"", std::nullopt},   {"abc", std::nullopt}, {"1e3", std::nullopt}, {"+5", std::nullopt},
        {"16 0", std::nullopt}, {"1.0", std::nullopt}, {"\u0663", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseContextNumber(QString::fromUtf8(text)), expected) << text;
}

}  // namespace
}  // namespace veltrano::help
