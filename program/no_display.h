// Qt ends a program that finds no display with a fatal message and an abort,
// which leaves a core dump and a screenful of plugin text. While the
// application object connects to the display, this catches that and ends the
// program with one line on standard error and exit status 1.
#pragma once

namespace acesup {

class NoDisplayExit {
public:
    NoDisplayExit();
    // Puts the previous message handler back and passes on what Qt said
    // meanwhile.
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};

}  // namespace acesup
