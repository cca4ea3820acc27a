// The entry point: the three windows in their order, then the message loop.
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

#include "core/cli/command_line.h"
#include "core/cli/solver_command.h"
#include "core/game/solver.h"
#include "core/store/file_settings_store.h"
#include "program/dialogs/about_box.h"
#include "program/dialogs/change_deck_dialog.h"
#include "program/first_paint.h"
#include "program/no_display.h"
#include "program/platform/large_pages.h"
#include "program/platform/qt_platform.h"
#include "program/program_icon.h"
#include "program/table/table_window.h"

namespace {

// --help and --version need no display and no window.
int printAndExit(const acesup::CommandLineRequest& request)
{
    if (std::fputs(request.output.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("acesup: standard output");
        return 1;
    }
    return request.exitCode;
}

int playTheGame(int argc, char* argv[]);

}  // namespace

int main(int argc, char* argv[])
{
    acesup::adviseLargeBlocksWith(acesup::adviseLargePages);
    // Commands that need no display run here, before anything of Qt; every
    // other command line is the game's.
    if (const auto code = acesup::runSolverCommand({argv + 1, argv + argc}, std::cout, std::cerr))
        return *code;
    const acesup::CommandLineRequest request = acesup::readCommandLine({argv + 1, argv + argc});
    switch (request.kind) {
    case acesup::CommandLineRequest::PrintAndExit:
        return printAndExit(request);
    case acesup::CommandLineRequest::Play:
        break;
    }
    return playTheGame(argc, argv);
}

namespace {

int playTheGame(int argc, char* argv[])
{
    std::optional<acesup::NoDisplayExit> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    // The desktop entry names the program to the desktop (a Wayland app id,
    // for one).
    QGuiApplication::setDesktopFileName(QStringLiteral(ACESUP_APP_ID));
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    acesup::QtDialogs dialogs;
    acesup::QtShell shell;
    acesup::QtSound sound;
    acesup::SystemClock clock;
    acesup::FileSettingsStore store(acesup::defaultSettingsPath());
    store.tellKeptAside = [](const std::string& note) {
        std::fprintf(stderr, "acesup: %s\n", note.c_str());
    };
    acesup::Platform platform{dialogs, shell, sound, clock, store};

    // The program's icon marks the table and every other window. Its
    // pictures are decoded when it is set, so that waits until the table is
    // on screen, or until a box shows before that.
    bool iconSet = false;
    const auto setIcon = [&iconSet] {
        if (!std::exchange(iconSet, true))
            QApplication::setWindowIcon(acesup::programIcon());
    };
    dialogs.beforeBox = setIcon;

    auto* table = new acesup::TableWindow(platform, std::move(args));
    // The other two windows are needed only from the menu, once the table
    // has been painted.
    acesup::ChangeDeckDialog* changeDeckDialog = nullptr;
    acesup::AboutBox* aboutBox = nullptr;
    acesup::afterFirstPaint(table->cardAreas(), [&] {
        setIcon();
        changeDeckDialog = new acesup::ChangeDeckDialog(table, *table);
        aboutBox = new acesup::AboutBox(table, shell);
        table->setChangeDeckDialog(changeDeckDialog);
        table->setAboutBox(aboutBox);
    });
    table->show();
    const int code = app.exec();

    // The last window created goes first.
    delete aboutBox;
    delete changeDeckDialog;
    delete table;
    return code;
}

}  // namespace
