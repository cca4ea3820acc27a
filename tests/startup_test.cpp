// Start-up, the command line and the launching of new games.
#include <QLabel>
#include <QMenuBar>

#include "tests/support/table_fixture.h"

namespace acesup {
namespace {

using StartupTest = TableTest;

// Compared as a whole with the first message, so the \r\n line ends and the spacing count too.
const char* const HowToUse1 =
    "To discard a card use the left mouse button.\r\nTo move a card to an empty pile use the right mouse "
    "button.\r\nTo see a covered card hold down the Ctrl key while clicking on the card.\r\nYou can use the "
    "space key to draw.";

// The first start has to leave a mark in the store that the second one finds. The messages are
// cleared in between because the dialogs object keeps collecting them across starts.
TEST_F(StartupTest, FirstRunShowsHowToUseOnce)
{
    start();
    // ASSERT rather than EXPECT: with fewer than two messages the indexing below would read past
    // the end.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, HowToUse1);
    EXPECT_EQ(dialogs.messages[1].text,
              "lowercase a through d keys to discard from pile a through d\r\nuppercase A through D keys to move "
              "a card to an empty pile");
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.caption, "Aces Up");
        EXPECT_EQ(m.style, PlainMessage);
    }
    dialogs.messages.clear();
    start();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartupTest, GameNumberArgumentDealsThatGame)
{
    // Keeps the two how-to-use messages of a first run out of dialogs.messages, so the counts
    // below see only what the test itself causes.
    notFirstRun();
    TableWindow& t = start({"-5", "100", "100", "400", "300"});
    EXPECT_EQ(t.windowTitle(), "Aces Up Solitaire #-5");
    EXPECT_EQ(t.applicationTitle(), "Aces Up Solitaire #-5");
    EXPECT_EQ(t.round().number(), -5);
    // One known card pins the deal: game -5 must put the ace of clubs on top of pile C, or the
    // same number no longer gives the same game.
    EXPECT_EQ(cardText(t.round().pile(PileC).top()), "AC");
    EXPECT_TRUE(dialogs.messages.empty());
    // The client keeps its 485 by 414 although the arguments ask for a window of 400 by 300.
    EXPECT_EQ(t.client()->size(), QSize(485, 414));
    // Four of the 52 cards are dealt, which leaves 48, and at four cards a draw that makes 12
    // draws.
    EXPECT_EQ(t.statusLine()->text(), "Cards Left:48 Draws Left:12 Duration:0 days, 00:00:00");
    EXPECT_TRUE(t.cardImages().BackBitmap.has_value());
}

TEST_F(StartupTest, ForbiddenFirstArgumentLeavesAnEmptyTable)
{
    notFirstRun();
    // Each fails in its own way: "/l" is not a number, 2147483648 is one above INT32_MAX, and
    // "-$10" puts a sign before the hexadecimal prefix, though "$10" alone is accepted as 16.
    for (const char* arg : {"/l", "2147483648", "-$10"}) {
        dialogs.messages.clear();
        TableWindow& t = start({arg});
        ASSERT_EQ(dialogs.messages.size(), 1u) << arg;
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("'%1' is not a valid integer value.").arg(arg));
        EXPECT_EQ(dialogs.messages[0].caption, t.applicationTitle());
        EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
        EXPECT_EQ(t.windowTitle(), "Aces Up Solitaire");
        EXPECT_EQ(t.round().number(), 0);
        for (const CardList& p : t.round().piles())
            EXPECT_TRUE(p.empty());
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on the screen.
        EXPECT_FALSE(t.movesLabel()->isVisibleTo(&t));
        // No back was loaded either, where a start that deals a game has one.
        EXPECT_FALSE(t.cardImages().BackBitmap.has_value());
    }
}

TEST_F(StartupTest, OtherAcceptedFormsOfTheNumber)
{
    notFirstRun();
    // The prefixes $, x and 0x each make the digits hexadecimal, so 10 reads as 16. The last two
    // cases are the ends of the 32-bit range, which must still be accepted.
    const std::pair<const char*, int32_t> cases[] = {
        {"+5", 5}, {"$10", 16}, {"x10", 16}, {"0x10", 16}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}};
    for (auto [arg, number] : cases) {
        start({arg});
        EXPECT_EQ(table->round().number(), number) << arg;
    }
}

// A random game and a random back: one RandomBelow(12) before the two
// fractions of the game number. A fixed back costs no draw.
TEST_F(StartupTest, RandomGameFollowsTheBackDraw)
{
    notFirstRun();
    // The random numbers follow from the clock, so holding it still makes every start below repeat
    // the same draws.
    clock.now = 12345678;
    start({});
    EXPECT_EQ(table->round().number(), -2056840371);
    EXPECT_EQ(table->cardImages().CardBackIndex, 7u);
    // A lone "/" asks for a random game just as no argument does: same clock, same number.
    start({"/"});
    EXPECT_EQ(table->round().number(), -2056840371);
    changeStore([&](SettingsKey& key) {
        writeDword(key, "CardBack", 5);
    });
    start({});
    // With the back fixed at 5, the fractions of the game number take the draws from one place
    // earlier, so the same clock gives another game than above.
    EXPECT_EQ(table->round().number(), -1605794457);
    EXPECT_EQ(table->cardImages().CardBackIndex, 5u);
}

// A back above 11 draws one RandomBelow(12) before the game number, also
// when a fifth argument from 0 to 11 names the back; a fixed back draws none.
TEST_F(StartupTest, CardBackSettingAndFifthArgument)
{
    notFirstRun();
    clock.now = 12345678;  // a random back draws 7
    const int32_t afterDraw = -2056840371, withoutDraw = -1605794457;
    // Two cases show who wins: with 255 stored, a fifth argument of 3 replaces the drawn back,
    // while with 4 stored the same argument is ignored. 0x80000001 must count as above 11, so the
    // stored value is compared as unsigned.
    const struct {
        uint32_t stored;  // 0xFFFFFFFF: nothing stored
        const char* fifth;
        uint32_t back;
    } cases[] = {
        {0xFFFFFFFF, nullptr, 7}, {12, nullptr, 7}, {254, nullptr, 7},  {255, nullptr, 7},
        {0x80000001, nullptr, 7}, {0, nullptr, 0},  {11, nullptr, 11}, {255, "3", 3},
        {255, "300", 7},          {255, "12", 7},   {4, "3", 4},
    };
    for (const auto& c : cases) {
        changeStore([&](SettingsKey& key) {
            // The store outlives each case, so the value an earlier case left has to be deleted.
            if (c.stored == 0xFFFFFFFF)
                deleteValue(key, "CardBack");
            else
                writeDword(key, "CardBack", c.stored);
        });
        std::vector<std::string> args = {"/"};
        // The 1, 2 and 3 only fill the places before the fifth argument.
        if (c.fifth)
            args = {"/", "1", "2", "3", c.fifth};
        start(args);
        SCOPED_TRACE(testing::Message() << c.stored << " " << (c.fifth ? c.fifth : ""));
        EXPECT_EQ(table->cardImages().CardBackIndex, c.back);
        // The stored value decides, not the back shown: 255 with "3" ends with back 3 but has
        // still used up a draw.
        EXPECT_EQ(table->round().number(), c.stored <= 11 ? withoutDraw : afterDraw);
    }
}

TEST_F(StartupTest, NewGameRelaunchesWithTheBounds)
{
    notFirstRun();
    TableWindow& t = start({"1"});
    t.setGeometry(43, 106, 501, 300);
    // Set just before the command, since the new game's number is drawn from the clock: at 0 it is
    // 2056.
    clock.now = 0;
    choose("NewGame1");
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, shell.programPath());
    // Taken from the window instead of repeating 43, 106, 501 and 300, because the frame can be
    // larger than the geometry set above.
    const QRect r = t.frameGeometry();
    EXPECT_EQ(shell.started[0].arguments,
              QStringList({"2056", QString::number(r.left()), QString::number(r.top()), QString::number(r.width()),
                           QString::number(r.height())}));
    EXPECT_EQ(shell.exitCode, 0);
    EXPECT_TRUE(t.processEnded());
}

TEST_F(StartupTest, RelaunchThatCannotStartKeepsTheGame)
{
    notFirstRun();
    TableWindow& t = start({"1"});
    shell.startSucceeds = false;
    choose("NewGame1");
    // No exit code means the old game was not ended: it may close only once the new one has
    // started.
    EXPECT_FALSE(shell.exitCode.has_value());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Aces Up");
    EXPECT_EQ(dialogs.messages[0].style, ErrorMessage);
    EXPECT_EQ(t.round().number(), 1);
}

TEST_F(StartupTest, EnterGameNumber)
{
    notFirstRun();
    start({"1"});
    // A letter: the message, then the dialog again with a new proposal; Cancel.
    dialogs.inputs = {QString("12a")};
    choose("EnterGameNumber1");
    // Only one answer was queued, so the second prompt finds none and counts as Cancel.
    ASSERT_EQ(dialogs.inputPrompts.size(), 2u);
    EXPECT_TRUE(dialogs.inputPrompts[0].startsWith("New Game|Enter game#|"));
    EXPECT_EQ(dialogs.texts(), QStringList{"You must use whole numbers positive and negatives allowed"});
    EXPECT_EQ(dialogs.messages[0].style, InformationMessage);
    EXPECT_TRUE(shell.started.empty());

    // Texts of digits and minus signs that are still no number.
    for (const char* text : {"", "-", "--5", "12-3", "12345678901"}) {
        dialogs.messages.clear();
        dialogs.inputs = {QString(text)};
        choose("EnterGameNumber1");
        ASSERT_EQ(dialogs.messages.size(), 1u) << text;
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("'%1' is not a valid integer value.").arg(text));
        EXPECT_EQ(dialogs.messages[0].caption, "Aces Up Solitaire #1");
        EXPECT_TRUE(shell.started.empty());
    }

    // The number is passed on, not the text typed: "-0" is read as zero and written back as "0".
    dialogs.inputs = {QString("-0")};
    choose("EnterGameNumber1");
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].arguments.first(), "0");
}

// The relaunch line's bounds place the new window, when they lie on a screen.
TEST_F(StartupTest, RelaunchBoundsPlaceTheWindow)
{
    notFirstRun();
    TableWindow& t = start({"5", "100", "120", "400", "300"});
    EXPECT_EQ(t.round().number(), 5);
    EXPECT_EQ(t.pos(), QPoint(100, 120));
    EXPECT_EQ(t.size(), QSize(400, 300));
    // One case each for bounds off the screen, a missing height and a top that is no number. All
    // fall back to the default place and size as a whole; the usable values are not kept.
    for (std::vector<std::string> args : {std::vector<std::string>{"5", "-9000", "-9000", "400", "300"},
                                          {"5", "100", "120", "400"},
                                          {"/L", "100", "x", "400", "300"}}) {
        TableWindow& other = start(args);
        EXPECT_EQ(other.pos(), QPoint(43, 106));
        EXPECT_EQ(other.client()->size(), QSize(485, 414));
    }
}

// The menus are flattened into one list, each caption followed by its items, with "-" for a
// separator. Order and & shortcut marks are compared too, so adding, moving or renaming a command
// means changing this list.
TEST_F(StartupTest, MenuHoldsEveryCommand)
{
    notFirstRun();
    TableWindow& t = start();
    QStringList captions;
    for (QAction* menu : t.menuBar()->actions()) {
        captions << menu->text();
        for (QAction* item : menu->menu()->actions())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(captions, QStringList({"&Game", "&New Game", "&Enter Game Number", "&Load Saved Game", "&Save Game",
                                     "&Change Card Deck", "&High Scores", "N&o Hints", "-", "&Undo", "&Redo", "H&int",
                                     "Can This Game Be &Won?", "Winnable &Deals Only", "-", "E&xit", "&Help",
                                     "&About", "How To &Play", "How To &Use This Game", "&Buy Source Code"}));
}

}  // namespace
}  // namespace acesup
