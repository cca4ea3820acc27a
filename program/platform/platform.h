// What the program asks of the desktop: message boxes and file choosers,
// starting programs and opening documents, sounds, and the clock. The program
// uses these on Qt; tests put scripted fakes in their place.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/base/sound_mode.h"

class QWidget;

namespace acesup {

class SettingsStore;

// A message box: its buttons and its icon, and the button pressed.
enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Error };
enum class Answer { Ok, Yes, No };

struct MessageStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool operator==(const MessageStyle&) const = default;
};

// The styles the program uses. A question has Yes and No, Yes the default
// button, and no icon.
inline constexpr MessageStyle PlainMessage{MessageButtons::Ok, MessageIcon::None};
inline constexpr MessageStyle InformationMessage{MessageButtons::Ok, MessageIcon::Information};
inline constexpr MessageStyle ErrorMessage{MessageButtons::Ok, MessageIcon::Error};
inline constexpr MessageStyle YesNoQuestion{MessageButtons::YesNo, MessageIcon::None};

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
    virtual Answer messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style) = 0;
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

class Sound {
public:
    virtual ~Sound() = default;
    // A WAV file, by its path, played as the mode says; a new sound replaces
    // the one playing.
    virtual void play(const QString& file, SoundMode mode) = 0;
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
