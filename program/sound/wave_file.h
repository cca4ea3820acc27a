// RIFF/WAVE files as far as the sound service needs them: how long one
// plays, how long a synchronous sound may hold its caller, and the program's
// own default sound. Plain functions on QtCore, shared by the program and its
// sound module.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace acesup {

// What the back end reports while the default sound plays.
inline constexpr const char* DefaultSoundName = ":default";

// The program's own default sound: a short two-tone chime, 16-bit PCM.
QByteArray defaultSoundWav();
// The playing time of the default sound in milliseconds.
int defaultSoundLengthMs();

// The playing time of a RIFF/WAVE file in milliseconds, from its "fmt " and
// "data" chunks; null when it is not one.
std::optional<int> wavDurationMs(QIODevice& wav);
// The same for a file, named relative to the working directory; null when
// it cannot be read or is not a wave file.
std::optional<int> wavFileDurationMs(const QString& path);

// How long a synchronous sound is waited for: its length and a second, at
// most ten seconds; ten when the length is unknown.
int syncWaitLimitMs(std::optional<int> durationMs);

}  // namespace acesup
