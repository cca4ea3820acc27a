/*
 * Runs the real program on a private Xvfb server and acts on it from outside with command-line X
 * tools. The server and the window manager are shared by the whole test program, while the
 * settings, game and working folders belong to one test and reach the program through environment
 * variables. A test usually writes settings, starts a copy, waits for its window, and passes the
 * id it gets to the input, geometry and screenshot calls. The tools run as blocking child
 * processes, and failures mostly come back as empty values, such as window id 0 or a null picture,
 * for the test to check.
 */
#include "tests/e2e/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace acesup::e2e {

// RGB32 is also the format the tests convert screenshots to, so pixels compare directly. A name
// without a file gives a null image.
QImage cardBitmap(const std::string& name)
{
    return QImage(QStringLiteral(ACESUP_SOURCE_DIR "/resources/cards/%1.bmp").arg(QString::fromStdString(name)))
        .convertToFormat(QImage::Format_RGB32);
}

XServer& XServer::instance()
{
    static XServer server;
    return server;
}

// -displayfd lets the server pick a free display and tell us which.
// -noreset: a server that resets when its last client leaves refuses a
// program that connects during the reset.
XServer::XServer()
{
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    server_.start();
    if (!server_.waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // The number may arrive in pieces, so reading goes on until the newline that ends it. Output
    // "99\n" becomes display ":99"; with no output in ten seconds display_ stays empty and ok() is
    // false.
    while (!out.contains('\n') && timer.elapsed() < 10000) {
        server_.waitForReadyRead(200);
        out += server_.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (!number.isEmpty())
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
    // Child processes that copy this process's environment now get the server too. runProgram
    // depends on it, as it sets no DISPLAY of its own.
    qputenv("DISPLAY", display_.toLatin1());
}

XServer::~XServer()
{
    server_.terminate();
    server_.waitForFinished(3000);
}

WindowManager& WindowManager::instance()
{
    static WindowManager manager;
    return manager;
}

// Ready once it has named itself on the root window
// (_NET_SUPPORTING_WM_CHECK), as window managers of the freedesktop.org
// kind do.
WindowManager::WindowManager()
{
    // This call also completes the server's construction before the manager's. Statics are
    // destroyed in reverse order, so at exit the manager ends while its server is still there.
    if (!XServer::instance().ok())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    // The temporary home keeps the user's own openbox settings from changing the frames that the
    // tests measure.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), home_.path());
    manager_.setProcessEnvironment(env);
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    manager_.start(QStringLiteral("openbox"), {});
    if (!manager_.waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    // Waiting ends when the manager has named itself, when ten seconds are over, or when its
    // process has ended. xprop prints "window id" only if the property is set.
    while (!running_ && timer.elapsed() < 10000 && manager_.state() == QProcess::Running) {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        xprop.waitForFinished(5000);
        running_ = xprop.readAllStandardOutput().contains("window id");
        if (!running_)
            QThread::msleep(100);
    }
}

WindowManager::~WindowManager()
{
    manager_.terminate();
    if (!manager_.waitForFinished(3000))
        manager_.kill();
    // After a kill this collects the ended process; if terminate was enough it returns at once.
    manager_.waitForFinished(3000);
}

DesktopTest::DesktopTest()
{
    // The server has to exist before a test body starts a program. A failed start is not reported
    // here, but shows in XServer::ok().
    XServer::instance();
}

DesktopTest::~DesktopTest()
{
    for (auto& game : games_) {
        game->kill();
        game->waitForFinished(3000);
    }
    // Copies the program started itself are not our children: close every
    // window left on the server.
    bool ok = false;
    // The search leaves out --onlyvisible, so hidden windows of such copies are found as well.
    const QString windows = xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Aces Up")}, &ok);
    for (const QString& id : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString pid = xdotool({QStringLiteral("getwindowpid"), id}).trimmed();
        if (!pid.isEmpty())
            QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), pid});
    }
}

QProcess& DesktopTest::startGame(const QStringList& args)
{
    return startGameIn(work_.path(), args);
}

QProcess& DesktopTest::startGameIn(const QString& directory, const QStringList& args)
{
    // The program must open on the Xvfb display even when the tests run from a Wayland desktop:
    // hence the forced xcb platform and the removal of WAYLAND_DISPLAY.
    auto game = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
    env.insert(QStringLiteral("HOME"), config_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config_.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    game->setProcessEnvironment(env);
    game->setWorkingDirectory(directory);
    // The program's error output appears among the test's own, while its standard output stays
    // with the QProcess.
    game->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game->start(QStringLiteral(ACESUP_PATH), args);
    game->waitForStarted(5000);
    // The vector holds pointers, so a reference returned earlier stays valid when more copies are
    // started. It ends with the fixture.
    games_.push_back(std::move(game));
    return *games_.back();
}

ProgramRun DesktopTest::runProgram(const QStringList& args, const QList<QPair<QString, QString>>& environment)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
    env.insert(QStringLiteral("HOME"), config_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config_.path());
    // Applied last, so the caller's values win over the test folders set above and over the
    // inherited DISPLAY.
    for (const auto& [name, value] : environment) {
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work_.path());
    program.start(QStringLiteral(ACESUP_PATH), args);
    ProgramRun run;
    run.finished = program.waitForFinished(20000);
    // On a timeout the result keeps its defaults: finished false, CrashExit, exit code -1 and no
    // output.
    if (!run.finished) {
        program.kill();
        program.waitForFinished(3000);
        return run;
    }
    run.status = program.exitStatus();
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

QString DesktopTest::xdotool(const QStringList& args, bool* ok)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    if (ok)
        *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// xdotool looks for the pattern anywhere in a title, so callers anchor it: "^Aces Up Solitaire
// #7$" does not take game 70. Passing the first copy's id as other finds a second copy with the
// same title. The default 0 is no window's id, so it excludes nothing. The search runs at least
// once, whatever the timeout.
qulonglong DesktopTest::waitForWindow(const QString& titlePattern, int timeoutMs, qulonglong other)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const QString ids =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (id.toULongLong() != other)
                return id.toULongLong();
        }
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return 0;
}

bool DesktopTest::waitForNoWindow(const QString& titlePattern, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const QString ids =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
        if (ids.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

QString DesktopTest::windowTitle(qulonglong window)
{
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

namespace {

QString x11Tool(const QString& tool, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// From xwininfo: xdotool's geometry adds a window manager's frame offsets
// to the position a second time.
QRect DesktopTest::windowGeometry(qulonglong window)
{
    const QString out = x11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    QRect r;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // A line such as "  Width: 485" gives the key "Width" and the value 485. Lines with other
        // keys are ignored, even where their text turns into 0.
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        // The order of the lines does not matter: moving an edge keeps the size, and setting a
        // size keeps the upper left corner.
        if (key == QLatin1String("Absolute upper-left X"))
            r.moveLeft(value);
        else if (key == QLatin1String("Absolute upper-left Y"))
            r.moveTop(value);
        else if (key == QLatin1String("Width"))
            r.setWidth(value);
        else if (key == QLatin1String("Height"))
            r.setHeight(value);
    }
    return r;
}

// _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
QMargins DesktopTest::frameExtents(qulonglong window)
{
    const QString out = x11Tool(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList values = out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A window without the property gives no "=" and so no values. The margins are then zero, and
    // outerGeometry equals windowGeometry.
    if (values.size() != 4)
        return {};
    // QMargins takes left, top, right, bottom, hence the swapped indexes: "2, 3, 20, 5" becomes
    // QMargins(2, 20, 3, 5).
    return QMargins(values[0].trimmed().toInt(), values[2].trimmed().toInt(), values[1].trimmed().toInt(),
                    values[3].trimmed().toInt());
}

// Without a window manager the keyboard goes where focus is put by hand.
void DesktopTest::pressKey(qulonglong window, const QString& key)
{
    // With --sync the call waits for the focus to arrive. The key that follows names no window and
    // goes to whichever has the focus.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), key});
}

void DesktopTest::typeText(qulonglong window, const QString& text)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    // The "--" ends the options, so text that begins with a dash is typed too.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("--"), text});
}

void DesktopTest::click(qulonglong window, int x, int y, int button)
{
    // The point counts from the window's upper left corner. Move and click share one call, so the
    // click lands where the pointer was just put.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QString::number(x),
             QString::number(y), QStringLiteral("click"), QString::number(button)});
    // xdotool returns when the click is sent, not when the program has dealt with it.
    QThread::msleep(150);
}

void DesktopTest::chooseMenu(qulonglong window, int menu, int item)
{
    click(window, menu == 0 ? 25 : 75, 10);
    QStringList keys;
    // Items count from 0 and the first Down selects the first item, so item 3 takes four Downs
    // before Return.
    for (int i = 0; i <= item; ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + keys);
}

QImage DesktopTest::screenshot(qulonglong window)
{
    const QString file = work_.filePath(QStringLiteral("screenshot.png"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), XServer::instance().display());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(window), file});
    p.waitForFinished(10000);
    QImage image(file);
    // Removed so that a failed later capture gives a null image instead of this old picture, and
    // so that the working directory stays empty for tests that check it.
    QFile::remove(file);
    return image;
}

QString DesktopTest::settingsPath() const
{
    return config_.filePath(QStringLiteral("Halvek/AcesUp.reg"));
}

void DesktopTest::writeSettings(const QByteArray& values)
{
    // QFile creates the file but not its folder.
    QDir().mkpath(config_.filePath(QStringLiteral("Halvek")));
    QFile store(settingsPath());
    // Replaces the whole file. The header is supplied here, so callers pass value lines only, and
    // empty values leave just the key.
    if (store.open(QIODevice::WriteOnly))
        store.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n" + values);
}

QString DesktopTest::settingsText() const
{
    QFile file(settingsPath());
    // Before the program has saved any settings there may be no file; the text is then empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace acesup::e2e
