// The help topics of the menus: every item opens its context number through the launcher,
// the help file beside the program holds every one of them, and the viewer is started
// detached with the file and the number.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "HelpFile.h"
#include "HelpTopics.h"

namespace veltrano::shell {
namespace {

// The menu items and their context numbers, in the order of the menu bar: the Exercises
// menu, then the Help menu.
const std::pair<const char*, std::int32_t> kExpected[] = {
    {"mnuExerIntroduction", 100}, {"mnuExercise1", 110},       {"mnuExercise2", 120},
    {"mnuExercise3", 130},        {"mnuExercise4", 140},       {"mnuExercise5", 150},
    {"mnuExercise6", 160},        {"mnuExercise7", 170},       {"mnuExercise8", 180},
    {"mnuExercise9", 190},        {"mnuExercise10", 200},      {"mnuExercise11", 210},
    {"mnuExercise12", 220},       {"mnuExercise13", 300},      {"mnuExercise14", 310},
    {"mnuExercise15", 330},       {"mnuExercise16", 370},      {"mnuExercise17", 390},
    {"mnuExercise18", 410},       {"mnuHelpContents", 10},     {"mnuHelpIntroduction", 20},
    {"mnuHelpInstructions", 30},  {"mnuHelpValve", 350},       {"mnuHelpOptions", 40},
    {"mnuHelpExercises", 80},     {"mnuHelpMisc", 90},
};

TEST(HelpTopics, EveryMenuItemHasItsContextNumber) {
    const auto table = HelpMenuTopics();
    ASSERT_EQ(table.size(), std::size(kExpected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].menuItem, kExpected[i].first);
        EXPECT_EQ(table[i].context, kExpected[i].second) << kExpected[i].first;
        EXPECT_EQ(HelpContextOf(kExpected[i].first), kExpected[i].second);
    }
    EXPECT_EQ(HelpContextOf("mnuFilePrint"), std::nullopt);
    EXPECT_EQ(HelpContextOf("mnuExercise19"), std::nullopt);
}

TEST(HelpTopics, TheHelpFileBesideTheProgramHoldsEveryTopic) {
    EXPECT_EQ(ApplicationHelpFile(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Veltrano.hlp")));
    EXPECT_EQ(QFileInfo(ApplicationHelpFile()).canonicalFilePath(),
              QFileInfo(QStringLiteral(VELTRANO_HELP_FILE)).canonicalFilePath())
        << "the build puts the help file beside the programs";
    const help::HelpFile::Loaded loaded = help::HelpFile::Load(QStringLiteral(VELTRANO_HELP_FILE));
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    for (const HelpMenuTopic& topic : HelpMenuTopics())
        EXPECT_NE(loaded.file.Find(topic.context), nullptr) << topic.menuItem << " " << topic.context;
}

TEST(HelpTopics, TheViewerStartsDetachedWithFileAndNumber) {
    EXPECT_EQ(ViewerProcessLauncher().ViewerProgram(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("veltrano-help")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("arguments"));
    const QString fakeViewer = dir.filePath(QStringLiteral("veltrano-help"));
    {
        QFile script(fakeViewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ViewerProcessLauncher launcher(fakeViewer);
    launcher.Show(QStringLiteral("/opt/veltrano/Veltrano.hlp"), 160);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(recorded.readAll(), QByteArray("/opt/veltrano/Veltrano.hlp|160|"));

    // A viewer that is not there leaves the program going.
    ViewerProcessLauncher absent(dir.filePath(QStringLiteral("no-such-viewer")));
    absent.Show(QStringLiteral("x.hlp"), 10);
}

}  // namespace
}  // namespace veltrano::shell
