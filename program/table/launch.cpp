// New games, the relaunch, and the reports of the table window.
#include <QStringList>

#include "program/table/raise_error.h"
#include "program/table/table_window.h"

namespace acesup {

void TAcesUpTable::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

// An error raised inside a handler: its message, with a full stop when it
// ends in a character that sorts after one, under the application title.
void TAcesUpTable::reportError(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    platform_.dialogs.messageBox(this, text, applicationTitle_, ErrorMessage);
}

Answer TAcesUpTable::AskUser(const QString& text, const QString& caption, MessageStyle style)
{
    return platform_.dialogs.messageBox(this, text, caption, style);
}

bool TAcesUpTable::RelaunchGame(const std::string& parameters)
{
    const QStringList arguments = QString::fromStdString(parameters).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!platform_.shell.startProgram(platform_.shell.programPath(), arguments)) {
        AskUser(QStringLiteral("Couldn't start a new game, so this one goes on."), QStringLiteral("Aces Up"),
                ErrorMessage);
        return false;
    }
    processEnded_ = true;
    platform_.shell.exitProcess(0);
    return true;
}

void TAcesUpTable::NewGame1Click()
{
    game_.generator.SeedFromClock(platform_.clock.millisecondsSinceMidnight());
    const int32_t n = RandomGameNumber(game_.generator);
    RelaunchGame(newGameParameters(n, outerBounds()));
}

void TAcesUpTable::EnterGameNumber1Click()
{
    for (;;) {
        game_.generator.SeedFromClock(platform_.clock.millisecondsSinceMidnight());
        const QString proposal = QString::number(RandomGameNumber(game_.generator));
        const auto text = platform_.dialogs.inputQuery(this, QStringLiteral("New Game"),
                                                       QStringLiteral("Enter game#"), proposal);
        if (!text)
            return;
        const std::string entered = text->toStdString();
        if (!onlyDigitsAndMinus(entered)) {
            AskUser(QStringLiteral("You must use whole numbers positive and negatives allowed"),
                    QStringLiteral("Aces Up"), InformationMessage);
            continue;
        }
        RelaunchGame(newGameParameters(valueOrRaise(ParseInteger(entered)), outerBounds()));
        return;
    }
}

void TAcesUpTable::Exit1Click()
{
    close();
}

}  // namespace acesup
