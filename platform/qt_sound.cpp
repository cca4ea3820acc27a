// Sounds on QSoundEffect, in the place of the system's sound service: one
// sound at a time, files named relative to the working directory, and the
// program's own chime in place of a file that is missing or unreadable.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/qt_platform.h"

namespace acesup {

namespace {

constexpr int SyncMarginMs = 1000;
constexpr int SyncLimitMs = 10000;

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
            start(chime(), QString::fromLatin1(QtSound::DefaultSoundName));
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
            start(chime(), QString::fromLatin1(QtSound::DefaultSoundName));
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
        const QByteArray wav = QtSound::defaultSoundWav();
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

void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i) & 0xFF));
}

// Two soft bell strikes, a major third apart, the higher one first.
std::vector<int16_t> chimeSamples(int rate)
{
    struct Strike {
        double start;  // seconds
        double pitch;  // Hz
        double decay;  // seconds to fall by 1/e
    };
    const Strike strikes[] = {{0.0, 1318.51, 0.11}, {0.17, 1046.50, 0.16}};
    const double length = 0.72;
    const double attack = 0.004;
    const double fadeOut = 0.03;
    const int frames = int(rate * length);
    std::vector<int16_t> samples(size_t(frames), 0);
    for (int i = 0; i < frames; ++i) {
        const double now = double(i) / rate;
        double mix = 0;
        for (const Strike& s : strikes) {
            const double t = now - s.start;
            if (t < 0)
                continue;
            const double envelope = std::min(1.0, t / attack) * std::exp(-t / s.decay);
            const double w = 2 * std::numbers::pi * s.pitch * t;
            mix += envelope * (std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-t / 0.05) + 0.12 * std::sin(2.76 * w));
        }
        const double tail = std::min(1.0, (length - now) / fadeOut);
        const double value = std::clamp(0.28 * mix * tail, -1.0, 1.0);
        samples[size_t(i)] = int16_t(std::lround(value * 32767));
    }
    return samples;
}

int defaultSoundLengthMs()
{
    static const int length = [] {
        QByteArray wav = QtSound::defaultSoundWav();
        QBuffer buffer(&wav);
        buffer.open(QIODevice::ReadOnly);
        return QtSound::wavDurationMs(buffer).value_or(SyncLimitMs);
    }();
    return length;
}

}  // namespace

struct QtSound::Impl {
    QThread thread;
    SoundPlayer* player = nullptr;
    mutable QMutex mutex;
    QString sounding;

    // The first sound starts the thread that holds the multimedia side.
    SoundPlayer* begin()
    {
        if (player)
            return player;
        player = new SoundPlayer([this](const QString& name) {
            QMutexLocker lock(&mutex);
            sounding = name;
        });
        player->moveToThread(&thread);
        thread.setObjectName(QStringLiteral("acesup-sound"));
        thread.start();
        return player;
    }

    void post(std::function<void(SoundPlayer*)> call)
    {
        SoundPlayer* p = player;
        QMetaObject::invokeMethod(p, [p, call = std::move(call)] { call(p); }, Qt::QueuedConnection);
    }
};

QtSound::QtSound() : impl_(std::make_unique<Impl>()) {}

QtSound::~QtSound()
{
    if (!impl_->player)
        return;
    SoundPlayer* p = impl_->player;
    QMetaObject::invokeMethod(p, [p] { delete p; }, Qt::BlockingQueuedConnection);
    impl_->thread.quit();
    impl_->thread.wait();
}

void QtSound::play(const QString& file, unsigned flags)
{
    const bool loop = flags & SND_LOOP;
    const bool sync = !(flags & SND_ASYNC) && !loop;
    const bool allowDefault = !(flags & SND_NODEFAULT);
    const QString path = QFileInfo(file).absoluteFilePath();
    std::optional<int> length;
    {
        QFile wav(path);
        if (wav.open(QIODevice::ReadOnly))
            length = wavDurationMs(wav);
    }
    // A new sound replaces the one playing, also when it turns out silent.
    stop();
    if (!length && !allowDefault)
        return;

    impl_->begin();
    const CompletionPtr completion = sync ? std::make_shared<Completion>() : nullptr;
    const Request request{length ? path : QString(), loop, allowDefault, completion};
    impl_->post([request](SoundPlayer* p) { p->play(request); });
    if (!sync)
        return;
    // A machine without a sound device never reports the end.
    if (!completion->done.tryAcquire(1, syncWaitLimitMs(length ? *length : defaultSoundLengthMs())))
        stop();
}

void QtSound::stop()
{
    if (impl_->player)
        impl_->post([](SoundPlayer* p) { p->stop(); });
}

bool QtSound::backEndStarted() const
{
    return impl_->player != nullptr;
}

QString QtSound::sounding() const
{
    QMutexLocker lock(&impl_->mutex);
    return impl_->sounding;
}

int QtSound::syncWaitLimitMs(std::optional<int> durationMs)
{
    if (!durationMs)
        return SyncLimitMs;
    return int(std::clamp<qint64>(qint64(*durationMs) + SyncMarginMs, 0, SyncLimitMs));
}

QByteArray QtSound::defaultSoundWav()
{
    constexpr int rate = 22050;
    constexpr int channels = 1;
    constexpr int bits = 16;
    const std::vector<int16_t> samples = chimeSamples(rate);
    const quint32 dataSize = quint32(samples.size() * sizeof(int16_t));
    QByteArray wav;
    wav.reserve(int(44 + dataSize));
    wav.append("RIFF");
    appendLittleEndian(wav, 36 + dataSize, 4);
    wav.append("WAVEfmt ");
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);  // PCM
    appendLittleEndian(wav, channels, 2);
    appendLittleEndian(wav, rate, 4);
    appendLittleEndian(wav, rate * channels * bits / 8, 4);
    appendLittleEndian(wav, channels * bits / 8, 2);
    appendLittleEndian(wav, bits, 2);
    wav.append("data");
    appendLittleEndian(wav, dataSize, 4);
    for (int16_t s : samples)
        appendLittleEndian(wav, quint16(s), 2);
    return wav;
}

// Walks the chunks after the RIFF header: the format must come before the
// data, as the back end's decoder expects. A data size beyond the end of the
// file counts only what is there.
std::optional<int> QtSound::wavDurationMs(QIODevice& wav)
{
    if (!wav.isOpen() || wav.isSequential() || !wav.seek(0))
        return std::nullopt;
    const QByteArray riff = wav.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    qint64 byteRate = 0;
    for (int chunk = 0; chunk < 64; ++chunk) {
        const QByteArray head = wav.read(8);
        if (head.size() < 8)
            return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        const qint64 body = wav.pos();
        if (head.startsWith("fmt ")) {
            const QByteArray format = wav.read(16);
            if (size < 16 || format.size() < 16)
                return std::nullopt;
            const char* f = format.constData();
            const quint16 channels = qFromLittleEndian<quint16>(f + 2);
            const quint32 rate = qFromLittleEndian<quint32>(f + 4);
            const quint16 blockAlign = qFromLittleEndian<quint16>(f + 12);
            const quint16 bits = qFromLittleEndian<quint16>(f + 14);
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
                return std::nullopt;
            byteRate = qFromLittleEndian<quint32>(f + 8);
            if (byteRate == 0)
                byteRate = qint64(rate) * blockAlign;
        } else if (head.startsWith("data")) {
            if (byteRate == 0)
                return std::nullopt;
            const qint64 bytes = std::min<qint64>(size, wav.size() - body);
            return int(std::min<qint64>((bytes * 1000 + byteRate - 1) / byteRate, INT_MAX));
        }
        const qint64 next = body + qint64(size) + (size & 1);
        if (next > wav.size() || !wav.seek(next))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace acesup
