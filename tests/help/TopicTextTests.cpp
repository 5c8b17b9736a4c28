// Rendering topics: the plain text of the print command and the links the viewer follows.
#include <gtest/gtest.h>

#include "TopicText.h"

namespace veltrano::help {
namespace {

TEST(TopicLink, LeadsToATopicOnlyInItsTwoForms) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"topic:160", 160},  {"#160", 160},           {"topic:abc", std::nullopt},
        {"topic:", std::nullopt}, {"#", std::nullopt}, {"160", std::nullopt},
        {"https://example.org/#160", std::nullopt},   {"page.html#160", std::nullopt},
    };
    for (const auto& [href, expected] : cases)
        EXPECT_EQ(ContextOfLink(QUrl(QString::fromLatin1(href))), expected) << href;
}

TEST(TopicLink, FindsEveryLinkOnceInOrder) {
    const TopicLinks links = LinksOf(QStringLiteral(
        "See [Options](topic:40) and [the valve](#350).\n\n"
        "- again [Options](topic:40)\n- [web](https://example.org)\n\n"
        "| a | b |\n|---|---|\n| [Contents](topic:10) | [odd](topic:x) |\n"));
    EXPECT_EQ(links.contexts, (std::vector<std::int32_t>{40, 350, 10}));
    EXPECT_EQ(links.others, (QStringList{QStringLiteral("https://example.org"), QStringLiteral("topic:x")}));
}

TEST(TopicPlainText, KeepsTheShapeOfTheTopic) {
    const HelpTopic topic{30, QStringLiteral("Instructions"), QStringLiteral(
        "Press [Run](topic:20) to start.\n\n"
        "## The charts\n\n"
        "- black\n- red\n\n"
        "1. first\n2. second\n\n"
        "| Box | Limit | Note |\n|---|---|---|\n| Gain | 0.02 to 5000 | |\n| Lag | | |\n\n"
        "> A note.\n")};
    const QString text = TopicPlainText(topic);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Instructions\n============\n\nPress Run to start.\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The charts\n----------\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("- black\n- red\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1. first\n2. second\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Box | Limit | Note\nGain | 0.02 to 5000 |\nLag |  |\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("> A note.\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("topic:")));
}

}  // namespace
}  // namespace veltrano::help
