// Sounds on QSoundEffect, in the place of the system's sound service: one
// sound at a time, files named relative to the working directory, and the
// program's own chime in place of a file that is missing or unreadable.
//
// Every multimedia object lives on a thread of its own, started by the first
// sound, so that a synchronous sound can block the window's thread (no
// repaint, no timer) while the sound's own events go on.
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>

#include "program/sound/sound_plugin.h"
#include "program/sound/wave_file.h"

namespace acesup {

namespace {

// What a synchronous sound waits on. Released once: by the sound's end, by
// an error with no default to play, or by a stop.
struct Completion {
    QSemaphore done;
    std::atomic_bool released{false};
    void release()
    {
        if (!released.exchange(true))
            done.release();
    }
};
using CompletionPtr = std::shared_ptr<Completion>;

struct Request {
    QString path;  // empty: the default sound from the start
    bool loop = false;
    bool allowDefault = true;
    CompletionPtr completion;  // null for a sound nobody waits for
};

// Lives on the sound thread; every multimedia object is its child.
class SoundPlayer : public QObject {
public:
    explicit SoundPlayer(std::function<void(const QString&)> report) : report_(std::move(report)) {}

    void play(const Request& request)
    {
        stop();
        request_ = request;
        if (request.path.isEmpty()) {
            start(chime(), QString::fromLatin1(DefaultSoundName));
            return;
        }
        QSoundEffect* effect = new QSoundEffect(this);
        file_ = effect;
        watch(effect);
        // Each request reads the file afresh under a URL of its own: the back
        // end caches samples by URL, and one that failed to decode would
        // leave every later request with that URL loading for ever.
        QUrl url = QUrl::fromLocalFile(request.path);
        url.setQuery(QString::number(++serial_));
        effect->setSource(url);
        if (effect == file_)  // unless it failed at once and gave way to the default
            start(effect, request.path);
    }

    void stop()
    {
        for (QSoundEffect* effect : {chime_, file_}) {
            if (effect) {
                effect->disconnect(this);
                effect->stop();
            }
        }
        if (file_)
            file_->deleteLater();
        file_ = nullptr;
        finish();
    }

private:
    void watch(QSoundEffect* effect)
    {
        connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
            if (!effect->isPlaying() && effect->status() != QSoundEffect::Error)
                finish();
        });
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect->status() == QSoundEffect::Error)
                failed(effect);
        });
    }

    void start(QSoundEffect* effect, const QString& name)
    {
        if (effect != file_)
            watch(effect);
        if (effect->status() == QSoundEffect::Error || effect->source().isEmpty()) {
            failed(effect);
            return;
        }
        effect->setLoopCount(request_.loop ? int(QSoundEffect::Infinite) : 1);
        report_(name);
        effect->play();
    }

    // A file the back end cannot read sounds the default instead, when allowed.
    void failed(QSoundEffect* effect)
    {
        effect->disconnect(this);
        if (effect == file_ && request_.allowDefault) {
            file_->deleteLater();
            file_ = nullptr;
            start(chime(), QString::fromLatin1(DefaultSoundName));
            return;
        }
        finish();
    }

    void finish()
    {
        if (request_.completion)
            request_.completion->release();
        request_.completion.reset();
        report_(QString());
    }

    // The default sound is loaded once and kept. Its file is needed only
    // until the effect has read it into memory.
    QSoundEffect* chime()
    {
        if (chime_)
            return chime_;
        chime_ = new QSoundEffect(this);
        chimeFile_ = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("acesup-chime-XXXXXX.wav")), this);
        const QByteArray wav = defaultSoundWav();
        if (!chimeFile_->open() || chimeFile_->write(wav) != wav.size() || !chimeFile_->flush()) {
            delete chimeFile_;
            chimeFile_ = nullptr;
            return chime_;  // no source: it reports failure when played
        }
        chimeFile_->close();
        connect(chime_, &QSoundEffect::statusChanged, chimeFile_, [this] {
            const auto status = chime_->status();
            if (chimeFile_ && (status == QSoundEffect::Ready || status == QSoundEffect::Error)) {
                chimeFile_->deleteLater();
                chimeFile_ = nullptr;
            }
        });
        chime_->setSource(QUrl::fromLocalFile(chimeFile_->fileName()));
        return chime_;
    }

    std::function<void(const QString&)> report_;
    Request request_;
    QSoundEffect* file_ = nullptr;   // made afresh for each file
    QSoundEffect* chime_ = nullptr;  // the default sound
    QTemporaryFile* chimeFile_ = nullptr;
    quint64 serial_ = 0;
};

class EffectSound : public SoundBackEnd {
public:
    ~EffectSound() override
    {
        if (!player_)
            return;
        SoundPlayer* p = player_;
        QMetaObject::invokeMethod(p, [p] { delete p; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // A new sound replaces the one playing. A sound waited for is waited for
    // at most syncWaitLimitMs; a looping one plays until stop().
    void play(const QString& file, SoundMode mode) override
    {
        const bool loop = mode.timing == SoundMode::Loop;
        const bool sync = mode.timing == SoundMode::WaitForEnd;
        const bool allowDefault = mode.ifMissing == SoundMode::DefaultSound;
        const QString path = QFileInfo(file).absoluteFilePath();
        const std::optional<int> length = wavFileDurationMs(path);
        // A new sound replaces the one playing, also when it turns out silent.
        stop();
        if (!length && !allowDefault)
            return;

        begin();
        const CompletionPtr completion = sync ? std::make_shared<Completion>() : nullptr;
        const Request request{length ? path : QString(), loop, allowDefault, completion};
        post([request](SoundPlayer* p) { p->play(request); });
        if (!sync)
            return;
        // A machine without a sound device never reports the end.
        if (!completion->done.tryAcquire(1, syncWaitLimitMs(length ? *length : defaultSoundLengthMs())))
            stop();
    }

    void stop() override
    {
        if (player_)
            post([](SoundPlayer* p) { p->stop(); });
    }

    QString sounding() const override
    {
        QMutexLocker lock(&mutex_);
        return sounding_;
    }

private:
    // The first sound starts the thread that holds the multimedia side.
    void begin()
    {
        if (player_)
            return;
        player_ = new SoundPlayer([this](const QString& name) {
            QMutexLocker lock(&mutex_);
            sounding_ = name;
        });
        player_->moveToThread(&thread_);
        thread_.setObjectName(QStringLiteral("acesup-sound"));
        thread_.start();
    }

    void post(std::function<void(SoundPlayer*)> call)
    {
        SoundPlayer* p = player_;
        QMetaObject::invokeMethod(p, [p, call = std::move(call)] { call(p); }, Qt::QueuedConnection);
    }

    QThread thread_;
    SoundPlayer* player_ = nullptr;
    mutable QMutex mutex_;
    QString sounding_;
};

}  // namespace

std::unique_ptr<SoundBackEnd> EffectSoundModule::createBackEnd()
{
    return std::make_unique<EffectSound>();
}

}  // namespace acesup
