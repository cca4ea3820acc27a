// Scripted stand-ins for the desktop, so that widget tests never block on a
// modal box, never start a process and never exit.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "program/platform/platform.h"

namespace acesup {

struct ShownMessage {
    QString text;
    QString caption;
    MessageStyle style;
    QWidget* owner = nullptr;
};

class FakeDialogs : public Dialogs {
public:
    std::vector<ShownMessage> messages;
    std::deque<Answer> answers;  // for Yes/No boxes; No when none is left
    std::vector<QString> inputPrompts;
    std::deque<std::optional<QString>> inputs;  // cancelled when none is left
    std::vector<OpenFileRequest> fileRequests;
    std::deque<std::optional<QString>> files;
    // Called as each box opens, before it is answered: a test can look at
    // the window behind the box, or queue the answer.
    std::function<void(const ShownMessage&)> onMessage;

    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style) override;
    std::optional<QString> inputQuery(QWidget* owner, const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) override;

    QStringList texts() const;
};

class FakeShell : public Shell {
public:
    struct Started {
        QString program;
        QStringList arguments;
    };
    std::vector<Started> started;
    std::vector<QString> opened;
    bool startSucceeds = true;
    std::deque<bool> openResults;  // true when none is left
    std::optional<int> exitCode;

    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& fileOrUrl) override;
    void exitProcess(int code) override { exitCode = code; }
    QString programPath() override { return QStringLiteral("/opt/acesup/acesup"); }
};

class FakeSound : public Sound {
public:
    struct Call {
        QString file;  // empty for stop
        std::optional<SoundMode> mode;  // none for stop
        bool operator==(const Call&) const = default;
    };
    // Each file by its place in the game's folder: "lose.wav" is the one
    // there, a file anywhere else shows with its way there.
    std::vector<Call> calls;

    void play(const QString& file, SoundMode mode) override;
    void stop() override { calls.push_back({QString(), std::nullopt}); }
};

class FakeClock : public Clock {
public:
    uint32_t now = 0;
    uint32_t millisecondsSinceMidnight() override { return now; }
};

}  // namespace acesup
