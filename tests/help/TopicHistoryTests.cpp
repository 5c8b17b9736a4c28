// The viewer's back and forward list.
#include <gtest/gtest.h>

#include "TopicHistory.h"

namespace veltrano::help {
namespace {

TEST(TopicHistory, GoesBackAndForwardAndDropsTheForwardPartOnAVisit) {
    TopicHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Back(), std::nullopt);
    EXPECT_EQ(history.Current(), std::nullopt);

    history.Visit(10);
    history.Visit(20);
    history.Visit(20);  // the same topic again is no new step
    history.Visit(30);
    EXPECT_EQ(history.Back(), 20);
    EXPECT_EQ(history.Back(), 10);
    EXPECT_EQ(history.Back(), std::nullopt);
    EXPECT_EQ(history.Current(), 10);
    EXPECT_EQ(history.Forward(), 20);
    EXPECT_TRUE(history.CanGoForward());

    history.Visit(40);
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Forward(), std::nullopt);
    EXPECT_EQ(history.Back(), 20);
    EXPECT_EQ(history.Back(), 10);

    history.Clear();
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Current(), std::nullopt);
}

}  // namespace
}  // namespace veltrano::help
