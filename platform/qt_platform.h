// The desktop side of the platform layer, on Qt.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace acesup {

class QtDialogs : public Dialogs {
public:
    int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) override;
    std::optional<QString> inputQuery(QWidget* owner, const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) override;
};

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

// Sounds on QSoundEffect, whose back end is created when a sound first plays.
class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& file, unsigned flags) override;
    void stop() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace acesup
