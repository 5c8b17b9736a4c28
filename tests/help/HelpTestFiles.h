// A small help file of known topics for the viewer tests.
#pragma once

#include <QString>

namespace veltrano::help::testing_files {

// Writes the file into folder and returns its path. Topics: 10 Contents (links to 20 and
// 30), 20 Introduction (the word "loop" three times), 30 Valve (links back to #10).
QString WriteSmallHelpFile(const QString& folder, const QString& name = QStringLiteral("Small.hlp"));

}  // namespace veltrano::help::testing_files
