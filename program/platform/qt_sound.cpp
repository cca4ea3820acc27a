// The sound service, standing in front of the sound module: the module and
// the audio libraries it brings are loaded by the first sound that can be
// heard, never at start-up.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <cstdio>

#include "program/platform/qt_platform.h"
#include "program/sound/sound_module.h"
#include "program/sound/wave_file.h"

namespace acesup {

namespace {

// Said once, on standard error: the player hears nothing and the game goes on.
void reportNoSound(const QString& why)
{
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("acesup");
    std::fprintf(stderr, "%s: no sound: %s\n", qUtf8Printable(program), qUtf8Printable(why));
    std::fflush(stderr);
}

}  // namespace

QStringList soundModuleFiles(const QString& programDir)
{
    const QDir dir(programDir);
    const QString name = QStringLiteral(ACESUP_SOUND_MODULE_NAME);
    return {QDir::cleanPath(dir.filePath(QStringLiteral(ACESUP_SOUND_MODULE_INSTALL_DIR "/") + name)),
            QDir::cleanPath(dir.filePath(QStringLiteral(ACESUP_SOUND_MODULE_BUILD_DIR "/") + name))};
}

QtSound::QtSound() = default;

QtSound::QtSound(QStringList moduleFiles) : moduleFiles_(std::move(moduleFiles)) {}

QtSound::~QtSound()
{
    // The back end's code is the module's: it goes first, and the module
    // stays loaded until the process ends.
    backEnd_.reset();
}

void QtSound::play(const QString& file, SoundMode mode)
{
    // Before the first sound nothing sounds, so a file that cannot be heard,
    // with no default to take its place, needs no module at all.
    if (!backEnd_ && mode.ifMissing == SoundMode::Silence && !wavFileDurationMs(file))
        return;
    if (SoundBackEnd* sound = backEnd())
        sound->play(file, mode);
}

void QtSound::stop()
{
    if (backEnd_)
        backEnd_->stop();
}

bool QtSound::backEndStarted() const
{
    return backEnd_ != nullptr;
}

QString QtSound::sounding() const
{
    return backEnd_ ? backEnd_->sounding() : QString();
}

// Tried once: a module that failed stays failed for the life of the process.
SoundBackEnd* QtSound::backEnd()
{
    if (backEnd_ || loadTried_)
        return backEnd_.get();
    loadTried_ = true;
    if (!moduleFiles_)
        moduleFiles_ = soundModuleFiles(QCoreApplication::applicationDirPath());
    QString file;
    for (const QString& candidate : *moduleFiles_) {
        if (QFileInfo(candidate).isFile()) {
            file = candidate;
            break;
        }
    }
    if (file.isEmpty()) {
        reportNoSound(QStringLiteral("the sound module is not at %1").arg(moduleFiles_->join(QStringLiteral(" or "))));
        return nullptr;
    }
    loader_ = std::make_unique<QPluginLoader>(file);
    auto* module = qobject_cast<SoundModule*>(loader_->instance());
    if (!module) {
        const QString why = loader_->isLoaded()
                                ? QStringLiteral("%1 is not the game's sound module").arg(file)
                                : loader_->errorString();
        loader_->unload();
        reportNoSound(why);
        return nullptr;
    }
    backEnd_ = module->createBackEnd();
    return backEnd_.get();
}

}  // namespace acesup
