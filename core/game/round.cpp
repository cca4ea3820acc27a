#include "core/game/round.h"

#include "core/game/elapsed_time.h"
#include "core/game/game_end.h"
#include "core/game/moves.h"

namespace acesup {

namespace {

bool isTableau(int pile)
{
    return pile >= PileA && pile <= PileD;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const char* modeText(SoundMode mode)
{
    if (mode.timing == SoundMode::WaitForEnd)
        return mode.ifMissing == SoundMode::Silence ? "wait or silence" : "wait";
    return mode.ifMissing == SoundMode::Silence ? "loop or silence" : "loop";
}

const char* endingText(StatisticsChange::Ending ending)
{
    switch (ending) {
    case StatisticsChange::Loss:
        return "loss";
    case StatisticsChange::Win:
        return "win";
    case StatisticsChange::GiveUp:
        break;
    }
    return "give-up";
}

}  // namespace

std::optional<Move> moveForKey(char key)
{
    if (key >= 'a' && key <= 'd')
        return Move::discard(key - 'a');
    if (key >= 'A' && key <= 'D')
        return Move::moveToEmptyPile(key - 'A');
    if (key == ' ')
        return Move::deal();
    return std::nullopt;
}

std::string describe(const Step& step)
{
    return std::visit(
        Overloaded{
            [](const step::ShowMovesLabel& s) { return std::string(s.shown ? "ShowMovesLabel" : "HideMovesLabel"); },
            [](const step::RefreshHint& s) { return "RefreshHint " + std::string(1, char('A' + s.pile)); },
            [](const step::Repaint&) { return std::string("Repaint"); },
            [](const step::StopClock&) { return std::string("StopClock"); },
            [](const step::WriteStatistics& s) {
                return "WriteStatistics " + std::string(endingText(s.change.ending)) + " " +
                       std::to_string(s.change.score);
            },
            [](const step::PlaySound& s) { return "PlaySound " + std::string(s.file) + " " + modeText(s.mode); },
            [](const step::StopSound&) { return std::string("StopSound"); },
            [](const step::DeleteSavedGame&) { return std::string("DeleteSavedGame"); },
            [](const step::StartCelebration&) { return std::string("StartCelebration"); },
            [](const step::EnablePiles& s) { return std::string(s.enabled ? "EnablePiles" : "DisablePiles"); },
            [](const step::StartNewGame&) { return std::string("StartNewGame"); },
        },
        step);
}

void Round::deal(int32_t number)
{
    StartGame(game_, number);
    startHistory();
}

// A loaded game is a game in play again, whatever became of the one before.
void Round::load(int32_t number, Piles piles, long double elapsed)
{
    game_.GameNumber = number;
    game_.piles = std::move(piles);
    elapsed_ = elapsed;
    startHistory();
}

void Round::setPiles(Piles piles)
{
    game_.piles = std::move(piles);
    startHistory();
}

void Round::startHistory()
{
    ended_ = false;
    undone_.clear();
    redone_.clear();
}

void Round::tick()
{
    addTick(elapsed_);
}

bool Round::movesAvailable() const
{
    return MovesAvailable(game_.piles);
}

bool Round::canDiscard(int pile) const
{
    return CanDiscardFromPile(game_.piles, pile);
}

std::optional<TCard> Round::cardAtStrip(int pile, int strip) const
{
    if (!isTableau(pile) || game_.pile(pile).empty())
        return std::nullopt;
    const CardList& cards = game_.pile(pile);
    return strip >= 0 && strip < cards.count() ? cards.at(strip) : cards.top();
}

Outcome Round::play(Move move)
{
    if (waiting_ != Waiting::Nothing)
        return {};  // a question is open: nothing moves meanwhile
    Position before = position();
    Outcome out = move.kind == Move::Deal ? dealFromStock() : press(move);
    record(std::move(before), out);
    return out;
}

void Round::record(Position before, const Outcome& outcome)
{
    if (outcome.result == Outcome::Moved || outcome.result == Outcome::AcesBlocked) {
        undone_.push_back(std::move(before));
        redone_.clear();
    }
    endHistoryAtEnd(outcome);
}

void Round::endHistoryAtEnd(const Outcome& outcome)
{
    if (outcome.result != Outcome::Won && outcome.result != Outcome::Lost && outcome.result != Outcome::GivenUp)
        return;
    ended_ = true;
    undone_.clear();
    redone_.clear();
}

Outcome Round::undo()
{
    return canUndo() ? restore(undone_, redone_) : Outcome{};
}

Outcome Round::redo()
{
    return canRedo() ? restore(redone_, undone_) : Outcome{};
}

// Takes the last position of one list and keeps the present one on the
// other. Every hint cursor is refreshed, since any pile may have changed.
Outcome Round::restore(std::vector<Position>& from, std::vector<Position>& to)
{
    to.push_back(position());
    game_.piles = std::move(from.back().piles);
    pilesEnabled_ = from.back().pilesEnabled;
    from.pop_back();
    Outcome out{Outcome::Moved, {}, std::nullopt};
    out.steps.push_back(step::Repaint{});
    out.steps.push_back(step::ShowMovesLabel{movesAvailable()});
    for (int p = PileA; p <= PileD; ++p)
        out.steps.push_back(step::RefreshHint{p});
    out.steps.push_back(step::EnablePiles{pilesEnabled_});
    return out;
}

// A press on a tableau pile, or its key: the Moves label for the position
// before the move, then (while the piles take presses) the move, the hint,
// the repaint, the end test and the win.
Outcome Round::press(const Move& move)
{
    Outcome out;
    if (!isTableau(move.pile) || game_.pile(move.pile).empty())
        return out;
    out.steps.push_back(step::ShowMovesLabel{movesAvailable()});
    if (!pilesEnabled_)
        return out;
    bool moved = false;
    if (move.kind == Move::Discard)
        moved = DiscardFromPile(game_.piles, move.pile);
    else if (move.kind == Move::MoveToEmptyPile)
        moved = MoveToEmptyPile(game_.piles, move.pile);
    out.result = moved ? Outcome::Moved : Outcome::NothingMoved;
    out.steps.push_back(step::RefreshHint{move.pile});
    out.steps.push_back(step::Repaint{});
    out = endTest(std::move(out));
    if (out.result == Outcome::Lost || !IsWon(game_.piles))
        return out;

    // Won: the piles already stand disabled behind the question.
    out.steps.back() = step::EnablePiles{false};
    pilesEnabled_ = false;
    out.steps.insert(out.steps.end(), {
                                          step::DeleteSavedGame{},
                                          step::PlaySound{WinnerSound, PlayAndWait},
                                          step::PlaySound{TicktockSound, LoopSound},
                                          step::WriteStatistics{{StatisticsChange::Win, score()}},
                                          step::StartCelebration{},
                                          step::StopClock{},
                                      });
    out.result = Outcome::Won;
    out.question = Question{WinQuestion, WinCaption, std::nullopt};
    waiting_ = Waiting::WinAnswer;
    return out;
}

// A click on the stock: nothing at all when it is empty; otherwise the deal,
// the repaint, the question when the aces block every pile, the end test.
Outcome Round::dealFromStock()
{
    Outcome out;
    if (game_.pile(StockPile).empty())
        return out;
    DealFromStock(game_.piles);
    out.result = Outcome::Moved;
    out.steps.push_back(step::Repaint{});
    if (AcesBlockAllPiles(game_.piles)) {
        out.result = Outcome::AcesBlocked;
        out.question = Question{acesBlockQuestion(score()), AcesBlockCaption, std::nullopt};
        waiting_ = Waiting::AcesBlockAnswer;
        return out;
    }
    return endTest(std::move(out));
}

// The Moves label for the position now, then the loss (statistics, sounds,
// the saved game gone, the question) or play going on. Every end test stops
// the sound.
Outcome Round::endTest(Outcome out)
{
    const bool available = movesAvailable();
    out.steps.push_back(step::ShowMovesLabel{available});
    if (!available && IsLost(game_.piles)) {
        pilesEnabled_ = false;
        out.steps.insert(out.steps.end(), {
                                              step::StopClock{},
                                              step::WriteStatistics{{StatisticsChange::Loss, score()}},
                                              step::PlaySound{LoseSound, PlayAndWait},
                                              step::PlaySound{TicktockSound, LoopSoundOrSilence},
                                              step::DeleteSavedGame{},
                                          });
        out.result = Outcome::Lost;
        out.question = Question{lossQuestion(score(), false), LossCaption, lossQuestion(score(), true)};
        waiting_ = Waiting::LossAnswer;
        return out;
    }
    pilesEnabled_ = true;
    out.steps.push_back(step::StopSound{});
    out.steps.push_back(step::EnablePiles{true});
    return out;
}

Outcome Round::answer(bool yes)
{
    Outcome out = answerQuestion(yes);
    endHistoryAtEnd(out);
    return out;
}

// A new game ends this process once it starts; the steps after it are for a
// new copy that could not be started, when this game stays over.
Outcome Round::answerQuestion(bool yes)
{
    const Waiting question = waiting_;
    waiting_ = Waiting::Nothing;
    Outcome out;
    switch (question) {
    case Waiting::Nothing:
        return out;
    case Waiting::LossAnswer:
        out.result = Outcome::Lost;
        if (yes)
            out.steps = {step::StopSound{}, step::StartNewGame{}};
        out.steps.push_back(step::StopSound{});
        out.steps.push_back(step::EnablePiles{false});
        return out;
    case Waiting::WinAnswer:
        out.result = Outcome::Won;
        if (yes)
            out.steps = {step::StartNewGame{}};
        out.steps.push_back(step::StopSound{});
        return out;
    case Waiting::AcesBlockAnswer:
        break;
    }
    if (yes)
        return endTest(Outcome{Outcome::Moved, {}, std::nullopt});
    pilesEnabled_ = false;
    out.result = Outcome::GivenUp;
    out.steps = {
        step::WriteStatistics{{StatisticsChange::GiveUp, score()}},
        step::StartNewGame{},
        step::StopClock{},
        step::EnablePiles{false},
    };
    return out;
}

}  // namespace acesup
