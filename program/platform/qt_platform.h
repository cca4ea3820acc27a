// The desktop side of the platform layer, on Qt.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "program/platform/platform.h"

class QPluginLoader;

namespace acesup {

class SoundBackEnd;

class QtDialogs : public Dialogs {
public:
    // Runs before each box or dialog is shown.
    std::function<void()> beforeBox;

    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style) override;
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

// The sound service. All that plays sound lives in a module of its own,
// loaded by the first sound that can be heard, so that start-up loads no
// audio library. A module that is missing or does not load leaves the game
// silent, like a machine without a sound device, and says why once on
// standard error; a synchronous sound then returns at once.
class QtSound : public Sound {
public:
    // The module is looked for where the program is installed, then in the
    // build tree beside it.
    QtSound();
    // The module is the first of these files that exists.
    explicit QtSound(QStringList moduleFiles);
    ~QtSound() override;
    // A new sound replaces the one playing. A sound waited for is waited for
    // at most syncWaitLimitMs; a looping one plays until stop().
    void play(const QString& file, SoundMode mode) override;
    void stop() override;

    // Whether a sound has loaded the module and made its back end.
    bool backEndStarted() const;
    // What is sounding (see SoundBackEnd::sounding); empty without a back end.
    QString sounding() const;

private:
    SoundBackEnd* backEnd();

    std::optional<QStringList> moduleFiles_;  // the default places, found at the first sound
    bool loadTried_ = false;
    std::unique_ptr<QPluginLoader> loader_;
    std::unique_ptr<SoundBackEnd> backEnd_;
};

// Where the sound module may be for a program in programDir, in the order
// tried: where it is installed beside the program, then the build tree.
QStringList soundModuleFiles(const QString& programDir);

}  // namespace acesup
