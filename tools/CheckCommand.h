// veltrano-sim --check EXERCISE SESSION: the goals of an exercise file over the cases of a
// session file, for grading a folder of students' sessions with a shell loop.
#pragma once

#include <ostream>
#include <string>

namespace veltrano::tools {

// Exit statuses of --check beside the program's own 0 (every goal met) and 2 (a file refused).
inline constexpr int kSomeGoalsNotMet = 3;

// Writes one line per goal to out, as Check My Answer words it, and returns 0 when every goal
// is met and kSomeGoalsNotMet when some are not. A file that is refused (or that is of the
// wrong kind: an exercise without goals' file, a session without cases) gives its one-line
// message on err and 2. The exercise may also be a session file that carries its exercise.
int CheckAnswerCommand(const std::string& exercisePath, const std::string& sessionPath,
                       std::ostream& out, std::ostream& err);

}  // namespace veltrano::tools
