// The sound service through the sound module the build makes, on
// QSoundEffect, as far as it can be seen on a machine that may have no sound
// device: what starts when, what is chosen to sound, how long a synchronous
// sound may hold the caller, and a game left silent when the module fails.
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "program/platform/qt_platform.h"
#include "program/sound/wave_file.h"
#include "tests/support/files.h"

namespace acesup {
namespace {

const QStringList BuiltModule = {QStringLiteral(ACESUP_SOUND_MODULE_PATH)};

// A RIFF/WAVE file of 8-bit mono PCM with ms milliseconds of silence.
QByteArray pcmWave(int ms, int rate = 8000, quint16 formatTag = 1)
{
    const quint32 dataSize = quint32(rate) * quint32(ms) / 1000;
    QByteArray out("RIFF");
    auto put = [&out](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char(v >> (8 * i) & 0xFF));
    };
    put(36 + dataSize, 4);
    out.append("WAVEfmt ");
    put(16, 4);
    put(formatTag, 2);
    put(1, 2);
    put(quint32(rate), 4);
    put(quint32(rate), 4);
    put(1, 2);
    put(8, 2);
    out.append("data");
    put(dataSize, 4);
    out.append(QByteArray(int(dataSize), char(0x80)));
    return out;
}

// What is written on standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() { text(); }

    QString text()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
                text_ += QString::fromUtf8(buffer, qsizetype(n));
            std::fclose(file_);
        }
        return text_;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
    QString text_;
};

std::optional<int> durationOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return wavDurationMs(buffer);
}

class SoundTest : public testing::Test {
protected:
    SoundTest()
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(work_.path());
    }
    ~SoundTest() override { QDir::setCurrent(oldDir_); }

    void writeFile(const QString& name, const QByteArray& bytes) { writeFileContents(work_.filePath(name), bytes); }

    // Waits for the sound thread to report what is sounding.
    static bool becomes(const QtSound& sound, const QString& expected, int ms = 3000)
    {
        QDeadlineTimer deadline(ms);
        while (sound.sounding() != expected && !deadline.hasExpired())
            QTest::qWait(10);
        return sound.sounding() == expected;
    }

    QTemporaryDir config_;
    QTemporaryDir work_;
    QString oldDir_;
};

TEST_F(SoundTest, NothingStartsBeforeASoundIsHeard)
{
    QtSound sound(BuiltModule);
    EXPECT_FALSE(sound.backEndStarted());
    sound.stop();
    QElapsedTimer timer;
    timer.start();
    sound.play(QStringLiteral("lose.wav"), SoundMode{SoundMode::WaitForEnd, SoundMode::Silence});
    sound.play(QStringLiteral("ticktock.wav"), LoopSoundOrSilence);
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_FALSE(sound.backEndStarted());
    EXPECT_EQ(sound.sounding(), QString());
}

TEST_F(SoundTest, TheDefaultSoundIsAShortPcmChime)
{
    const QByteArray wav = defaultSoundWav();
    ASSERT_GT(wav.size(), 44);
    const char* h = wav.constData();
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(h + 20), 1u);  // PCM
    const quint16 channels = qFromLittleEndian<quint16>(h + 22);
    const quint32 rate = qFromLittleEndian<quint32>(h + 24);
    const quint16 blockAlign = qFromLittleEndian<quint16>(h + 32);
    EXPECT_EQ(qFromLittleEndian<quint16>(h + 34), 16u);
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 28), rate * blockAlign);
    EXPECT_EQ(blockAlign, channels * 2u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 40), quint32(wav.size() - 44));

    const std::optional<int> length = durationOf(wav);
    ASSERT_TRUE(length);
    EXPECT_GE(*length, 300);
    EXPECT_LE(*length, 1500);

    // Audible, never clipped, and silent at both ends (no click).
    int peak = 0;
    for (int i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(h + i))));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);
    EXPECT_EQ(qFromLittleEndian<qint16>(h + 44), 0);
    EXPECT_LT(std::abs(int(qFromLittleEndian<qint16>(h + wav.size() - 2))), 100);
}

TEST_F(SoundTest, TheBackEndReadsTheDefaultSound)
{
    writeFile(QStringLiteral("chime.wav"), defaultSoundWav());
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(work_.filePath(QStringLiteral("chime.wav"))));
    QDeadlineTimer deadline(5000);
    while (effect.status() == QSoundEffect::Loading && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

TEST_F(SoundTest, WaveDurationFromTheChunks)
{
    const QByteArray second = pcmWave(1000);
    EXPECT_EQ(durationOf(second), 1000);
    EXPECT_EQ(durationOf(pcmWave(0)), 0);

    // A chunk of odd size before the format is skipped with its pad byte.
    QByteArray withList = second;
    withList.insert(12, QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12));
    EXPECT_EQ(durationOf(withList), 1000);

    // A data size beyond the end counts what is there.
    EXPECT_EQ(durationOf(second.left(44 + 4000)), 500);

    const struct {
        const char* name;
        QByteArray bytes;
    } bad[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + second.mid(4)},
        {"not WAVE", second.left(8) + "AVI " + second.mid(12)},
        {"header cut", second.left(30)},
        {"no data", second.left(36)},
        {"short format", second.left(16) + QByteArray("\x0e\x00\x00\x00", 4) + second.mid(20)},
        {"no channels", second.left(22) + QByteArray(2, '\0') + second.mid(24)},
        {"no block align", second.left(32) + QByteArray(2, '\0') + second.mid(34)},
        {"data before format", second.left(12) + second.mid(36) + second.mid(12, 24)},
        {"chunk past the end", second.left(12) + QByteArray("junk\xff\xff\x00\x00", 8) + second.mid(12)},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(durationOf(c.bytes)) << c.name;
}

TEST_F(SoundTest, SyncWaitLimit)
{
    EXPECT_EQ(syncWaitLimitMs(std::nullopt), 10000);
    EXPECT_EQ(syncWaitLimitMs(0), 1000);
    EXPECT_EQ(syncWaitLimitMs(500), 1500);
    EXPECT_EQ(syncWaitLimitMs(9000), 10000);
    EXPECT_EQ(syncWaitLimitMs(20000), 10000);
}

// With or without a sound device, the caller gets control back by the
// sound's length and a second.
TEST_F(SoundTest, SyncSoundReturnsWithinItsLimit)
{
    writeFile(QStringLiteral("short.wav"), pcmWave(200));
    QtSound sound(BuiltModule);
    QElapsedTimer timer;
    timer.start();
    sound.play(QStringLiteral("short.wav"), PlayAndWait);
    EXPECT_LT(timer.elapsed(), syncWaitLimitMs(200) + 300);
    EXPECT_TRUE(sound.backEndStarted());
    EXPECT_TRUE(becomes(sound, QString()));
}

TEST_F(SoundTest, FilesAreTakenFromTheWorkingDirectory)
{
    writeFile(QStringLiteral("ticktock.wav"), pcmWave(300));
    QtSound sound(BuiltModule);
    sound.play(QStringLiteral("ticktock.wav"), LoopSound);
    EXPECT_TRUE(becomes(sound, QDir::current().absoluteFilePath(QStringLiteral("ticktock.wav"))));
    sound.stop();
    EXPECT_TRUE(becomes(sound, QString()));
}

TEST_F(SoundTest, MissingOrUnreadableFileSoundsTheDefault)
{
    const QString defaultSound = QString::fromLatin1(DefaultSoundName);
    // Our reader accepts it; the back end cannot decode this format.
    writeFile(QStringLiteral("odd.wav"), pcmWave(300, 8000, 0x55));
    writeFile(QStringLiteral("garbage.wav"), QByteArray("not a sound at all"));
    QtSound sound(BuiltModule);
    for (const char* name : {"missing.wav", "garbage.wav", "odd.wav"}) {
        sound.play(QString::fromLatin1(name), LoopSound);
        EXPECT_TRUE(becomes(sound, defaultSound)) << name;
        sound.stop();
        EXPECT_TRUE(becomes(sound, QString())) << name;
    }
    // The chime's file is gone once the back end has read it.
    QDeadlineTimer deadline(3000);
    const QStringList chimeFiles = {QStringLiteral("acesup-chime-*")};
    while (!QDir::temp().entryList(chimeFiles, QDir::Files).isEmpty() && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_TRUE(QDir::temp().entryList(chimeFiles, QDir::Files).isEmpty());

    // Without the default, the undecodable file ends in silence.
    sound.play(QStringLiteral("odd.wav"), LoopSoundOrSilence);
    QTest::qWait(300);
    EXPECT_TRUE(becomes(sound, QString()));

    // A synchronous default is waited for like any sound.
    QElapsedTimer timer;
    timer.start();
    sound.play(QStringLiteral("missing.wav"), PlayAndWait);
    EXPECT_LT(timer.elapsed(), syncWaitLimitMs(1500) + 300);
}

// A module that is missing or does not load leaves the game silent, as on
// a machine without a sound device, and says why once. A synchronous sound
// then does not wait at all.
TEST_F(SoundTest, AModuleThatDoesNotLoadLeavesTheGameSilent)
{
    writeFile(QStringLiteral("not-a-library.so"), QByteArray("not a library at all"));
    writeFile(QStringLiteral("lose.wav"), pcmWave(2000));
    const QString otherPlugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so");
    const struct {
        const char* name;
        QStringList files;
        QString why;  // part of what is said
    } cases[] = {
        {"missing", {work_.filePath(QStringLiteral("a/none.so")), work_.filePath(QStringLiteral("b/none.so"))},
         QStringLiteral("the sound module is not at %1 or %2")
             .arg(work_.filePath(QStringLiteral("a/none.so")), work_.filePath(QStringLiteral("b/none.so")))},
        {"not a library", {work_.filePath(QStringLiteral("not-a-library.so"))}, QStringLiteral("not-a-library.so")},
        {"another plugin", {otherPlugin}, QStringLiteral("%1 is not the game's sound module").arg(otherPlugin)},
    };
    for (const auto& c : cases) {
        StandardErrorCapture errors;
        QtSound sound(c.files);
        for (const char* name : {"lose.wav", "missing.wav"}) {
            QElapsedTimer timer;
            timer.start();
            sound.play(QString::fromLatin1(name), PlayAndWait);
            EXPECT_LT(timer.elapsed(), defaultSoundLengthMs()) << c.name << " " << name;
        }
        sound.play(QStringLiteral("lose.wav"), LoopSound);
        sound.stop();
        EXPECT_FALSE(sound.backEndStarted()) << c.name;
        EXPECT_EQ(sound.sounding(), QString()) << c.name;
        const QString said = errors.text();
        EXPECT_EQ(said.count(QStringLiteral("no sound: ")), 1) << c.name << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(c.why)) << c.name << ": " << said.toStdString();
        EXPECT_TRUE(said.endsWith(QLatin1Char('\n'))) << c.name;
    }
}

}  // namespace
}  // namespace acesup
