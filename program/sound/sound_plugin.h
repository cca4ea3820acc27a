// The sound module's object: it makes the back end on QSoundEffect.
#pragma once

#include <QObject>

#include "program/sound/sound_module.h"

namespace acesup {

class EffectSoundModule : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ACESUP_SOUND_MODULE_IID)
    Q_INTERFACES(acesup::SoundModule)
public:
    std::unique_ptr<SoundBackEnd> createBackEnd() override;
};

}  // namespace acesup
