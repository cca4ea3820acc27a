// The entry point: the three windows in their order, then the message loop.
#include <QApplication>
#include <utility>

#include "app/first_paint.h"
#include "cards/change_deck_wnd.h"
#include "help/about_box.h"
#include "platform/qt_platform.h"
#include "store/file_settings_store.h"
#include "table/acesup_table.h"
#include "table/pile_box.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    acesup::QtDialogs dialogs;
    acesup::QtShell shell;
    acesup::QtSound sound;
    acesup::SystemClock clock;
    acesup::FileSettingsStore store(acesup::defaultSettingsPath());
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

    auto* AcesUpTable = new acesup::TAcesUpTable(platform, std::move(args));
    // The other two windows are needed only from the menu, once the table
    // has been painted.
    acesup::TChangeDeckWnd* ChangeDeckWnd = nullptr;
    acesup::TAboutBox* AboutBox = nullptr;
    acesup::afterFirstPaint({AcesUpTable->PaintBox1, AcesUpTable->PaintBox2, AcesUpTable->PaintBox3,
                             AcesUpTable->PaintBox4, AcesUpTable->PaintBox5, AcesUpTable->PaintBox6},
                            [&] {
                                setIcon();
                                ChangeDeckWnd = new acesup::TChangeDeckWnd(*AcesUpTable);
                                AboutBox = new acesup::TAboutBox(*AcesUpTable);
                                AcesUpTable->setChangeDeckWnd(ChangeDeckWnd);
                                AcesUpTable->setAboutBox(AboutBox);
                            });
    AcesUpTable->show();
    const int code = app.exec();

    // The last window created goes first.
    delete AboutBox;
    delete ChangeDeckWnd;
    delete AcesUpTable;
    return code;
}
