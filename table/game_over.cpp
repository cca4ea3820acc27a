// The end of a game: lost, won or given up; the statistics it feeds.
#include <QFile>
#include <QTimer>

#include "game/game_end.h"
#include "game/moves.h"
#include "game/statistics.h"
#include "platform/game_files.h"
#include "store/saved_game.h"
#include "store/settings_store.h"
#include "table/acesup_table.h"

namespace acesup {

namespace {

// The reset to a default GameStats comes first, so nothing the caller already held in stats can
// leak into the result. Both the updates and the statistics box read through here.
void readStats(SettingsKey* key, GameStats& stats)
{
    stats = GameStats();
    readDword(key, "GamesPlayed", stats.GamesPlayed);
    readDword(key, "GamesWon", stats.GamesWon);
    readDword(key, "SumScore", stats.SumScore);
    readDword(key, "MaxScore", stats.MaxScore);
}

// Each end of a game reads, changes and writes the four values inside one
// opening of the store, so that copies ending games at once add up.
template <class Change>
void updateStats(SettingsStore& store, Change&& change, std::initializer_list<const char*> writeOrder)
{
    auto key = store.open();
    GameStats stats;
    readStats(key.get(), stats);
    change(stats);
    // The names set the order of the writes and pick the value. Any name but the first three
    // compared gets MaxScore's value, so a new statistic needs its own branch.
    for (const char* name : writeOrder) {
        const std::string n = name;
        const uint32_t value = n == "GamesPlayed" ? stats.GamesPlayed
                               : n == "GamesWon"  ? stats.GamesWon
                               : n == "SumScore"  ? stats.SumScore
                                                  : stats.MaxScore;
        writeDword(key.get(), n, value);
    }
}

void deleteSavedGame()
{
    QFile::remove(gameFilePath(QString::fromLatin1(SavedGameFileName)));
}

}  // namespace

// Returns true for a lost game, also when a Yes has already ended the process. If NewGame1Click
// returns without ending it, the lost game stays on the table with its piles disabled.
bool TAcesUpTable::CheckGameOver()
{
    // UpdateMovesAvailable stands first and so runs on every call; IsLost is asked only when it
    // returns false.
    const bool lost = !UpdateMovesAvailable() && IsLost(game_.piles);
    if (lost) {
        const int score = game_.score();
        bool newRecord = false;
        Timer2->stop();
        // The change runs inside updateStats, after the stored values are read, so newRecord is
        // settled before lossQuestion uses it.
        updateStats(
            platform_.store, [&](GameStats& s) { newRecord = recordLoss(s, score); },
            {"GamesPlayed", "GamesWon", "SumScore", "MaxScore"});
        keepWindowBounds();
        // SND_SYNC lets the losing sound finish before the ticking loop begins, which then runs
        // behind the question until stop().
        platform_.sound.play(gameFilePath(QStringLiteral("lose.wav")), SND_SYNC);
        platform_.sound.play(gameFilePath(QStringLiteral("ticktock.wav")), SND_ASYNC | SND_NODEFAULT | SND_LOOP);
        deleteSavedGame();
        const QString question = QString::fromStdString(lossQuestion(score, newRecord));
        if (AskUser(question, QStringLiteral("Game Over"), MB_YESNO) == IDYES) {
            platform_.sound.stop();
            NewGame1Click();
            if (processEnded_)
                return true;
        }
    }
    // A game that is not lost comes straight here, which also enables its piles again.
    platform_.sound.stop();
    enablePiles(!lost);
    return lost;
}

void TAcesUpTable::winSequence()
{
    deleteSavedGame();
    platform_.sound.play(gameFilePath(QStringLiteral("winner.wav")), SND_SYNC);
    platform_.sound.play(gameFilePath(QStringLiteral("ticktock.wav")), SND_ASYNC | SND_LOOP);
    updateStats(platform_.store, [](GameStats& s) { recordWin(s); },
                {"SumScore", "MaxScore", "GamesPlayed", "GamesWon"});
    keepWindowBounds();
    // Both timers are switched before the question. After a No, nothing here stops Timer1, so it
    // goes on running.
    Timer1->start();
    Timer2->stop();
    if (AskUser(QString::fromLatin1(WinQuestion), QStringLiteral("Aces Up"), MB_YESNO) == IDYES) {
        NewGame1Click();
        if (processEnded_)
            return;
    }
    platform_.sound.stop();
}

// Returns true only when the game was given up. False means either that the aces do not block or
// that the player answered Yes, and then nothing is counted.
bool TAcesUpTable::acesBlockPrompt()
{
    if (!AcesBlockAllPiles(game_.piles))
        return false;
    const QString question = QString::fromStdString(acesBlockQuestion(game_.score()));
    if (AskUser(question, QStringLiteral("Aces Up"), MB_YESNO) == IDYES)
        return false;
    // Counted before NewGame1Click, because that call may end the process.
    updateStats(platform_.store, [](GameStats& s) { recordGiveUp(s); },
                {"GamesPlayed", "SumScore", "MaxScore", "GamesWon"});
    keepWindowBounds();
    NewGame1Click();
    // The new game could not be started: the given-up game stays over, so
    // that it is not counted a second time.
    Timer2->stop();
    enablePiles(false);
    return true;
}

void TAcesUpTable::HighScores1Click()
{
    GameStats stats;
    {
        // The inner block closes the store before the box opens, so it is not held while the
        // player reads.
        auto key = platform_.store.open();
        readStats(key.get(), stats);
    }
    const std::string text = statisticsText(stats, separators_.decimal, separators_.thousands);
    AskUser(QString::fromStdString(text), QStringLiteral("Aces Up Statistics"), MB_OK);
}

}  // namespace acesup
