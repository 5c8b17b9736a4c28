// A small help file of known topics for the viewer tests.
#include "HelpTestFiles.h"

#include <QDir>
#include <QFile>

#include "HelpFile.h"

namespace veltrano::help::testing_files {

QString WriteSmallHelpFile(const QString& folder, const QString& name) {
    const std::vector<HelpTopic> topics{
        {10, QStringLiteral("Contents"),
         QStringLiteral("- [Introduction](topic:20)\n- [Valve](topic:30)\n")},
        {20, QStringLiteral("Introduction"),
         QStringLiteral("A loop has a controller.\n\nThe loop closes through the process; "
                        "open the loop with Manual.\n")},
        {30, QStringLiteral("Valve"), QStringLiteral("Dead band. Back to the [contents](#10).\n")},
    };
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(HelpFile::Serialize(topics).toUtf8());
    return path;
}

}  // namespace veltrano::help::testing_files
