// New games, the relaunch, and the reports of the table window.
#include <QStringList>

#include "program/table/raise_error.h"
#include "program/table/table_window.h"

namespace acesup {

// The window's edge: an error raised inside a handler ends that handler and
// is reported; the program goes on with the state the handler left.
void TableWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

// An error raised inside a handler: its message, with a full stop when it
// ends in a character that sorts after one, under the application title.
void TableWindow::reportError(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    platform_.dialogs.messageBox(this, text, applicationTitle_, ErrorMessage);
}

Answer TableWindow::AskUser(const QString& text, const QString& caption, MessageStyle style)
{
    return platform_.dialogs.messageBox(this, text, caption, style);
}

bool TableWindow::RelaunchGame(const std::string& parameters)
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

void TableWindow::relaunchResumingSavedGame()
{
    RelaunchGame(resumeParameters(outerBounds()));
}

void TableWindow::onNewGame()
{
    round_.generator().SeedFromClock(platform_.clock.millisecondsSinceMidnight());
    if (winnableDealsOnly()) {
        startWinnableGame();
        return;
    }
    const int32_t n = RandomGameNumber(round_.generator());
    RelaunchGame(newGameParameters(n, outerBounds()));
}

void TableWindow::onEnterGameNumber()
{
    for (;;) {
        round_.generator().SeedFromClock(platform_.clock.millisecondsSinceMidnight());
        const QString proposal = QString::number(RandomGameNumber(round_.generator()));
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

void TableWindow::onExit()
{
    close();
}

}  // namespace acesup
