/*
 * Builds the default chime as a WAV file in memory, measures how long WAV data plays, and derives
 * from a length how long a synchronous sound may be waited for. The chime is summed from decaying
 * sine waves and written behind a 44-byte header. One chunk reader measures both files on disk and
 * the chime itself. A result of nullopt means the data could not be measured, which is different
 * from a length of 0.
 */
#include "program/sound/wave_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace acesup {

namespace {

constexpr int SyncMarginMs = 1000;
constexpr int SyncLimitMs = 10000;

// Lowest byte first: 22050 is 0x5622, so two bytes come out as 22 56. At most 4 bytes may be asked
// for, as a 32-bit value cannot be shifted further.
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
            // Time since this strike began; it is negative for the second strike during the first
            // 0.17 s, when only the first one sounds.
            const double t = now - s.start;
            if (t < 0)
                continue;
            // The level climbs from 0 over 4 ms, so a strike does not begin with a jump, and
            // decays exponentially throughout.
            const double envelope = std::min(1.0, t / attack) * std::exp(-t / s.decay);
            const double w = 2 * std::numbers::pi * s.pitch * t;
            mix += envelope * (std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-t / 0.05) + 0.12 * std::sin(2.76 * w));
        }
        // Stays at 1 until the last 30 ms, then falls towards 0 so that the remaining ring is not
        // cut off abruptly.
        const double tail = std::min(1.0, (length - now) / fadeOut);
        const double value = std::clamp(0.28 * mix * tail, -1.0, 1.0);
        samples[size_t(i)] = int16_t(std::lround(value * 32767));
    }
    return samples;
}

}  // namespace

QByteArray defaultSoundWav()
{
    constexpr int rate = 22050;
    constexpr int channels = 1;
    constexpr int bits = 16;
    const std::vector<int16_t> samples = chimeSamples(rate);
    const quint32 dataSize = quint32(samples.size() * sizeof(int16_t));
    QByteArray wav;
    wav.reserve(int(44 + dataSize));
    wav.append("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header, hence 44 - 8 = 36 plus the samples.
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

int defaultSoundLengthMs()
{
    // Computed on the first call and kept. The chime's 0.72 s measures as 720 ms.
    static const int length = [] {
        QByteArray wav = defaultSoundWav();
        QBuffer buffer(&wav);
        buffer.open(QIODevice::ReadOnly);
        return wavDurationMs(buffer).value_or(SyncLimitMs);
    }();
    return length;
}

// Walks the chunks after the RIFF header: the format must come before the
// data, as the back end's decoder expects. A data size beyond the end of the
// file counts only what is there.
std::optional<int> wavDurationMs(QIODevice& wav)
{
    // Needs a device that can seek and knows its size; starting from 0 makes the caller's position
    // irrelevant.
    if (!wav.isOpen() || wav.isSequential() || !wav.seek(0))
        return std::nullopt;
    const QByteArray riff = wav.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    qint64 byteRate = 0;
    // A data chunk beyond the 64th is not reached, and the length is then unknown.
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
            // A header that leaves the byte rate at 0 still gets one from frames per second times
            // bytes per frame.
            if (byteRate == 0)
                byteRate = qint64(rate) * blockAlign;
        } else if (head.startsWith("data")) {
            if (byteRate == 0)
                return std::nullopt;
            const qint64 bytes = std::min<qint64>(size, wav.size() - body);
            // Rounded up, so a single byte at 44100 bytes per second counts as 1 ms, while empty
            // data gives 0.
            return int(std::min<qint64>((bytes * 1000 + byteRate - 1) / byteRate, INT_MAX));
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte. Counting
        // from body also skips whatever a longer format chunk holds after its first 16 bytes.
        const qint64 next = body + qint64(size) + (size & 1);
        if (next > wav.size() || !wav.seek(next))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> wavFileDurationMs(const QString& path)
{
    QFile wav(QFileInfo(path).absoluteFilePath());
    if (!wav.open(QIODevice::ReadOnly))
        return std::nullopt;
    return wavDurationMs(wav);
}

int syncWaitLimitMs(std::optional<int> durationMs)
{
    if (!durationMs)
        return SyncLimitMs;
    // Added in 64 bits, as a length of INT_MAX would overflow an int. 720 ms allows 1720, and 9500
    // is held to 10000.
    return int(std::clamp<qint64>(qint64(*durationMs) + SyncMarginMs, 0, SyncLimitMs));
}

}  // namespace acesup
