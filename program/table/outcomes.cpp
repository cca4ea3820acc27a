// Carrying out what the round answers to a move: its steps in order, and its
// questions, whose answers go back to the round. And the statistics dialog.
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/game/statistics.h"
#include "core/store/saved_game.h"
#include "core/store/statistics_values.h"
#include "program/platform/game_files.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Once a new copy has started, this one has ended: nothing more is done.
void TableWindow::carryOut(Outcome outcome)
{
    for (;;) {
        for (const Step& step : outcome.steps) {
            if (processEnded_)
                return;
            carryOut(step);
        }
        if (processEnded_ || !outcome.question)
            return;
        const Question& question = *outcome.question;
        const std::string& text =
            newRecord_ && question.textOnNewRecord ? *question.textOnNewRecord : question.text;
        const Answer answer =
            AskUser(QString::fromStdString(text), QString::fromStdString(question.caption), YesNoQuestion);
        outcome = round_.answer(answer == Answer::Yes);
    }
}

void TableWindow::carryOut(const Step& step)
{
    std::visit(
        Overloaded{
            [this](const step::ShowMovesLabel& s) { movesLabel_->setVisible(s.shown); },
            [this](const step::RefreshHint& s) { onPileHovered(pileBoxes_[size_t(s.pile)]); },
            [this](const step::Repaint&) { repaintTable(); },
            [this](const step::StopClock&) { clockTimer_->stop(); },
            // Each end of a game reads, changes and writes the four values in
            // one update of the store, so that copies ending games at once
            // add up; the window's place is kept with them for the next start.
            [this](const step::WriteStatistics& s) {
                newRecord_ = false;
                updateSettings([&](SettingsKey& key) { newRecord_ = writeStatistics(key, s.change); });
                keepWindowBounds();
            },
            // A waiting sound holds up the event loop, and with it every
            // scheduled repaint: the last move and the status line are painted
            // first, or the table would show the position before that move for
            // the whole sound.
            [this](const step::PlaySound& s) {
                if (s.mode.timing == SoundMode::WaitForEnd)
                    client_->repaint();
                platform_.sound.play(gameFilePath(QString::fromUtf8(s.file.data(), qsizetype(s.file.size()))), s.mode);
            },
            [this](const step::StopSound&) { platform_.sound.stop(); },
            [](const step::DeleteSavedGame&) {
                QFile::remove(gameFilePath(QString::fromLatin1(SavedGameFileName)));
            },
            [this](const step::StartCelebration&) { celebrationTimer_->start(); },
            [this](const step::EnablePiles& s) { enablePiles(s.enabled); },
            [this](const step::StartNewGame&) { onNewGame(); },
        },
        step);
}

void TableWindow::onHighScores()
{
    const GameStats stats = readStatistics(platform_.store.read().get());
    const std::string text = statisticsText(stats, separators_.decimal, separators_.thousands);
    AskUser(QString::fromStdString(text), QStringLiteral("Aces Up Statistics"), PlainMessage);
}

}  // namespace acesup
