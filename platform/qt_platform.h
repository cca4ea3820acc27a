// The desktop side of the platform layer, on Qt.
#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "platform/platform.h"

class QIODevice;

namespace acesup {

class QtDialogs : public Dialogs {
public:
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) override;
    std::optional<QString> inputQuery(QWidget* owner, const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) override;
};

// The one filter of an open-file chooser: "Name (*.ext *.EXT)".
QString fileChooserFilter(const OpenFileRequest& request);

class QtShell : public Shell {
public:
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& fileOrUrl) override;
    void exitProcess(int code) override;
    QString programPath() override;
};

class SystemClock : public Clock {
public:
    uint32_t millisecondsSinceMidnight() override;
};

// Sounds on QSoundEffect. Nothing of the multimedia side exists until the
// first sound; from then on every multimedia object lives on a thread of its
// own, so that a synchronous sound can block the window's thread (no repaint,
// no timer) while the sound's own events go on.
class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;
    // A new sound replaces the one playing. SND_SYNC waits for the end, at
    // most syncWaitLimitMs; SND_LOOP plays until stop() (and never waits).
    void play(const QString& file, unsigned flags) override;
    void stop() override;

    // Whether the first sound has started the multimedia side.
    bool backEndStarted() const;
    // What is sounding, as the sound thread last set it: the file's absolute
    // path, DefaultSoundName, or empty. Meant for diagnostics and tests.
    QString sounding() const;
    static constexpr const char* DefaultSoundName = ":default";

    // The program's own default sound: a short two-tone chime, 16-bit PCM.
    static QByteArray defaultSoundWav();
    // The playing time of a RIFF/WAVE file in milliseconds, from its "fmt "
    // and "data" chunks; null when it is not one.
    static std::optional<int> wavDurationMs(QIODevice& wav);
    // How long a synchronous sound is waited for: its length and a second,
    // at most ten seconds; ten when the length is unknown.
    static int syncWaitLimitMs(std::optional<int> durationMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace acesup
