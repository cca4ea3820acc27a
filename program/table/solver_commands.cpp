// Undo and Redo, the solver's Hint and "Can This Game Be Won?", and New Game
// with winnable deals only. Every search runs off the window's thread; a move
// cancels the search of the position it leaves, so that no answer is ever
// shown for a position no longer on the table.
#include <QAction>
#include <QTimer>
#include <QWidget>

#include "core/game/moves.h"
#include "core/game/winnable_deal.h"
#include "core/store/settings_store.h"
#include "program/table/background_job.h"
#include "program/table/pile_box.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

// A candidate deal whose search runs longer is passed over, not waited for.
constexpr std::chrono::milliseconds CandidateLimit{200};
constexpr int HintMarkMilliseconds = 1000;

}  // namespace

bool TableWindow::thinking() const
{
    return (positionSearch_ && positionSearch_->running()) || (dealSearch_ && dealSearch_->running());
}

void TableWindow::onUndo()
{
    const Piles before = round_.piles();
    Outcome outcome = round_.undo();
    positionChanged(before, PositionChange::Back);
    carryOut(std::move(outcome));
}

void TableWindow::onRedo()
{
    const Piles before = round_.piles();
    Outcome outcome = round_.redo();
    positionChanged(before, PositionChange::Forward);
    carryOut(std::move(outcome));
}

// After every change of the piles: the search for the position left is out
// of date, and so is its mark. A known winning line is followed along as the
// player plays it; a position that cannot be won leads to none that can.
void TableWindow::positionChanged(const Piles& before, PositionChange change)
{
    updateUndoItems();
    const Piles& now = round_.piles();
    if (now == before)
        return;
    if (positionSearch_)
        positionSearch_->cancel();
    pendingQuestions_.clear();
    clearHintMark();
    updateThinking();
    if (change == PositionChange::Back || !known_ || known_->piles != before)
        return;
    SolveResult& result = known_->result;
    if (result.verdict == SolveVerdict::Won) {
        Piles next = before;
        if (result.line.empty() || !applySolverMove(next, result.line.front()) || next != now)
            return;
        result.line.erase(result.line.begin());
    }
    known_->piles = now;
}

void TableWindow::updateUndoItems()
{
    if (undoItem_)
        undoItem_->setEnabled(round_.canUndo());
    if (redoItem_)
        redoItem_->setEnabled(round_.canRedo());
}

// A busy pointer over the table while the solver searches; the table takes
// presses and keys all the same.
void TableWindow::updateThinking()
{
    if (thinking())
        client_->setCursor(Qt::BusyCursor);
    else
        client_->unsetCursor();
}

void TableWindow::onHint()
{
    askSolver(SolverQuestion::Hint);
}

void TableWindow::onCanBeWon()
{
    askSolver(SolverQuestion::CanBeWon);
}

// A question about the position the solver knows already is answered at
// once; one asked while the search of this position runs waits for it.
void TableWindow::askSolver(SolverQuestion question)
{
    const Piles piles = round_.piles();
    if (known_ && known_->piles == piles) {
        answerSolver(question, known_->result);
        return;
    }
    const bool searching = positionSearch_ && positionSearch_->running();
    pendingQuestions_.push_back(question);
    if (searching)
        return;
    if (!positionSearch_)
        positionSearch_ = std::make_unique<BackgroundJob>();
    const auto search = [piles](std::stop_token stop) { return solvePosition(piles, stop, solverThreads()); };
    positionSearch_->start<SolveResult>(search,
                                        [this, piles](SolveResult result) {
                                            guarded([&] { onSolved(piles, result); });
                                        });
    updateThinking();
}

void TableWindow::onSolved(const Piles& piles, const SolveResult& result)
{
    updateThinking();
    const std::vector<SolverQuestion> questions = std::exchange(pendingQuestions_, {});
    if (piles != round_.piles() || result.verdict == SolveVerdict::Cancelled)
        return;
    known_ = KnownAnswer{piles, result};
    for (SolverQuestion question : questions)
        answerSolver(question, result);
}

void TableWindow::answerSolver(SolverQuestion question, const SolveResult& result)
{
    const bool won = result.verdict == SolveVerdict::Won;
    if (question == SolverQuestion::CanBeWon) {
        AskUser(won ? QStringLiteral("Yes, this game can still be won.")
                    : QStringLiteral("No, this game can no longer be won."),
                QStringLiteral("Aces Up"), InformationMessage);
        return;
    }
    if (won && !result.line.empty())
        showHintMark(result.line.front());
    else if (won)
        AskUser(QStringLiteral("This game is won: there is nothing left to play."), QStringLiteral("Aces Up"),
                InformationMessage);
    else
        AskUser(QStringLiteral("No line of play can win this game any more."), QStringLiteral("Aces Up"),
                InformationMessage);
}

// The pile to play next, framed for a moment; a move into an empty pile
// frames that pile as well, a deal the stock.
void TableWindow::showHintMark(const SolverMove& move)
{
    clearHintMark();
    if (move.kind == SolverMove::Deal) {
        hintMarks_ = {StockPile};
    } else {
        hintMarks_ = {int(move.pile)};
        if (const int target = EmptyPileForMove(round_.piles(), move.pile);
            move.kind == SolverMove::MoveToEmpty && target >= 0)
            hintMarks_.push_back(target);
    }
    if (!hintTimer_) {
        hintTimer_ = new QTimer(this);
        hintTimer_->setObjectName(QStringLiteral("hintTimer"));
        hintTimer_->setSingleShot(true);
        hintTimer_->setInterval(HintMarkMilliseconds);
        connect(hintTimer_, &QTimer::timeout, this, [this] { clearHintMark(); });
    }
    hintTimer_->start();
    for (QWidget* area : cardAreas())
        area->update();
}

void TableWindow::clearHintMark()
{
    if (hintTimer_)
        hintTimer_->stop();
    if (hintMarks_.empty())
        return;
    hintMarks_.clear();
    for (QWidget* area : cardAreas())
        area->update();
}

void TableWindow::onWinnableDealsToggled()
{
    const uint32_t on = winnableDealsItem_->isChecked() ? 1 : 0;
    updateSettings([on](SettingsKey& key) { writeDword(key, "WinnableDealsOnly", on); });
}

// The setting as the store has it now, as for the hint cursor.
bool TableWindow::winnableDealsOnly()
{
    uint32_t on = 0;
    readDword(platform_.store.read().get(), "WinnableDealsOnly", on);
    return on == 1;
}

// New Game with winnable deals only: the numbers are drawn from the clock's
// seed as New Game draws them, and the first the solver wins in time starts.
// The player plays on meanwhile.
void TableWindow::startWinnableGame()
{
    if (!dealSearch_)
        dealSearch_ = std::make_unique<BackgroundJob>();
    Generator generator = round_.generator();
    dealSearch_->start<std::optional<int32_t>>(
        [generator](std::stop_token stop) mutable { return drawWinnableGame(generator, CandidateLimit, stop); },
        [this](std::optional<int32_t> number) {
            guarded([&] {
                updateThinking();
                if (number)
                    RelaunchGame(newGameParameters(*number, outerBounds()));
            });
        });
    updateThinking();
}

}  // namespace acesup
