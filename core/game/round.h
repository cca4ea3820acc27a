// One round of the game: the deal, the moves, the play time and the end, as a
// plain value. A move goes in through play(); what comes out is everything the
// window is to do about it, in order (steps to carry out and at most one
// question), so that the window holds no rule and no decision of its own.
//
// A round is copied and compared like any value. It keeps the positions of
// the game in play for undo and redo, from its deal or load until it ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/sound_mode.h"
#include "core/game/deal.h"
#include "core/game/statistics.h"

namespace acesup {

// What the player asks of the table.
struct Move {
    enum Kind {
        Discard,          // the top card of a tableau pile to the discard pile
        MoveToEmptyPile,  // the top card of a tableau pile into an empty one
        PressOnly,        // a press on a tableau pile that asks for no move
        Deal,             // four cards from the stock
    } kind = PressOnly;
    int pile = PileA;  // a tableau pile; not used by Deal

    static Move discard(int pile) { return {Discard, pile}; }
    static Move moveToEmptyPile(int pile) { return {MoveToEmptyPile, pile}; }
    static Move pressOnly(int pile) { return {PressOnly, pile}; }
    static Move deal() { return {Deal, PileA}; }

    bool operator==(const Move&) const = default;
};

// The keys of the game: "a" to "d" discard from piles A to D, "A" to "D"
// move their top card to an empty pile, space deals. Nothing for any other.
std::optional<Move> moveForKey(char key);

// What the window does, step by step, after a move or an answer.
namespace step {
struct ShowMovesLabel {  // shows or hides "Moves Avaliable"
    bool shown;
    bool operator==(const ShowMovesLabel&) const = default;
};
struct RefreshHint {  // the hint cursor over this tableau pile
    int pile;
    bool operator==(const RefreshHint&) const = default;
};
struct Repaint {  // the whole table and its status line
    bool operator==(const Repaint&) const = default;
};
struct StopClock {
    bool operator==(const StopClock&) const = default;
};
struct WriteStatistics {  // one update of the store (see writeStatistics)
    StatisticsChange change;
    bool operator==(const WriteStatistics&) const = default;
};
struct PlaySound {  // one of the game's sound files, in its folder
    std::string_view file;
    SoundMode mode;
    bool operator==(const PlaySound&) const = default;
};
struct StopSound {
    bool operator==(const StopSound&) const = default;
};
struct DeleteSavedGame {
    bool operator==(const DeleteSavedGame&) const = default;
};
struct StartCelebration {  // the faces thrown over a won table
    bool operator==(const StartCelebration&) const = default;
};
struct EnablePiles {  // whether the four tableau piles take presses
    bool enabled;
    bool operator==(const EnablePiles&) const = default;
};
struct StartNewGame {  // a new copy with a random game; this one ends when it starts
    bool operator==(const StartNewGame&) const = default;
};
}  // namespace step

using Step = std::variant<step::ShowMovesLabel, step::RefreshHint, step::Repaint, step::StopClock,
                          step::WriteStatistics, step::PlaySound, step::StopSound, step::DeleteSavedGame,
                          step::StartCelebration, step::EnablePiles, step::StartNewGame>;

// A step as text, for tests and diagnostics: "PlaySound lose.wav wait".
std::string describe(const Step& step);

// A Yes/No question, asked once the steps before it are carried out; its
// answer goes back to Round::answer.
struct Question {
    std::string text;
    std::string caption;
    // In place of text when the statistics written just before beat the best
    // score (a loss only).
    std::optional<std::string> textOnNewRecord;

    bool operator==(const Question&) const = default;
};

struct Outcome {
    enum Result {
        NothingMoved,  // also a press that is no move, or one on an empty pile
        Moved,
        Won,
        Lost,
        AcesBlocked,  // the aces cover every pile: play on, or give up?
        GivenUp,
    } result = NothingMoved;
    std::vector<Step> steps;
    std::optional<Question> question;
};

class Round {
public:
    // The game of this number, dealt (StartGame); the time and the rest of
    // the round stay as they are.
    void deal(int32_t number);
    // A saved game in place of the one in play: its number, piles and time.
    void load(int32_t number, Piles piles, long double elapsed);

    // A press on a pile, a key or a click on the stock, and all that follows.
    Outcome play(Move move);
    // The answer to the question of the last outcome (Yes: true).
    Outcome answer(bool yes);

    // One tick of the play clock: a second.
    void tick();

    // Back to the position before the last discard, move or deal, or forward
    // again to the one after it: the piles, their boxes' state and the Moves
    // label, repainted. No end test runs and the clock runs on. Nothing
    // happens while a question is open or once the game has ended.
    Outcome undo();
    Outcome redo();
    bool canUndo() const { return inPlay() && !undone_.empty(); }
    bool canRedo() const { return inPlay() && !redone_.empty(); }
    // Lost, won or given up: the statistics are written, undo is over.
    bool ended() const { return ended_; }

    const Game& game() const { return game_; }
    const Piles& piles() const { return game_.piles; }
    const CardList& pile(int p) const { return game_.pile(p); }
    int32_t number() const { return game_.GameNumber; }
    int score() const { return game_.score(); }
    long double elapsed() const { return elapsed_; }
    // Every random draw of the program, the deal's and the others.
    Generator& generator() { return game_.generator; }

    bool movesAvailable() const;
    bool canDiscard(int pile) const;
    bool pilesEnabled() const { return pilesEnabled_; }
    // The card a press at this strip of a tableau pile shows: the card drawn
    // there, or the top card when the pile ends above it; none for an empty
    // pile.
    std::optional<TCard> cardAtStrip(int pile, int strip) const;

    // For tests and tools: a position in place of the piles, with a history
    // of its own.
    void setPiles(Piles piles);
    void setElapsed(long double elapsed) { elapsed_ = elapsed; }

    bool operator==(const Round&) const = default;

private:
    enum class Waiting { Nothing, LossAnswer, WinAnswer, AcesBlockAnswer };

    // What undo and redo restore: the piles and whether they take presses.
    struct Position {
        Piles piles;
        bool pilesEnabled = true;
        bool operator==(const Position&) const = default;
    };

    bool inPlay() const { return !ended_ && waiting_ == Waiting::Nothing; }
    Position position() const { return {game_.piles, pilesEnabled_}; }
    // After a move: keep the position before it, or end the history with
    // the game.
    void record(Position before, const Outcome& outcome);
    void endHistoryAtEnd(const Outcome& outcome);
    void startHistory();
    Outcome restore(std::vector<Position>& from, std::vector<Position>& to);
    Outcome press(const Move& move);
    Outcome answerQuestion(bool yes);
    Outcome dealFromStock();
    // The end test after every press and every deal; the win is the press's.
    Outcome endTest(Outcome outcome);

    Game game_;
    long double elapsed_ = 0;
    bool pilesEnabled_ = true;
    Waiting waiting_ = Waiting::Nothing;
    bool ended_ = false;
    std::vector<Position> undone_;  // the last is the position before the last move
    std::vector<Position> redone_;
};

}  // namespace acesup
