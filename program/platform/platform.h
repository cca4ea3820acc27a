// What the program asks of the desktop: message boxes and file choosers,
// starting programs and opening documents, sounds, and the clock. The program
// uses these on Qt; tests put scripted fakes in their place.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

namespace acesup {

class SettingsStore;

// Message box styles and answers, with the values the program's texts and
// saved behaviour were written against.
enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct OpenFileRequest {
    QString title;
    QString filterName;     // "Card Deck DLLs"
    QString pattern;        // "*.CAR"
    QString defaultSuffix;  // "CAR"
    QString directory;      // empty: where the chooser starts by default
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box owned by owner; returns the button pressed.
    virtual int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) = 0;
    // The one-line input query; null when cancelled.
    virtual std::optional<QString> inputQuery(QWidget* owner, const QString& caption, const QString& prompt,
                                              const QString& value) = 0;
    // An existing file chosen by the player; null when cancelled.
    virtual std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Starts a program (looked up on PATH) with these arguments, never
    // through a shell, without waiting. False when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or a web address with the desktop's default handler.
    virtual bool openDocument(const QString& fileOrUrl) = 0;
    // Ends the process at once, with nothing of the orderly end. The fake
    // only records it, so callers return right after.
    virtual void exitProcess(int code) = 0;
    virtual QString programPath() = 0;
};

enum : unsigned { SND_SYNC = 0x0, SND_ASYNC = 0x1, SND_NODEFAULT = 0x2, SND_LOOP = 0x8 };

class Sound {
public:
    virtual ~Sound() = default;
    // A WAV file, by its path. SND_SYNC waits for its end.
    // A missing file sounds the built-in default unless SND_NODEFAULT.
    virtual void play(const QString& file, unsigned flags) = 0;
    virtual void stop() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // UTC milliseconds since midnight, 0 to 86 399 999.
    virtual uint32_t millisecondsSinceMidnight() = 0;
};

struct Platform {
    Dialogs& dialogs;
    Shell& shell;
    Sound& sound;
    Clock& clock;
    SettingsStore& store;
};

}  // namespace acesup
