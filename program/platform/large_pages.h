// Large pages for the solver's tables, where the system offers them.
#pragma once

#include <cstddef>

namespace acesup {

// Asks the system to back the block with large pages. Only advice: where
// there are none, or the system says no, the block stays as it is.
void adviseLargePages(void* block, std::size_t bytes);

}  // namespace acesup
