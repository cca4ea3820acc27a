#include "tests/e2e/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace acesup::e2e {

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
    while (!out.contains('\n') && timer.elapsed() < 10000) {
        server_.waitForReadyRead(200);
        out += server_.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    if (!number.isEmpty())
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
    qputenv("DISPLAY", display_.toLatin1());
}

XServer::~XServer()
{
    server_.terminate();
    server_.waitForFinished(3000);
}

DesktopTest::DesktopTest()
{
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
    const QString windows = xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Aces Up")}, &ok);
    for (const QString& id : windows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString pid = xdotool({QStringLiteral("getwindowpid"), id}).trimmed();
        if (!pid.isEmpty())
            QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), pid});
    }
}

QProcess& DesktopTest::startGame(const QStringList& args)
{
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
    game->setWorkingDirectory(work_.path());
    game->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game->start(QStringLiteral(ACESUP_PATH), args);
    game->waitForStarted(5000);
    games_.push_back(std::move(game));
    return *games_.back();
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

QRect DesktopTest::windowGeometry(qulonglong window)
{
    const QString out = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QRect r;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X=")))
            r.moveLeft(value.toInt());
        else if (line.startsWith(QLatin1String("Y=")))
            r.moveTop(value.toInt());
        else if (line.startsWith(QLatin1String("WIDTH=")))
            r.setWidth(value.toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            r.setHeight(value.toInt());
    }
    return r;
}

// Without a window manager the keyboard goes where focus is put by hand.
void DesktopTest::pressKey(qulonglong window, const QString& key)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), key});
}

void DesktopTest::typeText(qulonglong window, const QString& text)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("--"), text});
}

void DesktopTest::click(qulonglong window, int x, int y, int button)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QString::number(x),
             QString::number(y), QStringLiteral("click"), QString::number(button)});
    QThread::msleep(150);
}

void DesktopTest::chooseMenu(qulonglong window, int menu, int item)
{
    click(window, menu == 0 ? 25 : 75, 10);
    QStringList keys;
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
    QFile::remove(file);
    return image;
}

QString DesktopTest::settingsPath() const
{
    return config_.filePath(QStringLiteral("Halvek/AcesUp.reg"));
}

void DesktopTest::writeSettings(const QByteArray& values)
{
    QDir().mkpath(config_.filePath(QStringLiteral("Halvek")));
    QFile store(settingsPath());
    if (store.open(QIODevice::WriteOnly))
        store.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n" + values);
}

QString DesktopTest::settingsText() const
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace acesup::e2e
