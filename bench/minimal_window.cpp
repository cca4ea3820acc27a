// The yardstick of the start-up benchmark: the least a Qt program with a
// window like the game's does, an empty 485 x 414 main window with a menu bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "program/first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("Game"))->addAction(QStringLiteral("New Game"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.resize(485, 414 + window.menuBar()->sizeHint().height());
    acesup::afterFirstPaint({client});
    window.show();
    return app.exec();
}
