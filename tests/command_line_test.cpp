/*
 * Pins down how the program reads its arguments and writes them for a relaunch: single integers,
 * the four window bounds, a card back, and whole argument lists that either start play or print
 * and exit. The tests share no state, and most loop over a table and print the failing text, so a
 * new case is usually one more row.
 */
#include <gtest/gtest.h>

#include "core/cli/command_line.h"

namespace acesup {
namespace {

TEST(ParseInteger, AcceptedAndRejectedTexts)
{
    // Decimal texts must fit int32_t, but hexadecimal ones may use all 32 bits and wrap: $FFFFFFFF
    // gives -1. Leading zeros do not count towards that width, so the nine digits of $000000010
    // still give 16.
    const std::pair<const char*, int32_t> accepted[] = {
        {"-5", -5},         {"+5", 5},           {"5", 5},
        {"$10", 16},        {"x10", 16},         {"X10", 16},
        {"0x10", 16},       {"0X1f", 31},        {"-0", 0},
        {"000", 0},         {"  42", 42},        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"$FFFFFFFF", -1}, {"0xffffffff", -1},
        {"$000000010", 16}, {"00000000002", 2},  {"$80000000", INT32_MIN},
    };
    // No row expects 99, so a text wrongly refused cannot match by chance.
    for (auto [text, value] : accepted)
        EXPECT_EQ(ParseInteger(text).valueOr(99), value) << text;

    // A sign cannot stand before a hex prefix, and a trailing space is refused although leading
    // ones are skipped.
    const char* rejected[] = {"",      "-",  "+",  "--5",        "12-3", "-$10", "+$10", "$",
                              "0x",    "x",  "12 ", "2147483648", "4294967295",
                              "-2147483649", "$100000000", "/l",   "/x",   "12a", "1.5", "99999999999",
                              " ",     "0x-1", "FFFFFFFF"};
    for (const char* text : rejected) {
        const Result<int32_t> n = ParseInteger(text);
        ASSERT_FALSE(n) << "accepted " << text;
        EXPECT_EQ(n.error().message(), "'" + std::string(text) + "' is not a valid integer value");
    }
}

TEST(ParseInteger, EnteredTextCheck)
{
    // Only the characters are checked here, not their order: 12-3 passes although ParseInteger
    // refuses it, and +5 fails although ParseInteger takes it.
    EXPECT_TRUE(onlyDigitsAndMinus(""));
    EXPECT_TRUE(onlyDigitsAndMinus("12-3"));
    EXPECT_TRUE(onlyDigitsAndMinus("--5"));
    EXPECT_FALSE(onlyDigitsAndMinus("12a"));
    EXPECT_FALSE(onlyDigitsAndMinus("+5"));
    EXPECT_FALSE(onlyDigitsAndMinus(" 5"));
}

TEST(CommandLine, RelaunchLines)
{
    // The game number, or /L when resuming, comes before the four bounds.
    EXPECT_EQ(newGameParameters(-5, {43, 106, 501, 300}), "-5 43 106 501 300");
    EXPECT_EQ(resumeParameters({-10, 0, 640, 480}), "/L -10 0 640 480");
}

TEST(CommandLine, BoundsAndCardBackArguments)
{
    const std::string good[] = {"43", "-106", "501", "300"};
    auto b = boundsFromArguments(good);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->top, -106);
    EXPECT_EQ(b->height, 300);
    // Bounds are stricter than ParseInteger, which would read $10 as 16.
    const std::string hex[] = {"43", "$10", "501", "300"};
    EXPECT_FALSE(boundsFromArguments(hex));
    const std::string flat[] = {"43", "10", "501", "0"};
    EXPECT_FALSE(boundsFromArguments(flat));
    EXPECT_FALSE(boundsFromArguments(std::span(good).first(3)));

    // Both ends of the accepted range, 0 and 11; 12 and -1 fall just outside it.
    EXPECT_EQ(cardBackFromArgument("0"), 0u);
    EXPECT_EQ(cardBackFromArgument("11"), 11u);
    for (const char* no : {"12", "300", "-1", "x5", "", "5 "})
        EXPECT_FALSE(cardBackFromArgument(no)) << no;
}

// Options print and end the program; every other argument is the game's,
// as it always was.
TEST(ReadCommandLine, OptionsAndGameArguments)
{
    using Args = std::vector<std::string>;
    // Options match exactly and in lower case, and --help also counts after a game number.
    const struct {
        Args args;
        CommandLineRequest::Kind kind;
        const char* startsWith;
    } cases[] = {
        {{"--help"}, CommandLineRequest::PrintAndExit, "Usage: acesup "},
        {{"-h"}, CommandLineRequest::PrintAndExit, "Usage: acesup "},
        {{"5", "--help"}, CommandLineRequest::PrintAndExit, "Usage: acesup "},
        {{"--version"}, CommandLineRequest::PrintAndExit, "Aces Up Solitaire 1.0.0.1\n"},
        {{"--version", "--help"}, CommandLineRequest::PrintAndExit, "Aces Up Solitaire "},
        {{}, CommandLineRequest::Play, ""},
        {{"/"}, CommandLineRequest::Play, ""},
        {{"/L", "10", "20", "500", "300"}, CommandLineRequest::Play, ""},
        {{"-5", "43", "106", "501", "300"}, CommandLineRequest::Play, ""},
        {{"--5"}, CommandLineRequest::Play, ""},  // no number: the game says so
        {{"-help"}, CommandLineRequest::Play, ""},
        {{"--HELP"}, CommandLineRequest::Play, ""},
    };
    for (const auto& c : cases) {
        const CommandLineRequest r = readCommandLine(c.args);
        const std::string joined = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.kind, c.kind) << joined;
        EXPECT_EQ(r.exitCode, 0) << joined;
        // rfind from position 0 can match only at the start. An empty prefix matches any output,
        // so Play rows need the extra check below.
        EXPECT_EQ(r.output.rfind(c.startsWith, 0), 0u) << joined << ": " << r.output;
        if (c.kind == CommandLineRequest::Play) {
            EXPECT_TRUE(r.output.empty()) << joined;
        }
    }
    // The usage names every form the game takes and every option.
    const std::string usage = readCommandLine({"-h"}).output;
    for (const char* part : {"GAME", "/L", "--solve", "--census", "--help", "--version", "Ctrl+Z", "Ctrl+Y", "F2"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace acesup
