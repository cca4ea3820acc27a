// The game's rules as the two complete documents that "How To Play" writes out.
#pragma once

#include <cstdint>
#include <vector>

namespace acesup {

// A Windows Write document (no embedded objects), written unchanged as
// "acesup16.wri". Built once; the same bytes on every call and every run.
const std::vector<uint8_t>& RulesWriteDocument();

// The same rules as a plain ASCII HTML page with CR LF line ends and no
// terminating zero, written unchanged as "acesup16.htm". Built once.
const std::vector<uint8_t>& RulesHtmlPage();

}  // namespace acesup
