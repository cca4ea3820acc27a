// The end of a game: lost, won or given up; the statistics it feeds.
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "core/game/game_end.h"
#include "core/game/moves.h"
#include "core/game/statistics.h"
#include "program/platform/game_files.h"
#include "core/store/saved_game.h"
#include "core/store/settings_store.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

void readStats(const SettingsKey* key, GameStats& stats)
{
    stats = GameStats();
    readDword(key, "GamesPlayed", stats.GamesPlayed);
    readDword(key, "GamesWon", stats.GamesWon);
    readDword(key, "SumScore", stats.SumScore);
    readDword(key, "MaxScore", stats.MaxScore);
}

// Each end of a game reads, changes and writes the four values in one update
// of the store, so that copies ending games at once add up.
SettingsStore::Change statsChange(std::function<void(GameStats&)> change, std::vector<std::string> writeOrder)
{
    return [change = std::move(change), writeOrder = std::move(writeOrder)](SettingsKey& key) {
        GameStats stats;
        readStats(&key, stats);
        change(stats);
        for (const std::string& name : writeOrder) {
            const uint32_t value = name == "GamesPlayed" ? stats.GamesPlayed
                                   : name == "GamesWon"  ? stats.GamesWon
                                   : name == "SumScore"  ? stats.SumScore
                                                         : stats.MaxScore;
            writeDword(key, name, value);
        }
    };
}

void deleteSavedGame()
{
    QFile::remove(gameFilePath(QString::fromLatin1(SavedGameFileName)));
}

// A waiting sound holds up the event loop, and with it every scheduled
// repaint: the last move and the status line are painted first, or the
// table would show the position before that move for the whole sound.
void playWaiting(TAcesUpTable& table, const QString& file)
{
    table.client()->repaint();
    table.platform().sound.play(gameFilePath(file), PlayAndWait);
}

}  // namespace

bool TAcesUpTable::CheckGameOver()
{
    const bool lost = !UpdateMovesAvailable() && IsLost(game_.piles);
    if (lost) {
        const int score = game_.score();
        bool newRecord = false;
        Timer2->stop();
        updateSettings(statsChange([&](GameStats& s) { newRecord = recordLoss(s, score); },
                                   {"GamesPlayed", "GamesWon", "SumScore", "MaxScore"}));
        keepWindowBounds();
        playWaiting(*this, QStringLiteral("lose.wav"));
        platform_.sound.play(gameFilePath(QStringLiteral("ticktock.wav")), LoopSoundOrSilence);
        deleteSavedGame();
        const QString question = QString::fromStdString(lossQuestion(score, newRecord));
        if (AskUser(question, QStringLiteral("Game Over"), YesNoQuestion) == Answer::Yes) {
            platform_.sound.stop();
            NewGame1Click();
            if (processEnded_)
                return true;
        }
    }
    platform_.sound.stop();
    enablePiles(!lost);
    return lost;
}

void TAcesUpTable::winSequence()
{
    deleteSavedGame();
    playWaiting(*this, QStringLiteral("winner.wav"));
    platform_.sound.play(gameFilePath(QStringLiteral("ticktock.wav")), LoopSound);
    updateSettings(
        statsChange([](GameStats& s) { recordWin(s); }, {"SumScore", "MaxScore", "GamesPlayed", "GamesWon"}));
    keepWindowBounds();
    Timer1->start();
    Timer2->stop();
    if (AskUser(QString::fromLatin1(WinQuestion), QStringLiteral("Aces Up"), YesNoQuestion) == Answer::Yes) {
        NewGame1Click();
        if (processEnded_)
            return;
    }
    platform_.sound.stop();
}

bool TAcesUpTable::acesBlockPrompt()
{
    if (!AcesBlockAllPiles(game_.piles))
        return false;
    const QString question = QString::fromStdString(acesBlockQuestion(game_.score()));
    if (AskUser(question, QStringLiteral("Aces Up"), YesNoQuestion) == Answer::Yes)
        return false;
    updateSettings(
        statsChange([](GameStats& s) { recordGiveUp(s); }, {"GamesPlayed", "SumScore", "MaxScore", "GamesWon"}));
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
    readStats(platform_.store.read().get(), stats);
    const std::string text = statisticsText(stats, separators_.decimal, separators_.thousands);
    AskUser(QString::fromStdString(text), QStringLiteral("Aces Up Statistics"), PlainMessage);
}

}  // namespace acesup
