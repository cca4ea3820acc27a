// How a sound is played: waited for or looped, and what stands in for a
// file that cannot be heard. The end of a game names its sounds with these;
// the sound service plays them.
#pragma once

namespace acesup {

struct SoundMode {
    enum Timing {
        WaitForEnd,  // the caller waits until the sound has ended
        Loop,        // plays over and over until stopped; never waits
    } timing = WaitForEnd;
    enum IfMissing {
        DefaultSound,  // the program's own default sound in its place
        Silence,
    } ifMissing = DefaultSound;

    bool operator==(const SoundMode&) const = default;
};

inline constexpr SoundMode PlayAndWait{SoundMode::WaitForEnd, SoundMode::DefaultSound};
inline constexpr SoundMode LoopSound{SoundMode::Loop, SoundMode::DefaultSound};
inline constexpr SoundMode LoopSoundOrSilence{SoundMode::Loop, SoundMode::Silence};

}  // namespace acesup
