// "acesup --solve N [N ...]" and "acesup --census FIRST LAST": the solver
// from the command line, with no window and no display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace acesup {

// When the arguments (without the program's name) are a solver command, runs
// it and returns the exit status: 0, or 2 after a usage line on err for bad
// arguments. Returns nothing for any other command line.
//   --solve:  a line per game, "N won KEYS" (keys as in play: a-d discard,
//             A-D move to an empty pile, _ deals) or "N lost"
//   --census: solves FIRST to LAST on every core and prints how many can be won
std::optional<int> runSolverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace acesup
