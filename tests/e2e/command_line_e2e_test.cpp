// The program from a terminal: its options need no display, and without a
// display it says so in one line instead of aborting.
#include <QDir>
#include <QFile>

#include "tests/e2e/desktop.h"

namespace acesup::e2e {
namespace {

using CommandLineE2e = DesktopTest;

// No display at all: the variables a desktop sets are all removed.
const QList<QPair<QString, QString>> NoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

TEST_F(CommandLineE2e, HelpAndVersionNeedNoDisplay)
{
    const struct {
        QStringList args;
        QByteArray startsWith;
    } cases[] = {
        {{"--help"}, "Usage: acesup [GAME | / | /L]\n"},
        {{"-h"}, "Usage: acesup [GAME | / | /L]\n"},
        {{"--version"}, "Aces Up Solitaire 1.0.0.1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = runProgram(c.args, NoDisplay);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(c.startsWith)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    EXPECT_EQ(runProgram({"--version"}, NoDisplay).out, "Aces Up Solitaire 1.0.0.1\n");
}

// Unset, or set to a server that is not there: one line, status 1, and a
// normal exit (no abort, so no core dump).
TEST_F(CommandLineE2e, NoDisplayIsOneClearLine)
{
    const struct {
        const char* name;
        QList<QPair<QString, QString>> environment;
        const char* says;
    } cases[] = {
        {"unset", NoDisplay, "DISPLAY is not set"},
        {"unreachable", {{"DISPLAY", ":9997"}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, "\":9997\""},
    };
    for (const auto& c : cases) {
        for (const QStringList& args : {QStringList{}, QStringList{"5"}, QStringList{"/L"}}) {
            SCOPED_TRACE(std::string(c.name) + " " + args.join(' ').toStdString());
            const ProgramRun run = runProgram(args, c.environment);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.status, QProcess::NormalExit);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.endsWith('\n'));
            EXPECT_TRUE(run.err.startsWith("acesup: ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("display")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        }
    }
    // Nothing was written anywhere.
    EXPECT_TRUE(QDir(data_.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

}  // namespace
}  // namespace acesup::e2e
