/*
 * Calls are recorded in public containers first and then answered from what the test set
 * beforehand, mostly queues read front to back, so replies must be queued in the order the calls
 * will come. An empty queue still gives a reply at once.
 */
#include "tests/support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/store/game_folder.h"

namespace acesup {

Answer FakeDialogs::messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style)
{
    messages.push_back({text, caption, style, owner});
    // Runs before the answers are looked at, so an answer queued here serves this very box. The
    // reference points into messages and may not outlast the next box recorded.
    if (onMessage)
        onMessage(messages.back());
    if (style.buttons != MessageButtons::YesNo)
        return Answer::Ok;
    if (answers.empty())
        return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::inputQuery(QWidget*, const QString& caption, const QString& prompt,
                                               const QString& value)
{
    inputPrompts.push_back(caption + "|" + prompt + "|" + value);
    if (inputs.empty())
        return std::nullopt;
    // A queued nullopt cancels this one prompt and leaves the later inputs in place.
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

void FakeSound::play(const QString& file, SoundMode mode)
{
    // With the folder at /g/a, /g/a/lose.wav is recorded as lose.wav and /g/b/lose.wav as
    // ../b/lose.wav.
    const QDir folder(QFile::decodeName(QByteArray::fromStdString(gameFolderPath())));
    calls.push_back({folder.relativeFilePath(QFileInfo(file).absoluteFilePath()), mode});
}

std::optional<QString> FakeDialogs::openFile(QWidget*, const OpenFileRequest& request)
{
    fileRequests.push_back(request);
    if (files.empty())
        return std::nullopt;
    auto answer = files.front();
    files.pop_front();
    return answer;
}

QStringList FakeDialogs::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments)
{
    started.push_back({program, arguments});
    return startSucceeds;
}

bool FakeShell::openDocument(const QString& fileOrUrl)
{
    opened.push_back(fileOrUrl);
    if (openResults.empty())
        return true;
    const bool ok = openResults.front();
    openResults.pop_front();
    return ok;
}

}  // namespace acesup
