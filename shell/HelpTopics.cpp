// The help topics of the menus and the launch of the help viewer.
#include "HelpTopics.h"

#include <array>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace veltrano::shell {

namespace {

constexpr std::array kHelpMenuTopics{
    HelpMenuTopic{"mnuHelpContents", 10},      HelpMenuTopic{"mnuHelpIntroduction", 20},
    HelpMenuTopic{"mnuHelpInstructions", 30},  HelpMenuTopic{"mnuHelpValve", 350},
    HelpMenuTopic{"mnuHelpOptions", 40},       HelpMenuTopic{"mnuHelpExercises", 80},
    HelpMenuTopic{"mnuHelpMisc", 90},          HelpMenuTopic{"mnuExerIntroduction", 100},
    HelpMenuTopic{"mnuExercise1", 110},        HelpMenuTopic{"mnuExercise2", 120},
    HelpMenuTopic{"mnuExercise3", 130},        HelpMenuTopic{"mnuExercise4", 140},
    HelpMenuTopic{"mnuExercise5", 150},        HelpMenuTopic{"mnuExercise6", 160},
    HelpMenuTopic{"mnuExercise7", 170},        HelpMenuTopic{"mnuExercise8", 180},
    HelpMenuTopic{"mnuExercise9", 190},        HelpMenuTopic{"mnuExercise10", 200},
    HelpMenuTopic{"mnuExercise11", 210},       HelpMenuTopic{"mnuExercise12", 220},
    HelpMenuTopic{"mnuExercise13", 300},       HelpMenuTopic{"mnuExercise14", 310},
    HelpMenuTopic{"mnuExercise15", 330},       HelpMenuTopic{"mnuExercise16", 370},
    HelpMenuTopic{"mnuExercise17", 390},       HelpMenuTopic{"mnuExercise18", 410},
};

QString ProgramFolderFile(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

}  // namespace

std::span<const HelpMenuTopic> HelpMenuTopics() { return kHelpMenuTopics; }

std::optional<std::int32_t> HelpContextOf(std::string_view menuItem) {
    for (const HelpMenuTopic& topic : kHelpMenuTopics)
        if (topic.menuItem == menuItem) return topic.context;
    return std::nullopt;
}

QString ApplicationHelpFile() { return ProgramFolderFile("Veltrano.hlp"); }

ViewerProcessLauncher::ViewerProcessLauncher()
    : viewerProgram_(ProgramFolderFile("veltrano-help")) {}

ViewerProcessLauncher::ViewerProcessLauncher(QString viewerProgram)
    : viewerProgram_(std::move(viewerProgram)) {}

void ViewerProcessLauncher::Show(const QString& helpFile, std::int32_t context) {
    // The viewer is not this program's child: it stays open when the program ends.
    if (!QProcess::startDetached(viewerProgram_, {helpFile, QString::number(context)}))
        qWarning("The help viewer %s could not be started", qPrintable(viewerProgram_));
}

void OpenHelpTopic(HelpLauncher& launcher, std::int32_t context) {
    launcher.Show(ApplicationHelpFile(), context);
}

std::vector<std::string_view> ConnectHelpActions(QObject& root,
                                                 std::function<void(std::int32_t)> open) {
    std::vector<std::string_view> missing;
    for (const HelpMenuTopic& topic : kHelpMenuTopics) {
        const QString name = QString::fromLatin1(topic.menuItem.data(), qsizetype(topic.menuItem.size()));
        auto* action = root.findChild<QAction*>(name);
        if (!action) {
            missing.push_back(topic.menuItem);
            continue;
        }
        QObject::connect(action, &QAction::triggered, &root,
                         [open, context = topic.context] { open(context); });
    }
    return missing;
}

}  // namespace veltrano::shell
