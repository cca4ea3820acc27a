// "Save Game", "Load Saved Game" and the "/L" start, through the window.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

#include "core/game/elapsed_time.h"
#include "core/store/extended80.h"
#include "core/store/saved_game.h"
#include "tests/support/files.h"
#include "tests/support/positions.h"
#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

using Bytes = std::vector<uint8_t>;

// Notes whether the play clock ran while each message was open.
class ClockWatchingDialogs : public FakeDialogs {
public:
    // Set by the fixture. While it is empty, the clock counts as stopped.
    std::function<bool()> clockRunning;
    std::vector<bool> clockAtMessage;

    // Samples the clock before handing over to the fake, so the entry shows its state at the
    // moment the message opens. Entries pair up with the recorded messages only if a test clears
    // both lists together.
    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style) override
    {
        clockAtMessage.push_back(clockRunning && clockRunning());
        return FakeDialogs::messageBox(owner, text, caption, style);
    }
};

class SavedGameUiTest : public TableTest {
protected:
    SavedGameUiTest()
    {
        // Swaps in a platform that uses the watcher for its dialogs and takes the other services
        // from TableTest. It must happen before start, so that the table reports through the
        // watcher.
        platform_ = std::make_unique<Platform>(Platform{watcher, shell, sound, clock, *store_});
        // Looks the table up on each call instead of keeping a pointer, so it also works before
        // the first start and after a later one.
        watcher.clockRunning = [this] { return table && table->clockTimer()->isActive(); };
        notFirstRun();
        // The saved game is named as the player finds it, in the game's folder.
        QDir::setCurrent(gamePath(QString()));
    }

    // The saved game, named as the player finds it.
    static Bytes savedBytes() { return fileBytes(QStringLiteral("AcesUp.sav")); }
    static void writeSaved(const Bytes& bytes) { writeFileBytes(QStringLiteral("AcesUp.sav"), bytes); }
    // Puts a space before each card except the first, so an empty pile gives an empty string.
    static std::string pileText(const CardList& pile)
    {
        std::string out;
        for (TCard c : pile.items())
            out += (out.empty() ? "" : " ") + cardText(c);
        return out;
    }

    ClockWatchingDialogs watcher;
};

TEST_F(SavedGameUiTest, SaveRightAfterStartWrites131Bytes)
{
    // The argument is the game number; -5 shows up below as FB FF FF FF.
    start({"-5"});
    choose("SaveGame1");
    EXPECT_TRUE(watcher.messages.empty());
    const Bytes bytes = savedBytes();
    ASSERT_EQ(bytes.size(), 131u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 11),
              (Bytes{0x41, 0x43, 0x45, 0x53, 0x55, 0x50, 0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    // Four piles of one card, then the stock's count and the empty discard pile.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(bytes[size_t(11 + 3 * p)], 1) << p;
    // Four piles of three bytes follow offset 11, so the stock's count is at 23: 0x30 is 48 cards.
    // Their 96 bytes put the discard count at 120.
    EXPECT_EQ(bytes[23], 0x30);
    EXPECT_EQ(bytes[23 + 1 + 96], 0x00);
    EXPECT_EQ(Bytes(bytes.end() - 10, bytes.end()), Bytes(10, 0));
    EXPECT_TRUE(table->clockTimer()->isActive());
}

// A save that cannot be written is reported and leaves the earlier save
// whole. A file size limit makes the disk "full" halfway through the file,
// for root too; the buffered writes of Qt once took that for success.
TEST_F(SavedGameUiTest, FailedSaveIsReportedAndKeepsThePreviousSave)
{
    start({"1"});
    choose("SaveGame1");
    const Bytes before = savedBytes();
    ASSERT_EQ(before.size(), 131u);
    // Changes the game, so its save would differ from the first one; otherwise an overwritten file
    // would look the same as one left alone.
    table->onStockClicked();

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lies between nothing and the 131 bytes needed, so the write starts and then fails. Only the
    // soft limit is lowered, which lets the process raise it again without privileges.
    small.rlim_cur = 64;
    // By default this signal ends the process. Ignored, it lets the write return EFBIG, the error
    // expected in the message.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Called directly rather than through the menu, because the test needs the return value.
    const bool saved = table->saveGame();
    // The limit and the signal handler belong to the whole process, so both are put back before
    // any check can leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(savedBytes(), before);
    ASSERT_EQ(watcher.messages.size(), 1u);
    EXPECT_EQ(watcher.messages[0].text, "Couldn't save the game: " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(watcher.messages[0].caption, "Aces Up");
    EXPECT_EQ(watcher.messages[0].style, ErrorMessage);
    // The failed attempt must not leave a partial or temporary file next to the save.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"AcesUp.sav"});

    // A folder in the file's place cannot be replaced either.
    QFile::remove("AcesUp.sav");
    QDir().mkdir("AcesUp.sav");
    watcher.messages.clear();
    choose("SaveGame1");
    ASSERT_EQ(watcher.messages.size(), 1u);
    // Only the start is compared, since the reason for this failure is the system's own text.
    EXPECT_TRUE(watcher.messages[0].text.startsWith("Couldn't save the game: "));
}

TEST_F(SavedGameUiTest, SavePlayOnLoadBringsBackPositionAndTime)
{
    start({"1"});
    // Ticks by hand give a time other than zero, so a load that forgets the time can't pass.
    for (int i = 0; i < 3; ++i)
        table->onClockTick();
    choose("SaveGame1");
    const std::string saved = positionText(table->round().piles());
    const long double savedTime = table->round().elapsed();

    table->onStockClicked();
    table->onClockTick();
    // Makes sure that play really moved on; without a difference the comparison after loading
    // would prove nothing.
    ASSERT_NE(positionText(table->round().piles()), saved);
    // Stopped here so that the active clock further down can only come from the load.
    table->clockTimer()->stop();
    choose("LoadSavedGame1");
    EXPECT_TRUE(watcher.messages.empty());
    EXPECT_EQ(positionText(table->round().piles()), saved);
    EXPECT_EQ(table->round().elapsed(), savedTime);
    EXPECT_TRUE(table->clockTimer()->isActive());
    table->onClockTick();
    // Play continues from the loaded time, with nothing left over from the tick made after saving.
    EXPECT_EQ(table->round().elapsed(), savedTime + TickStep);

    // In another game the caption and the title follow the loaded number.
    start({"7"});
    choose("LoadSavedGame1");
    EXPECT_EQ(table->round().number(), 1);
    EXPECT_EQ(positionText(table->round().piles()), saved);
    EXPECT_EQ(table->windowTitle(), "Aces Up Solitaire #1");
    EXPECT_EQ(table->applicationTitle(), "Aces Up Solitaire #1");
}

// Every way a load can end, each with the clock running and stopped before:
// the message, and that a file which fails leaves the game, the caption and
// the clock exactly as they were.
TEST_F(SavedGameUiTest, LoadOutcomes)
{
    Game fileGame;
    fileGame.piles = position("A: 5C AC | B: 7D AD | C: 9H AH 2H | D: 2S AS | stock: 3S 4S 5S 6S | discard: KC");
    fileGame.GameNumber = 7;
    const Bytes good = encodeSavedGame(fileGame, 0.5L);
    // Offset of a pile's count byte, found by adding up the piles before it: pile C is at 11 + 5 +
    // 5 = 21, as A and B hold two cards each. Adding 2 gives the suit of its bottom card, adding 3
    // and 4 the rank and suit of the next.
    const auto pileOffset = [&](int p) {
        size_t at = 11;
        for (int q = 0; q < p; ++q)
            at += 1 + 2 * size_t(fileGame.pile(q).count());
        return at;
    };
    // Each change works on a fresh copy of the good file, so a row carries just its own fault.
    const auto changed = [&](std::function<void(Bytes&)> change) {
        Bytes b = good;
        change(b);
        return b;
    };
    const auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + long(size)); };
    const Extended80 nan = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};

    // Tells how far the load got. The message can't replace this, because rejected piles and a
    // rejected time show the same text but differ in what the clock does.
    enum Kind { NothingRead, PilesRejected, TimeRejected, Loaded };
    const QString none = "No game was ever saved", invalid = "AcesUp.sav isn't a valid saved game",
                  damaged = "Part of Acesup.sav isn't correct";
    struct Row {
        const char* name;
        std::optional<Bytes> file;  // nullopt: no file at all
        Kind kind;
        QString message;
    };
    // A cut at pile D's offset plus 4 keeps the count, one whole card and the rank of the second.
    // The cut five bytes before the end leaves half of the time.
    const Row rows[] = {
        {"no file", std::nullopt, NothingRead, none},
        {"empty", Bytes{}, NothingRead, invalid},
        {"six bytes", cut(6), NothingRead, invalid},
        {"no zero after ACESUP", changed([](Bytes& b) { b[6] = 'X'; }), NothingRead, invalid},
        {"lower case", changed([](Bytes& b) { std::copy_n("acesup", 6, b.begin()); }), NothingRead, invalid},
        {"ends after the number", cut(11), PilesRejected, damaged},
        {"count 53 in pile B", changed([&](Bytes& b) { b[pileOffset(PileB)] = 53; }), PilesRejected, damaged},
        {"suit 5 in pile C", changed([&](Bytes& b) { b[pileOffset(PileC) + 4] = 5; }), PilesRejected, damaged},
        {"suit 0 in pile C", changed([&](Bytes& b) { b[pileOffset(PileC) + 2] = 0; }), PilesRejected, damaged},
        {"rank 13 in the stock", changed([&](Bytes& b) { b[pileOffset(StockPile) + 3] = 13; }), PilesRejected,
         damaged},
        {"ends inside a card of pile D", cut(pileOffset(PileD) + 4), PilesRejected, damaged},
        {"time -1.0", changed([&](Bytes& b) {
             const Extended80 t = encodeExtended80(-1.0L);
             std::copy(t.begin(), t.end(), b.end() - 10);
         }),
         TimeRejected, damaged},
        {"time not a number", changed([&](Bytes& b) { std::copy(nan.begin(), nan.end(), b.end() - 10); }),
         TimeRejected, damaged},
        {"ends inside the time", cut(good.size() - 5), TimeRejected, damaged},
        {"fourteen cards", good, Loaded, QString()},
        {"extra bytes", changed([](Bytes& b) { b.insert(b.end(), {1, 2, 3}); }), Loaded, QString()},
    };

    for (const Row& row : rows) {
        for (const bool clockBefore : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (clockBefore ? ", clock running" : ", clock stopped"));
            // The file of the round before is still there, and the row without a file depends on
            // its absence.
            QFile::remove("AcesUp.sav");
            if (row.file)
                writeSaved(*row.file);
            start({"1"});
            // Differs from the file's 0.5, so the check below can tell which time is in play. Both
            // values are exact in binary.
            table->round().setElapsed(0.25L);
            if (!clockBefore)
                table->clockTimer()->stop();
            // A copy taken before the load, to compare with if the file is refused.
            const Piles before = table->round().piles();
            watcher.messages.clear();
            // Cleared along with the messages, so that entry 0 in both lists belongs to the load
            // under test.
            watcher.clockAtMessage.clear();

            choose("LoadSavedGame1");

            const bool loaded = row.kind == Loaded;
            if (loaded) {
                EXPECT_TRUE(watcher.messages.empty());
            } else {
                ASSERT_EQ(watcher.messages.size(), 1u);
                EXPECT_EQ(watcher.messages[0].text, row.message);
                EXPECT_EQ(watcher.messages[0].caption, "Aces Up");
                // A missing save is no error, so it gets the information style; a file that is
                // there but unusable gets the error style.
                EXPECT_EQ(watcher.messages[0].style,
                          (row.message == none ? InformationMessage : ErrorMessage));
                EXPECT_EQ(watcher.messages[0].owner, table.get());
                // Only a rejected time is reported with the clock stopped.
                EXPECT_EQ(watcher.clockAtMessage[0], row.kind == TimeRejected ? false : clockBefore);
            }
            EXPECT_EQ(table->round().number(), loaded ? 7 : 1);
            for (int p = 0; p < PileCount; ++p)
                EXPECT_EQ(pileText(table->round().pile(p)),
                          pileText(loaded ? fileGame.pile(p) : before[size_t(p)]))
                    << "pile " << p;
            EXPECT_EQ(table->round().elapsed(), loaded ? 0.5L : 0.25L);
            EXPECT_EQ(table->windowTitle(), loaded ? "Aces Up Solitaire #7" : "Aces Up Solitaire #1");
            EXPECT_EQ(table->applicationTitle(), table->windowTitle());
            // A good load starts even a stopped clock. A refused one restores the earlier state,
            // also for a bad time, where the clock stood still during the message and has to run
            // again if it ran before.
            EXPECT_EQ(table->clockTimer()->isActive(), loaded || clockBefore);
        }
    }
}

// The fault this guards against: pile A taken from a file whose pile B is
// bad, so that the table showed one game and a later save wrote another.
TEST_F(SavedGameUiTest, DamagedFileLeavesTheGameToSaveAsItWas)
{
    start({"-5"});
    table->onStockClicked();
    // With the timer stopped, the time is exactly the one tick added below, and no stray tick can
    // make the two saves differ.
    table->clockTimer()->stop();
    table->onClockTick();
    choose("SaveGame1");
    const Bytes ours = savedBytes();
    ASSERT_EQ(ours.size(), 131u);

    Game other;
    StartGame(other, 7);
    Bytes damaged = encodeSavedGame(other, 0.5L);
    // Pile A takes bytes 11 to 13 and stays valid, B's count is at 14, its rank at 15 and its suit
    // at 16. Reading therefore gets past a good pile A before it meets the fault.
    damaged[11 + 3 + 2] = 9;  // the suit of pile B's only card
    writeSaved(damaged);
    choose("LoadSavedGame1");
    EXPECT_EQ(watcher.texts(), QStringList{"Part of Acesup.sav isn't correct"});
    EXPECT_EQ(table->windowTitle(), "Aces Up Solitaire #-5");

    // Without this, the damaged file would still be there if the second save did nothing.
    QFile::remove("AcesUp.sav");
    choose("SaveGame1");
    // Comparing whole files covers number, piles and time at once.
    EXPECT_EQ(savedBytes(), ours);
}

// Only a file counts as a saved game.
TEST_F(SavedGameUiTest, FolderInPlaceOfTheSave)
{
    start({"1"});
    QDir().mkdir("AcesUp.sav");
    choose("LoadSavedGame1");
    EXPECT_EQ(watcher.texts(), QStringList{"No game was ever saved"});
}

TEST_F(SavedGameUiTest, LoadAfterALossFindsNoSave)
{
    start({"1"});
    choose("SaveGame1");
    ASSERT_TRUE(QFile::exists("AcesUp.sav"));
    // Four different suits on top and no stock leave no move. The piles are set behind the table's
    // back, so the play below is what makes it notice the loss.
    table->round().setPiles(position("A: 2C | B: 3D | C: 4H | D: 5S | discard: 6C"));
    table->play(Move::pressOnly(PileA));
    ASSERT_FALSE(table->round().pilesEnabled()) << "the game is lost";
    // Losing deletes the save, so the load that follows reports that there is none rather than
    // bringing the lost game back.
    EXPECT_FALSE(QFile::exists("AcesUp.sav"));
    watcher.messages.clear();
    choose("LoadSavedGame1");
    ASSERT_EQ(watcher.messages.size(), 1u);
    EXPECT_EQ(watcher.messages[0].text, "No game was ever saved");
    EXPECT_EQ(watcher.messages[0].caption, "Aces Up");
    EXPECT_EQ(watcher.messages[0].style, InformationMessage);
}

TEST_F(SavedGameUiTest, StartWithLResumesTheSavedGame)
{
    // With nothing saved, the table opens without a game: number 0, empty piles and no number in
    // the title, yet the clock runs.
    start({"/L", "10", "20", "500", "300"});
    EXPECT_EQ(watcher.texts(), QStringList{"No game was ever saved"});
    EXPECT_EQ(table->windowTitle(), "Aces Up Solitaire");
    EXPECT_EQ(table->round().number(), 0);
    for (const CardList& p : table->round().piles())
        EXPECT_TRUE(p.empty());
    EXPECT_TRUE(table->clockTimer()->isActive());

    start({"-5"});
    // The stock click and the tick move the game away from a fresh deal of -5, so dealing that
    // number again can't pass for a resumed save.
    table->onStockClicked();
    table->onClockTick();
    choose("SaveGame1");
    const std::string saved = positionText(table->round().piles());
    watcher.messages.clear();
    start({"/L"});
    EXPECT_TRUE(watcher.messages.empty());
    EXPECT_EQ(table->windowTitle(), "Aces Up Solitaire #-5");
    EXPECT_EQ(positionText(table->round().piles()), saved);
    // A single tick added to zero is exactly TickStep, so no tolerance is needed.
    EXPECT_EQ(table->round().elapsed(), (long double)TickStep);
    EXPECT_TRUE(table->clockTimer()->isActive());
    EXPECT_TRUE(table->cardImages().BackBitmap.has_value());
}

}  // namespace
}  // namespace acesup
