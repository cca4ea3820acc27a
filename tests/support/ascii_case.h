// Names in the other case, for tests of readers that match names without
// regard to the case of the letters A to Z (and of nothing else).
#pragma once

#include <string>

namespace acesup {

inline std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

}  // namespace acesup
