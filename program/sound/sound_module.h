// What the program and its sound module agree on. The module holds all that
// plays sound (QtMultimedia and the audio libraries under it), so that the
// program loads none of it until its first sound.
#pragma once

#include <QString>
#include <QtPlugin>
#include <memory>

#include "program/platform/platform.h"

namespace acesup {

// The sound service as the module makes it.
class SoundBackEnd : public Sound {
public:
    // What is sounding, as the back end last set it: the file's absolute
    // path, DefaultSoundName, or empty. Meant for diagnostics and tests.
    virtual QString sounding() const = 0;
};

// The module's one object, found by its interface.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual std::unique_ptr<SoundBackEnd> createBackEnd() = 0;
};

}  // namespace acesup

// Raised with any change to the two classes above, so that a module built
// against other ones is refused rather than called.
#define ACESUP_SOUND_MODULE_IID "org.halvek.AcesUp.SoundModule/2"
Q_DECLARE_INTERFACE(acesup::SoundModule, ACESUP_SOUND_MODULE_IID)
