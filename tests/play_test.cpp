// Playing on the table: presses and keys, the three ends of a game with
// their statistics, sounds and questions, the statistics dialog, the hint
// cursor and the status line.
#include <QAction>
#include <functional>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "core/game/moves.h"
#include "program/table/pile_box.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

using Call = FakeSound::Call;
// A Call with no file named. A move that leaves the game going records exactly one of these, so
// the press and key tests below also read it as the trace that the end test ran.
const Call Stop{};
const Call LoseSound{QStringLiteral("lose.wav"), PlayAndWait};
// The losing and the winning ticktock play the same file and differ only in the flags. Both
// constants are needed, since a table that mixed up the two ends would otherwise pass.
const Call LoseTicktock{QStringLiteral("ticktock.wav"), LoopSoundOrSilence};
const Call WinnerSound{QStringLiteral("winner.wav"), PlayAndWait};
const Call WinTicktock{QStringLiteral("ticktock.wav"), LoopSound};

// Compared whole with the text of the shown message, so the line break and each letter are part of
// the expectation.
const char* const WinQuestionText = "Congradulations, you won!\r\nPlay Again?";

// The four stored statistics in the order the brace initialisers below use: Stats{5, 1, 30, 90} is
// 5 games played, 1 won, a best score of 30 and a sum of 90. The table writes them to the store in
// other orders, which the tests check separately through the log.
struct Stats {
    uint32_t played = 0, won = 0, max = 0, sum = 0;
    // Lets one EXPECT_EQ compare all four numbers, so a test cannot forget one of them.
    bool operator==(const Stats&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable numbers when a comparison
// fails, instead of the raw bytes of the struct. It has to stay in the namespace of Stats for
// that.
std::ostream& operator<<(std::ostream& os, const Stats& s)
{
    return os << "{played " << s.played << ", won " << s.won << ", max " << s.max << ", sum " << s.sum << "}";
}

// Builds the whole loss question. The chained arg() calls fill the lowest-numbered marker first,
// so the score must come before the record line.
QString lossText(int score, bool record)
{
    return QStringLiteral("Sorry, there are no more moves.\r\nScore: %1/48\r\n%2\r\nPlay again?")
        .arg(score)
        .arg(record ? "Congradulations, you broke a new record!" : "");
}

// Here the word Score has no colon, unlike in lossText. The two texts are compared exactly, so
// they cannot share a common score line.
QString acesText(int score)
{
    return QStringLiteral("Aces are covering all piles making it impossible to win.\r\nScore %1/48\r\nContinue playing?")
        .arg(score);
}

// The tests follow one pattern: startAt puts a position on the table, the test may seed the store,
// then it sends real mouse and key events and compares what dialogs, sound, shell and recorder_
// have collected. The helpers here turn positions, statistics and the store log into values that
// compare in one step.
class PlayTest : public TableTest {
protected:
    // Game 1 without first-run messages, then this position with `discards`
    // further cards (non-aces the position leaves out) on the discard pile.
    TableWindow& startAt(const char* position, int discards = 0)
    {
        // Has to come before start, because start-up is when the first-run messages would appear.
        notFirstRun();
        TableWindow& t = start({"1"});
        setPosition(position, discards);
        // The three records are emptied last, after the start and the change of position, so that
        // a test sees only what its own actions cause. Clearing them any earlier would let
        // start-up entries into the exact comparisons.
        dialogs.messages.clear();
        sound.calls.clear();
        recorder_->log.clear();
        return t;
    }

    std::string position() const { return positionText(table->round().piles()); }
    // The position without stock and discard pile, for tests that ask startAt for further discards
    // and therefore do not name the cards lying there. It empties the two piles in a local Piles,
    // not in the round.
    std::string tableau() const
    {
        Piles piles = table->round().piles();
        piles[StockPile].clear();
        piles[DiscardPile].clear();
        return positionText(piles);
    }

    // Can be called after startAt without disturbing the session counts: LossTest seeds the store
    // this way and still finds the table's own "read NoHints" as its first session.
    void storeStats(const Stats& s)
    {
        changeStore([&](SettingsKey& key) {
            writeDword(key, "GamesPlayed", s.played);
            writeDword(key, "GamesWon", s.won);
            writeDword(key, "MaxScore", s.max);
            writeDword(key, "SumScore", s.sum);
        });
    }
    // Reads the values back one by one. A value that was never stored comes back from storedDword
    // as 0xDEADBEEF, not as 0, so a missing write cannot pass for a zero.
    Stats storedStats()
    {
        return {storedDword("GamesPlayed"), storedDword("GamesWon"), storedDword("MaxScore"),
                storedDword("SumScore")};
    }

    // The content is no real saved game; the tests using it only ask whether the file still
    // exists. The helper returns void because ASSERT_TRUE needs that, and a failed open leaves
    // only this helper, not the test that called it.
    void writeSavedGame()
    {
        QFile file(gamePath(QStringLiteral("AcesUp.sav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("saved");
    }
    bool savedGameExists() const { return QFile::exists(gamePath(QStringLiteral("AcesUp.sav"))); }

    // The table's uses of the store, one list of reads and writes per opening.
    std::vector<std::vector<std::string>> storeSessions() const
    {
        // Each "open" begins a new list, "close" is dropped, and entries before the first "open"
        // are ignored. The log open, read NoHints, close, open, read NoHints, close becomes two
        // lists holding "read NoHints" each. An opening without any use still counts, as an empty
        // list.
        std::vector<std::vector<std::string>> out;
        for (const std::string& entry : recorder_->log) {
            if (entry == "open")
                out.emplace_back();
            else if (entry != "close" && !out.empty())
                out.back().push_back(entry);
        }
        return out;
    }
    // Keeps the writes of one session in their order and drops the reads, so a test can fix what
    // is written without fixing what is read first.
    static std::vector<std::string> writesOf(const std::vector<std::string>& session)
    {
        std::vector<std::string> out;
        // rfind with position 0 can only match at the very start, so this is a prefix test and
        // does not search the rest of the entry.
        for (const std::string& entry : session)
            if (entry.rfind("write ", 0) == 0)
                out.push_back(entry);
        return out;
    }

    // A press as the player makes it: X is 1 so that QTest keeps the point.
    void press(PileBox* box, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}, int y = 50)
    {
        // QTest takes a null QPoint as "no point given" and clicks the centre of the widget. The
        // reveal test presses at y 0, which would be the null point if X were 0 too. The click
        // sends both the press and the release.
        QTest::mouseClick(box, button, modifiers, QPoint(1, y));
    }

    // Looks at both extremes, not just at one pile. With three piles enabled and one disabled
    // neither all nor none holds, the test is marked as failed, and the result is false; the test
    // itself runs on.
    bool pilesEnabled() const
    {
        const bool all = table->pileBox(0)->isEnabled() && table->pileBox(1)->isEnabled() &&
                         table->pileBox(2)->isEnabled() && table->pileBox(3)->isEnabled();
        const bool none = !table->pileBox(0)->isEnabled() && !table->pileBox(1)->isEnabled() &&
                          !table->pileBox(2)->isEnabled() && !table->pileBox(3)->isEnabled();
        EXPECT_TRUE(all || none) << "the four piles are enabled together";
        return all;
    }
};

// ---------------------------------------------------------------------------
// The end of a game

// Discarding 5S from C leaves four suits on top, an empty stock and no empty
// pile: the game is lost with one card more than the discards given.
const char* const LastMoveLoses = "A: 2C | B: 3D | C: 4H 5S | D: 6S";

// One loss: the statistics before it, the final score, whether the message announces a record, and
// the statistics afterwards.
struct LossCase {
    const char* name;
    // Empty means that nothing is stored before the game, which is different from storing four
    // zeros.
    std::optional<Stats> before;
    // The score after the losing press, so it already includes the card which that press discards.
    int score;
    bool record;
    Stats after;
};

// Joins the helpers of PlayTest with the case parameter. GoogleTest builds a new fixture for each
// case, so no statistics carry over from one to the next.
class LossTest : public PlayTest, public testing::WithParamInterface<LossCase> {};

// The press on C discards 5S and the end test finds the loss. The expectations inside the callback
// see the state while the question is open, those after the press see the state once it has been
// answered. No answer is queued, and without a Yes no new game starts.
TEST_P(LossTest, WritesTheStatisticsThenSoundsAndAsks)
{
    const LossCase& c = GetParam();
    // One discard less than the score, as the press adds 5S: for a score of 20 the pile starts
    // with 19 cards.
    TableWindow& t = startAt(LastMoveLoses, c.score - 1);
    if (c.before)
        storeStats(*c.before);
    // Put there so that its removal can be seen: a lost game has to delete the saved one.
    writeSavedGame();
    // Without this flag a question that never came would skip the expectations in the callback
    // without a failure.
    bool asked = false;
    dialogs.onMessage = [&](const ShownMessage&) {
        asked = true;
        // Everything is written and the clock stands before the question.
        EXPECT_EQ(storedStats(), c.after);
        EXPECT_FALSE(t.clockTimer()->isActive());
        // Only the two losing sounds so far. The Stop comes after the answer, so the ticktock goes
        // on for as long as the question is open; the same list is checked again below with the
        // Stop at its end.
        EXPECT_EQ(sound.calls, (std::vector<Call>{LoseSound, LoseTicktock}));
        EXPECT_FALSE(savedGameExists());
    };

    press(t.pileBox(2), Qt::LeftButton);

    EXPECT_TRUE(asked);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, lossText(c.score, c.record));
    EXPECT_EQ(dialogs.messages[0].caption, "Game Over");
    EXPECT_EQ(dialogs.messages[0].style, YesNoQuestion);
    EXPECT_EQ(dialogs.messages[0].owner, &t);
    EXPECT_EQ(storedStats(), c.after);
    EXPECT_EQ(sound.calls, (std::vector<Call>{LoseSound, LoseTicktock, Stop}));
    EXPECT_FALSE(savedGameExists());
    EXPECT_FALSE(t.clockTimer()->isActive());
    EXPECT_FALSE(t.celebrationTimer()->isActive());
    EXPECT_FALSE(pilesEnabled());
    EXPECT_TRUE(shell.started.empty());

    // The hint refresh of the press, then one opening for the whole update,
    // then the window's bounds kept for the next start.
    const auto sessions = storeSessions();
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0], std::vector<std::string>{"read NoHints"});
    // All four values are written even when they stay the same: below the best, MaxScore is
    // written as 25 again. The order is played, won, sum, max, which is not the order of a win or
    // of giving up.
    EXPECT_EQ(writesOf(sessions[1]),
              (std::vector<std::string>{"write GamesPlayed=" + std::to_string(c.after.played),
                                        "write GamesWon=" + std::to_string(c.after.won),
                                        "write SumScore=" + std::to_string(c.after.sum),
                                        "write MaxScore=" + std::to_string(c.after.max)}));
    // The log entry carries no value, so the check does not depend on where the window stands.
    EXPECT_EQ(sessions[2], std::vector<std::string>{"write WindowBounds"});
}

// The sum grows by the score, 60 + 20 = 80 or 60 + 30 = 90, and the games won stay as they are. A
// record needs more than the old best: 30 beats 25, but 30 against 30 is a tie and no record. With
// nothing stored the old values count as 0, so a first loss with 20 is a record. The lambda
// supplies the test names, which must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Play, LossTest,
    testing::Values(LossCase{"below_the_best", Stats{4, 1, 25, 60}, 20, false, Stats{5, 1, 25, 80}},
                    LossCase{"above_the_best", Stats{4, 1, 25, 60}, 30, true, Stats{5, 1, 30, 90}},
                    LossCase{"tie", Stats{4, 1, 30, 60}, 30, false, Stats{5, 1, 30, 90}},
                    LossCase{"first_loss", std::nullopt, 20, true, Stats{1, 0, 20, 20}}),
    [](const testing::TestParamInfo<LossCase>& info) { return info.param.name; });

// The other answer to the question in LossTest. Nine discards and 5S give 10 points, a record
// because the store is empty. The sound is stopped here as well before the new game takes over,
// unlike after a win.
TEST_F(PlayTest, YesAfterALossStartsANewGame)
{
    TableWindow& t = startAt(LastMoveLoses, 9);
    dialogs.answers = {Answer::Yes};
    press(t.pileBox(2), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{lossText(10, true)});
    EXPECT_EQ(sound.calls, (std::vector<Call>{LoseSound, LoseTicktock, Stop}));
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.exitCode, 0);
    EXPECT_TRUE(t.processEnded());
    EXPECT_EQ(storedStats(), (Stats{1, 0, 10, 10}));
}

// Each text has an empty stock, four or fewer cards with no two tops of one suit, and exactly one
// empty pile: D, then A, then B. The empty pile alone must keep the game alive.
TEST_F(PlayTest, AnEmptyTableauPileIsNeverLost)
{
    for (const char* text : {"A: 2C | B: 3D | C: 4H", "B: 3D | C: 4H | D: 5S", "A: 2C | C: QH | D: KS 5S"}) {
        TableWindow& t = startAt(text, 30);
        // The middle button moves no card but still runs the end test, so the position is judged
        // just as written. Pile C holds a card in all three texts, because a press on an empty
        // pile would run nothing.
        press(t.pileBox(2), Qt::MiddleButton);
        EXPECT_TRUE(dialogs.messages.empty()) << text;
        EXPECT_EQ(sound.calls, std::vector<Call>{Stop}) << text;
        EXPECT_TRUE(pilesEnabled()) << text;
        EXPECT_TRUE(t.clockTimer()->isActive()) << text;
        // The mark of a value that was never stored: no game has been counted.
        EXPECT_EQ(storedDword("GamesPlayed"), 0xDEADBEEF) << text;
    }
}

// B's 2C goes under the club ace on A: the 48th card.
const char* const LastMoveWins = "A: AC | B: AD 2C | C: AH | D: AS";

// Like the loss, but the sound is stopped first and the celebration timer runs. Again the callback
// checks the moment of the question, and the lines after the press check the state once it is
// answered.
TEST_F(PlayTest, AWin)
{
    TableWindow& t = startAt(LastMoveWins, 47);
    // The win adds one game played, one won and 48 points: the sum goes from 50 to 98 and the best
    // from 30 to 48.
    storeStats({2, 0, 30, 50});
    writeSavedGame();
    bool asked = false;
    dialogs.onMessage = [&](const ShownMessage&) {
        asked = true;
        EXPECT_EQ(storedStats(), (Stats{3, 1, 48, 98}));
        EXPECT_TRUE(t.celebrationTimer()->isActive());  // the celebration runs behind the question
        EXPECT_FALSE(t.clockTimer()->isActive());
        EXPECT_EQ(sound.calls, (std::vector<Call>{Stop, WinnerSound, WinTicktock}));
        EXPECT_FALSE(savedGameExists());
        EXPECT_FALSE(pilesEnabled());
    };

    press(t.pileBox(1), Qt::LeftButton);

    EXPECT_TRUE(asked);
    EXPECT_EQ(t.round().score(), 48);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, WinQuestionText);
    EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
    EXPECT_EQ(dialogs.messages[0].style, YesNoQuestion);
    EXPECT_EQ(storedStats(), (Stats{3, 1, 48, 98}));
    // Without a Yes the ticktock is stopped after the question, while the celebration goes on.
    EXPECT_EQ(sound.calls, (std::vector<Call>{Stop, WinnerSound, WinTicktock, Stop}));
    EXPECT_TRUE(t.celebrationTimer()->isActive());
    EXPECT_FALSE(t.clockTimer()->isActive());
    EXPECT_FALSE(pilesEnabled());
    EXPECT_FALSE(savedGameExists());
    EXPECT_TRUE(shell.started.empty());
    const auto sessions = storeSessions();
    ASSERT_EQ(sessions.size(), 3u);
    // A win writes in the order sum, max, played, won. The comparison is exact, so a reordering of
    // the writes fails here.
    EXPECT_EQ(writesOf(sessions[1]), (std::vector<std::string>{"write SumScore=98", "write MaxScore=48",
                                                                "write GamesPlayed=3", "write GamesWon=1"}));
    EXPECT_EQ(sessions[2], std::vector<std::string>{"write WindowBounds"});

    // The won table takes no more moves: a key stops at the disabled piles.
    sound.calls.clear();
    dialogs.messages.clear();
    // A discard, a move and a deal in turn. The statistics must not change, or a key pressed
    // during the celebration would count the same win again.
    QTest::keyClicks(&t, "aA ");
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(storedStats(), (Stats{3, 1, 48, 98}));
}

// The sound list ends with the looping ticktock, without the final Stop that AWin finds when the
// answer is not Yes. From an empty store the win gives 1 played, 1 won, best 48 and sum 48.
TEST_F(PlayTest, YesAfterAWinStartsANewGameWithTheSoundPlaying)
{
    TableWindow& t = startAt(LastMoveWins, 47);
    dialogs.answers = {Answer::Yes};
    press(t.pileBox(1), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{WinQuestionText});
    EXPECT_EQ(sound.calls, (std::vector<Call>{Stop, WinnerSound, WinTicktock}));
    EXPECT_EQ(shell.started.size(), 1u);
    EXPECT_TRUE(t.processEnded());
    EXPECT_EQ(storedStats(), (Stats{1, 1, 48, 48}));
}

// The deal gives AC, AD, AH, AS to A, B, C, D: every pile holds one covered
// ace. After it the stock is empty and no two tops share a suit.
const char* const DealBlocks = "A: 5C | B: 7D | C: 9H | D: 2S | stock: AS AH AD AC";

// The question is whether to continue, and since no Yes is queued the game is given up. It counts
// as played, but its 12 points are not added: the sum stays 60 and not 72, and the best stays 30.
// A new game starts without a further question.
TEST_F(PlayTest, GivingUp)
{
    TableWindow& t = startAt(DealBlocks, 12);
    storeStats({4, 1, 30, 60});
    writeSavedGame();
    QTest::keyClick(&t, ' ');
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, acesText(12));
    EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
    EXPECT_EQ(dialogs.messages[0].style, YesNoQuestion);
    EXPECT_EQ(storedStats(), (Stats{5, 1, 30, 60}));
    const auto sessions = storeSessions();
    ASSERT_EQ(sessions.size(), 3u);
    // The statistics are the first opening here, whereas a press on a pile reads NoHints before
    // them. The order of the four writes is again its own: played, sum, max, won.
    EXPECT_EQ(writesOf(sessions[0]), (std::vector<std::string>{"write GamesPlayed=5", "write SumScore=60",
                                                                "write MaxScore=30", "write GamesWon=1"}));
    EXPECT_EQ(sessions[1], std::vector<std::string>{"write WindowBounds"});
    // New Game asks whether to deal only winnable games.
    EXPECT_EQ(sessions[2], std::vector<std::string>{"read WinnableDealsOnly"});
    // Giving up makes no sound, not even a Stop, and keeps the saved game, where a loss or a win
    // deletes it.
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(savedGameExists());
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.exitCode, 0);
}

// When no new copy can be started the given-up game stays over: it is never
// counted twice.
TEST_F(PlayTest, GivingUpWhenNoNewGameStarts)
{
    TableWindow& t = startAt(DealBlocks, 12);
    storeStats({4, 1, 30, 60});
    // The new copy fails to start, so this window stays open with a game that has already been
    // counted.
    shell.startSucceeds = false;
    QTest::keyClick(&t, ' ');
    EXPECT_EQ(dialogs.messages.size(), 2u);  // the question, then the failed start
    EXPECT_FALSE(t.processEnded());
    EXPECT_FALSE(pilesEnabled());
    EXPECT_FALSE(t.clockTimer()->isActive());
    // A key on the finished game must bring neither a second question nor a second count:
    // GamesPlayed stays 5.
    QTest::keyClick(&t, 'a');
    EXPECT_EQ(storedStats(), (Stats{5, 1, 30, 60}));
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(PlayTest, PlayingOnAfterTheAcesBlockUntilTheLoss)
{
    // Two deals; after the second the aces still block and no move is left.
    TableWindow& t = startAt("A: 5C | B: 7D | C: 9H | D: 2S | stock: 3S 4H 6D 8C AS AH AD AC", 10);
    // One Yes for each of the two aces questions. The loss question then finds none left, so no
    // new game starts.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    QTest::keyClick(&t, ' ');
    EXPECT_EQ(dialogs.texts(), QStringList{acesText(10)});
    EXPECT_EQ(sound.calls, std::vector<Call>{Stop});
    EXPECT_TRUE(pilesEnabled());
    EXPECT_TRUE(t.clockTimer()->isActive());

    // Deals the last four cards: 8C, 6D, 4H and 3S. The covered aces bring the first question
    // back, and after its Yes the end test finds four different suits on top, no stock and no
    // empty pile. Nothing was discarded, so the score is still 10.
    QTest::keyClick(&t, ' ');
    EXPECT_EQ(dialogs.texts(), (QStringList{acesText(10), acesText(10), lossText(10, true)}));
    EXPECT_EQ(tableau(), "A: 5C AC 8C | B: 7D AD 6D | C: 9H AH 4H | D: 2S AS 3S");
    EXPECT_EQ(sound.calls, (std::vector<Call>{Stop, LoseSound, LoseTicktock, Stop}));
    EXPECT_EQ(storedStats(), (Stats{1, 0, 10, 10}));
    EXPECT_FALSE(pilesEnabled());
    EXPECT_TRUE(shell.started.empty());
}

// ---------------------------------------------------------------------------
// The statistics dialog

TEST_F(PlayTest, StatisticsDialog)
{
    TableWindow& t = startAt("A: 2C");
    // The losing percentage is 100 minus the winning one, so with no games at all it reads
    // 100.00%. One win in 3 games gives 33.33%, and a sum of 100 over 3 games an average of 33.33.
    // With 1 game played and 2 won, the games lost wrap around as an unsigned 32-bit number, 1 - 2
    // = 4294967295, while the percentages go to 200 and -100. In the last case 2469134 / 2 =
    // 1234567 shows the grouping.
    const struct {
        std::optional<Stats> stored;
        LocaleSeparators separators;
        const char* text;
    } cases[] = {
        {std::nullopt, {".", ",", ":"},
         "Games Played: 0\r\nGames won: 0\r\nGames lost: 0\r\nWinning percentage: 0.00%\r\n"
         "Losing percentage: 100.00%\r\nHighest Score: 0/48\r\nAverage Score: 0.00"},
        {Stats{3, 1, 48, 100}, {".", ",", ":"},
         "Games Played: 3\r\nGames won: 1\r\nGames lost: 2\r\nWinning percentage: 33.33%\r\n"
         "Losing percentage: 66.67%\r\nHighest Score: 48/48\r\nAverage Score: 33.33"},
        {Stats{3, 1, 48, 100}, {",", ".", ":"},
         "Games Played: 3\r\nGames won: 1\r\nGames lost: 2\r\nWinning percentage: 33,33%\r\n"
         "Losing percentage: 66,67%\r\nHighest Score: 48/48\r\nAverage Score: 33,33"},
        {Stats{1, 2, 48, 96}, {".", ",", ":"},
         "Games Played: 1\r\nGames won: 2\r\nGames lost: 4294967295\r\nWinning percentage: 200.00%\r\n"
         "Losing percentage: -100.00%\r\nHighest Score: 48/48\r\nAverage Score: 96.00"},
        // Only the average groups its thousands.
        {Stats{2, 0, 48, 2469134}, {",", ".", ":"},
         "Games Played: 2\r\nGames won: 0\r\nGames lost: 2\r\nWinning percentage: 0,00%\r\n"
         "Losing percentage: 100,00%\r\nHighest Score: 48/48\r\nAverage Score: 1.234.567,00"},
    };
    for (const auto& c : cases) {
        // The store keeps its values from one case to the next, so the case with nothing stored
        // has to stay the first in the table.
        if (c.stored)
            storeStats(*c.stored);
        // separators() gives access to the window's own set, so the test can try other formats
        // whatever the system's locale is.
        t.separators() = c.separators;
        dialogs.messages.clear();
        recorder_->log.clear();
        choose("HighScores1");
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.text;
        EXPECT_EQ(dialogs.messages[0].text, c.text);
        EXPECT_EQ(dialogs.messages[0].caption, "Aces Up Statistics");
        EXPECT_EQ(dialogs.messages[0].style, PlainMessage);
        EXPECT_EQ(dialogs.messages[0].owner, &t);
        const auto sessions = storeSessions();
        // The dialog opens the store once and changes nothing in it.
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_TRUE(writesOf(sessions[0]).empty());
    }
}

// QLocale::system() cannot be changed inside a running test, so this shows
// that a locale change makes the table read the system's separators again.
TEST_F(PlayTest, LocaleChangeRereadsTheSeparators)
{
    TableWindow& t = startAt("A: 2C");
    // Values no real locale would give, so a separator that was not read again stands out.
    t.separators() = {"x", "y", "z"};
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the new separators can be checked at
    // once.
    QCoreApplication::sendEvent(&t, &change);
    const QLocale system = QLocale::system();
    EXPECT_EQ(t.separators().decimal, QString(system.decimalPoint()).toStdString());
    EXPECT_EQ(t.separators().thousands, QString(system.groupSeparator()).toStdString());
    // QLocale has no function for the time separator, so the test can only ask that the marker is
    // gone and something has taken its place.
    EXPECT_NE(t.separators().time, "z");
    EXPECT_FALSE(t.separators().time.empty());
}

// ---------------------------------------------------------------------------
// Presses

// 2H on A can go (9H on B); D is empty.
const char* const PressPosition = "A: 5H 2H | B: 9H | C: KC | stock: 4D 5D 6D 7D";

// The hint is an up arrow of the program's own drawing (table_ratio_test
// looks at the picture).
const Qt::CursorShape HintArrow = Qt::BitmapCursor;

// Left discards 2H, right moves it to the empty D, and middle leaves the cards alone. The steps
// after that are the same for all three: cursor, Moves label, one store opening and the end test.
// The four cards in the stock keep the game from ending.
TEST_F(PlayTest, PressRunsTheSameStepsForEveryButton)
{
    const struct {
        Qt::MouseButton button;
        const char* after;
        Qt::CursorShape cursor;  // of the pressed box, refreshed after the move
    } cases[] = {
        {Qt::LeftButton, "A: 5H | B: 9H | C: KC | stock: 4D 5D 6D 7D | discard: 2H", HintArrow},
        {Qt::RightButton, "A: 5H | B: 9H | C: KC | D: 2H | stock: 4D 5D 6D 7D", HintArrow},
        {Qt::MiddleButton, PressPosition, HintArrow},
    };
    for (const auto& c : cases) {
        TableWindow& t = startAt(PressPosition);
        // A shape the hints do not use and a hidden label: whatever is seen afterwards was set by
        // the press itself.
        t.pileBox(0)->setCursor(Qt::CrossCursor);
        t.movesLabel()->hide();
        press(t.pileBox(0), c.button);
        EXPECT_EQ(position(), c.after) << c.button;
        EXPECT_EQ(t.pileBox(0)->cursor().shape(), c.cursor) << c.button;
        EXPECT_FALSE(t.movesLabel()->isHidden()) << c.button;  // 5H and 9H share a suit
        EXPECT_EQ(sound.calls, std::vector<Call>{Stop}) << c.button;  // the end test ran
        EXPECT_TRUE(dialogs.messages.empty()) << c.button;
        EXPECT_TRUE(pilesEnabled()) << c.button;
        EXPECT_EQ(storeSessions(), std::vector<std::vector<std::string>>{{"read NoHints"}}) << c.button;
    }
}

TEST_F(PlayTest, CtrlPressRevealsAndDoesNothingElse)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        TableWindow& t = startAt(PressPosition);
        t.movesLabel()->hide();
        // At y 5 the press lies on the strip of the covered 5H and not on the top card 2H, so the
        // message shows that a covered card is read.
        press(t.pileBox(0), button, Qt::ControlModifier, 5);
        ASSERT_EQ(dialogs.messages.size(), 1u) << button;
        EXPECT_EQ(dialogs.messages[0].text, "That card is The Five Of Hearts");
        EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
        EXPECT_EQ(dialogs.messages[0].style, InformationMessage);
        EXPECT_EQ(dialogs.messages[0].owner, &t);
        EXPECT_EQ(position(), PressPosition) << button;
        EXPECT_TRUE(t.movesLabel()->isHidden()) << button;
        EXPECT_TRUE(sound.calls.empty()) << button;
        // Not even the hint is refreshed, so the store is never opened.
        EXPECT_TRUE(recorder_->log.empty()) << button;
    }
}

// The expected cards fit strips 16 pixels high, with the last card taking all that is below. On A,
// y 15 is still the first card, 16 the second, 47 / 16 = 2 the third, and 115 / 16 = 7 is held at
// the last one. A single card answers at any height.
TEST_F(PlayTest, RevealTakesTheStripUnderThePress)
{
    TableWindow& t = startAt("A: 2C 7D QH 9S | B: KH | C: 3S");
    const struct {
        PileBox* box;
        int y;
        const char* card;
    } cases[] = {
        {t.pileBox(0), 0, "Two Of Clubs"},     {t.pileBox(0), 15, "Two Of Clubs"},
        {t.pileBox(0), 16, "Seven Of Diamonds"}, {t.pileBox(0), 47, "Queen Of Hearts"},
        {t.pileBox(0), 48, "Nine Of Spades"},  {t.pileBox(0), 115, "Nine Of Spades"},
        {t.pileBox(1), 0, "King Of Hearts"},   {t.pileBox(1), 16, "King Of Hearts"},
        {t.pileBox(1), 100, "King Of Hearts"},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        // Shift held as well: only Ctrl counts.
        press(c.box, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, c.y);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("That card is The %1").arg(c.card)})
            << c.box->objectName().toStdString() << " y " << c.y;
    }
    EXPECT_EQ(position(), "A: 2C 7D QH 9S | B: KH | C: 3S");
}

// Covers the two empty piles by mouse and by key. The empty lists show that the press stops before
// the hint refresh and the end test, and that Ctrl finds no card to name.
TEST_F(PlayTest, PressOnAnEmptyPileDoesNothing)
{
    TableWindow& t = startAt("A: 2C | B: 3C");
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)})
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            press(t.pileBox(2), button, modifiers);
    QTest::keyClicks(&t, "cdCD");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(recorder_->log.empty());
    EXPECT_EQ(position(), "A: 2C | B: 3C");
}

// The first press discards 2H and the double-click press 3H. 5H could go under 9H as well, so its
// staying shows that exactly two presses were counted.
TEST_F(PlayTest, EachPressOfADoubleClickCounts)
{
    TableWindow& t = startAt("A: 5H 3H 2H | B: 9H");
    QTest::mouseClick(t.pileBox(0), Qt::LeftButton, {}, QPoint(1, 40));
    QTest::mouseDClick(t.pileBox(0), Qt::LeftButton, {}, QPoint(1, 40));
    EXPECT_EQ(position(), "A: 5H | B: 9H | discard: 2H 3H");
}

// On the stock the second press of a double click is no second click.
TEST_F(PlayTest, ADoubleClickOnTheStockDealsOnce)
{
    // Eight cards are enough for two deals, so a double click that dealt twice would empty the
    // stock and be noticed.
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H | D: 5S | stock: 9S 8H 7D 6C 3S 5H 6D 8C");
    // What the desktop sends: press, release, double-click press, release.
    QTest::mouseClick(t.stockBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(t.stockBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(t.stockBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(position(), "A: 2C 8C | B: 3D 6D | C: 4H 5H | D: 5S 3S | stock: 9S 8H 7D 6C");
    EXPECT_EQ(sound.calls, std::vector<Call>{Stop});  // one end test, for one deal
    // An ordinary click afterwards deals the remaining four, so the ignored press does not block
    // the next one.
    QTest::mouseClick(t.stockBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(position(), "A: 2C 8C 6C | B: 3D 6D 7D | C: 4H 5H 8H | D: 5S 3S 9S");
}

// Once a game has ended the piles take no presses; a key still reaches the
// handler, which updates the Moves label and stops.
TEST_F(PlayTest, DisabledPilesTakeNoPresses)
{
    TableWindow& t = startAt(LastMoveLoses, 5);
    press(t.pileBox(2), Qt::LeftButton);
    ASSERT_FALSE(pilesEnabled());
    Piles piles = t.round().piles();
    piles[PileD].add(makeCard(8, 3));  // 9H beside 4H: a discard possible
    // Changes the cards behind the window's back: the Moves label stays hidden until something
    // makes the table look at the piles again.
    t.round().setPiles(piles);
    dialogs.messages.clear();
    sound.calls.clear();
    recorder_->log.clear();
    ASSERT_TRUE(t.movesLabel()->isHidden());

    // Qt delivers no mouse events to a disabled widget. A press, a Ctrl press and a mouse move
    // would leave a message, a store entry or a visible label if any of them got through.
    press(t.pileBox(2), Qt::LeftButton);
    press(t.pileBox(0), Qt::LeftButton, Qt::ControlModifier);
    moveOver(t.pileBox(0));
    EXPECT_TRUE(t.movesLabel()->isHidden());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(recorder_->log.empty());

    QTest::keyClick(&t, 'd');
    EXPECT_FALSE(t.movesLabel()->isHidden());
    EXPECT_EQ(tableau(), "A: 2C | B: 3D | C: 4H | D: 6S 9H");
    // No Stop is recorded, so the key did not get as far as the end test, which would count the
    // finished game again.
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(PlayTest, LetterKeysPressTheirPile)
{
    // Small letters act like the left button and discard, capitals like the right button and move.
    // The results fit a search for an empty pile that begins to the right of the source and wraps
    // around: 3C from B goes to D although A is empty too, and 5C from D goes to A.
    const struct {
        char key;
        const char* before;
        const char* after;
    } cases[] = {
        {'a', "A: 7C 2C | B: 3C", "A: 7C | B: 3C | discard: 2C"},
        {'b', "A: 5C | B: 8C 3C", "A: 5C | B: 8C | discard: 3C"},
        {'c', "A: 5C | C: 9C 4C", "A: 5C | C: 9C | discard: 4C"},
        {'d', "A: 7C | D: TC 5C", "A: 7C | D: TC | discard: 5C"},
        // Caps Lock: the same letters in upper case move to an empty pile.
        {'A', "A: 7C 2C | B: 3C", "A: 7C | B: 3C | C: 2C"},
        {'B', "B: 8C 3C | C: 9C", "B: 8C | C: 9C | D: 3C"},
        {'C', "A: 2H | B: 3H | C: 9C 4C", "A: 2H | B: 3H | C: 9C | D: 4C"},
        {'D', "B: 5S | C: 9C | D: TC 5C", "A: 5C | B: 5S | C: 9C | D: TC"},
    };
    for (const auto& c : cases) {
        TableWindow& t = startAt(c.before);
        QTest::keyClick(&t, c.key);
        EXPECT_EQ(position(), c.after) << c.key;
        // One Stop means that the key was handled once and ran one end test.
        EXPECT_EQ(sound.calls, std::vector<Call>{Stop}) << c.key;
        // A key is a press at (0, 0) without Ctrl: never a reveal.
        EXPECT_TRUE(dialogs.messages.empty()) << c.key;
    }
}

TEST_F(PlayTest, SpaceDealsAndOtherKeysDoNothing)
{
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H | D: 5S | stock: 9S 8H 7D 6C 3S 5H 6D 8C");
    QTest::keyClicks(&t, "ezZ1\t\r.");
    QTest::keyClick(&t, Qt::Key_Escape);
    // No sound and no store opening means that none of these keys reached a move or the end test.
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(recorder_->log.empty());
    QTest::keyClick(&t, ' ');
    EXPECT_EQ(position(), "A: 2C 8C | B: 3D 6D | C: 4H 5H | D: 5S 3S | stock: 9S 8H 7D 6C");
    EXPECT_EQ(sound.calls, std::vector<Call>{Stop});
}

// Only plain letters, Shift or Caps Lock letters and space are moves: with
// Ctrl, Alt or Meta held a key is a shortcut, never a move.
TEST_F(PlayTest, KeysWithCtrlAltOrMetaMakeNoMove)
{
    // Chosen so that a key slipping through would show: 'a' would discard 2C, 'A' would move it to
    // C, and space would deal the four stock cards.
    const char* const before = "A: 7C 2C | B: 3C | stock: 9S 8H 7D 6C";
    TableWindow& t = startAt(before);
    const Qt::KeyboardModifiers chords[] = {
        Qt::AltModifier, Qt::ControlModifier, Qt::MetaModifier, Qt::ControlModifier | Qt::AltModifier,
        Qt::AltModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier,
    };
    for (const Qt::KeyboardModifiers modifiers : chords)
        for (const char key : {'a', 'c', 'A', 'B', ' '})
            QTest::keyClick(&t, key, modifiers);
    EXPECT_EQ(position(), before);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(recorder_->log.empty());

    // Shift alone is allowed and does the same as a capital typed with Caps Lock.
    QTest::keyClick(&t, 'A', Qt::ShiftModifier);
    EXPECT_EQ(position(), "A: 7C | B: 3C | C: 2C | stock: 9S 8H 7D 6C");
}

TEST_F(PlayTest, SpaceWithAnEmptyStockDoesNothing)
{
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H | D: 5C");
    QTest::keyClick(&t, ' ');
    EXPECT_EQ(position(), "A: 2C | B: 3D | C: 4H | D: 5C");
    // Space stops at the empty stock before the end test, so not even a Stop is recorded.
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// The hint cursor and the No Hints command

TEST_F(PlayTest, HintCursorFollowsTheStoredSettingAtEveryMove)
{
    TableWindow& t = startAt(PressPosition);
    // Only a stored 1 turns the hints off. A missing value, 0 and 2 all leave them on.
    const struct {
        std::optional<uint32_t> noHints;
        Qt::CursorShape overA;  // 2H can go
        Qt::CursorShape overC;  // KC cannot
    } cases[] = {
        {std::nullopt, HintArrow, Qt::ArrowCursor},
        {0, HintArrow, Qt::ArrowCursor},
        {2, HintArrow, Qt::ArrowCursor},
        {1, Qt::CrossCursor, Qt::CrossCursor},  // hints off: cursors untouched
    };
    for (const auto& c : cases) {
        // Each case writes or deletes the value, since the store still holds what the case before
        // left there.
        changeStore([&](SettingsKey& key) {
            if (c.noHints)
                writeDword(key, "NoHints", *c.noHints);
            else
                deleteValue(key, "NoHints");
        });
        // Neither the hint nor the ordinary arrow, so an untouched cursor can be told from one
        // that was set back to the arrow.
        t.pileBox(0)->setCursor(Qt::CrossCursor);
        t.pileBox(2)->setCursor(Qt::CrossCursor);
        recorder_->log.clear();
        moveOver(t.pileBox(0));
        moveOver(t.pileBox(2));
        // The 99 only labels the case with no stored value in a failure message.
        EXPECT_EQ(t.pileBox(0)->cursor().shape(), c.overA) << c.noHints.value_or(99);
        EXPECT_EQ(t.pileBox(2)->cursor().shape(), c.overC) << c.noHints.value_or(99);
        // Two moves give two openings. The setting is not kept in memory, so a change in the store
        // takes effect at the next mouse move.
        EXPECT_EQ(recorder_->log, (std::vector<std::string>{"open", "read NoHints", "close", "open",
                                                            "read NoHints", "close"}));
    }
}

// The command, the tick, the stored value and the cursor have to agree after each choice.
TEST_F(PlayTest, NoHintsCommandFlipsTheTickAndStoresIt)
{
    TableWindow& t = startAt(PressPosition);
    ASSERT_FALSE(t.noHintsItem()->isChecked());
    choose("NoHints1");
    EXPECT_TRUE(t.noHintsItem()->isChecked());
    EXPECT_EQ(storedDword("NoHints"), 1u);
    moveOver(t.pileBox(0));
    EXPECT_EQ(t.pileBox(0)->cursor().shape(), Qt::ArrowCursor);  // untouched
    choose("NoHints1");
    EXPECT_FALSE(t.noHintsItem()->isChecked());
    // Choosing the command again stores 0; it does not delete the value.
    EXPECT_EQ(storedDword("NoHints"), 0u);
    moveOver(t.pileBox(0));
    EXPECT_EQ(t.pileBox(0)->cursor().shape(), HintArrow);
}

// ---------------------------------------------------------------------------
// The status line

TEST_F(PlayTest, StatusLineAfterTheFirstSecond)
{
    notFirstRun();
    TableWindow& t = start({"1"});
    EXPECT_EQ(t.statusFormat(), "Cards Left:%d Draws Left:%d Duration:%d days, %s");
    // Nothing is discarded yet, so 48 cards are left. After the first four cards are dealt the
    // stock holds 52 - 4 = 48, which makes 12 draws.
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:48 Draws Left:12 Duration:0 days, 00:00:00");
    EXPECT_TRUE(t.clockTimer()->isActive());
    EXPECT_EQ(t.clockTimer()->interval(), 1000);
    // qWait runs the event loop so that the timer can fire. The loop ends soon after the first
    // change, long before a second tick, so the text can be compared with exactly one second. The
    // deadline keeps a clock that stands still from hanging the test.
    QDeadlineTimer deadline(3000);
    while (t.statusLine()->text().endsWith("00:00:00") && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:48 Draws Left:12 Duration:0 days, 00:00:01");
}

TEST_F(PlayTest, StatusLineCountsTicks)
{
    // 3661 seconds are 3600 + 60 + 1, which fills all three fields. 25 hours run over into 1 day
    // and 1 hour.
    const struct {
        int ticks;
        const char* timeSeparator;
        const char* text;
    } cases[] = {
        {3661, ":", "Cards Left:48 Draws Left:12 Duration:0 days, 01:01:01"},
        {3661, ".", "Cards Left:48 Draws Left:12 Duration:0 days, 01.01.01"},
        {25 * 3600, ":", "Cards Left:48 Draws Left:12 Duration:1 days, 01:00:00"},
    };
    for (const auto& c : cases) {
        notFirstRun();
        TableWindow& t = start({"1"});
        // The ticks are counted by hand from here on, and a tick from the running timer would add
        // a second.
        t.clockTimer()->stop();
        t.separators().time = c.timeSeparator;
        for (int i = 0; i < c.ticks; ++i)
            t.onClockTick();
        EXPECT_EQ(t.statusLine()->text(), c.text) << c.ticks;
    }
}

TEST_F(PlayTest, StatusLineCountsTheDealsLeft)
{
    // Five discards leave 48 - 5 = 43 cards. Seven stock cards make one full draw, 7 / 4 rounded
    // down.
    TableWindow& t = startAt("A: 2C | B: 3D | C: 4H | D: 5S | stock: 6S 7S 8S 9S TS JS QS", 5);
    t.onClockTick();
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:43 Draws Left:1 Duration:0 days, 00:00:01");
    Piles piles = t.round().piles();
    piles[StockPile].clear();
    // Only the draws fall to 0. Cards Left stays at 43 although the stock is gone, because it
    // follows the score and not the cards lying on the table.
    t.round().setPiles(piles);
    t.onClockTick();
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:43 Draws Left:0 Duration:0 days, 00:00:02");
}

// The status line follows every change at once, not at the next tick: with
// the clock stopped, only the change itself can have written it.
TEST_F(PlayTest, StatusLineRightAfterEveryChange)
{
    TableWindow& t = startAt("A: 2C | B: 3C | C: 4H | D: 5S | stock: 6S 7S 8S 9S 6D", 10);
    t.clockTimer()->stop();
    const QString time = " Duration:0 days, 00:00:00";
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:38 Draws Left:1" + time);  // the position was painted
    // The steps build on each other, so their order matters. Discarding 2C lowers Cards Left from
    // 38 to 37, the move of 3C changes neither number, and the deal takes four of the five stock
    // cards, leaving one and so no full draw.
    const struct {
        const char* action;
        std::function<void()> act;
        QString text;
    } steps[] = {
        {"discard", [&] { QTest::keyClick(&t, 'a'); }, "Cards Left:37 Draws Left:1" + time},
        {"move", [&] { QTest::keyClick(&t, 'B', Qt::ShiftModifier); }, "Cards Left:37 Draws Left:1" + time},
        {"deal", [&] { QTest::keyClick(&t, ' '); }, "Cards Left:37 Draws Left:0" + time},
        {"save, discard, load", [&] {
             choose("SaveGame1");
             // Sets the time back to zero so that the text after the discard can be compared with
             // the same time as before.
             t.round().setElapsed(0);
             QTest::keyClick(&t, 'c');
             ASSERT_EQ(t.statusLine()->text(), "Cards Left:36 Draws Left:0" + time);
             // The elapsed time is counted in days, so this is five seconds. If the load did not
             // restore the time, the line would show 00:00:05 and not 00:00:00.
             t.round().setElapsed(5.0L / 86400);  // the load puts the saved time back
             choose("LoadSavedGame1");
             // Stopped again after the load, so that no tick can rewrite the line before it is
             // compared.
             t.clockTimer()->stop();
         },
         "Cards Left:37 Draws Left:0" + time},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(t.statusLine()->text(), step.text) << step.action;
    }
}

// The move that ends the game shows in the status line, which then stands.
TEST_F(PlayTest, StatusLineShowsTheEndOfTheGame)
{
    // 19 discards and the losing press make 20 points, so the line has to end at 48 - 20 = 28
    // cards.
    TableWindow& t = startAt(LastMoveLoses, 19);
    press(t.pileBox(2), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList{lossText(20, true)});
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:28 Draws Left:0 Duration:0 days, 00:00:00");
    EXPECT_FALSE(t.clockTimer()->isActive());
}

// Whatever start-up does, the table never shows the template.
TEST_F(PlayTest, StatusLineIsNeverTheTemplate)
{
    notFirstRun();
    // The first list names its type so that the others can be plain braces. 2147483648 is one more
    // than a signed 32-bit number can hold, and the last list starts the program without
    // arguments.
    for (std::vector<std::string> args : {std::vector<std::string>{"/l"}, {"/L"}, {"2147483648"}, {}}) {
        TableWindow& t = start(args);
        EXPECT_EQ(t.statusFormat(), "Cards Left:%d Draws Left:%d Duration:%d days, %s");
        // A percent sign left in the text would mean that a placeholder was not filled in.
        EXPECT_FALSE(t.statusLine()->text().contains('%')) << t.statusLine()->text().toStdString();
    }
}

// ---------------------------------------------------------------------------
// Whole games

// Plays a dealt game by the plain player's keys to its end. The aces-block
// question is answered Yes, so that the game ends by its last move.
TEST_F(PlayTest, DealtGamesPlayedToTheirEnd)
{
    for (int32_t number : {1, 2, 3, 229}) {
        SCOPED_TRACE(number);
        notFirstRun();
        TableWindow& t = start({std::to_string(number)});
        // The store outlives each game of the loop. Without this the second game would count as
        // the second one played, and its record would depend on the first.
        changeStore([&](SettingsKey& key) {
            for (const char* name : {"GamesPlayed", "GamesWon", "MaxScore", "SumScore"})
                deleteValue(key, name);
        });
        dialogs.messages.clear();
        // The callback runs before the answer is taken, so a Yes pushed here answers the very
        // question being shown. Other questions find the queue empty, so no new game starts at the
        // end.
        dialogs.onMessage = [&](const ShownMessage& m) {
            if (m.text.startsWith("Aces are covering"))
                dialogs.answers.push_front(Answer::Yes);
        };
        int steps = 0;
        // The limit of 400 keys keeps a game that never ends from hanging the test. Running out of
        // keys or of steps leaves the piles enabled, and the assertion below then prints the
        // position.
        while (pilesEnabled() && steps++ < 400) {
            const std::optional<char> key = plainPlayersKey(t.round().piles());
            if (!key)
                break;
            QTest::keyClick(&t, *key);
        }
        ASSERT_FALSE(pilesEnabled()) << "the game did not end: " << position();
        ASSERT_FALSE(dialogs.messages.empty());
        const int score = t.round().score();
        const bool won = score == 48;
        // Of these four deals only 229 is won by the plain player, so the loop covers both ends of
        // a game.
        EXPECT_EQ(won, number == 229);
        // With the statistics deleted the old best counts as 0, so any loss with at least one
        // point is a record.
        EXPECT_EQ(dialogs.messages.back().text, won ? QString(WinQuestionText) : lossText(score, score > 0));
        // After a single game the best and the sum are both that game's score.
        EXPECT_EQ(storedStats(), (Stats{1, won ? 1u : 0u, won ? 48u : uint32_t(score), uint32_t(score)}));
        EXPECT_FALSE(t.clockTimer()->isActive());
        EXPECT_EQ(t.celebrationTimer()->isActive(), won);
    }
}

}  // namespace
}  // namespace acesup
