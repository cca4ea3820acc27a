// End-to-end tests: the real program on its own X server (Xvfb), driven with
// xdotool as a player would, each run in a fresh settings folder, game folder
// and working directory.
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as x,y width x height.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace acesup::e2e {

// One X server for the whole test program.
class XServer {
public:
    static XServer& instance();
    const QString& display() const { return display_; }
    bool ok() const { return !display_.isEmpty(); }

private:
    XServer();
    ~XServer();
    QProcess server_;
    QString display_;
};

// A real window manager (openbox) on that server, for the tests of window
// geometry: started at the first use, with folders of its own, and ended
// with the test program.
class WindowManager {
public:
    static WindowManager& instance();
    bool ok() const { return running_; }

private:
    WindowManager();
    ~WindowManager();
    QTemporaryDir home_;
    QProcess manager_;
    bool running_ = false;
};

// What a run of the program that ends by itself gave.
struct ProgramRun {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// One of the program's own card pictures, from the source tree.
QImage cardBitmap(const std::string& name);

class DesktopTest : public testing::Test {
protected:
    DesktopTest();
    ~DesktopTest() override;

    // Starts the program in the working directory with these arguments.
    QProcess& startGame(const QStringList& args = {});
    // The same in another working directory.
    QProcess& startGameIn(const QString& directory, const QStringList& args);
    // Runs the program to its end in this test's folders, with the
    // environment changed as given (an empty value removes the variable).
    ProgramRun runProgram(const QStringList& args, const QList<QPair<QString, QString>>& environment);
    // A visible window whose whole title matches the pattern, other than
    // the one named; 0 on timeout.
    qulonglong waitForWindow(const QString& titlePattern, int timeoutMs = 10000, qulonglong other = 0);
    bool waitForNoWindow(const QString& titlePattern, int timeoutMs = 10000);
    QString windowTitle(qulonglong window);
    // The window's own area on the screen, without a window manager's frame.
    QRect windowGeometry(qulonglong window);
    // The frame a window manager put around the window; none without one.
    QMargins frameExtents(qulonglong window);
    // The window with its frame: the bounds the program keeps and relaunches at.
    QRect outerGeometry(qulonglong window) { return windowGeometry(window).marginsAdded(frameExtents(window)); }
    void pressKey(qulonglong window, const QString& key);
    void typeText(qulonglong window, const QString& text);
    // Clicks at a point of the window (button 1 left, 3 right).
    void click(qulonglong window, int x, int y, int button = 1);
    // Opens a menu of the menu bar (0 Game, 1 Help) and chooses its item.
    void chooseMenu(qulonglong window, int menu, int item);
    QImage screenshot(qulonglong window);
    // The settings file as the program wrote it.
    QString settingsText() const;
    QString settingsPath() const;
    // Puts these value lines under the key, as if the program had run before.
    void writeSettings(const QByteArray& values);
    QString workPath(const QString& name) const { return work_.filePath(name); }
    // A file of the game's own folder under this test's XDG_DATA_HOME.
    QString gamePath(const QString& name) const { return data_.filePath(QStringLiteral("Halvek/AcesUp/") + name); }

    QString xdotool(const QStringList& args, bool* ok = nullptr);

    QTemporaryDir config_;
    QTemporaryDir work_;
    QTemporaryDir data_;
    std::vector<std::unique_ptr<QProcess>> games_;
};

}  // namespace acesup::e2e
