#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "program/platform/qt_platform.h"

extern char** environ;

namespace acesup {

// posix_spawn rather than QProcess::startDetached: that forks twice, each
// fork copying this process's page tables, which a new game's start waits
// for. The program starts in a session of its own, with default signals,
// and a thread of ours reaps it should it end while we run.
bool QtShell::startProgram(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        args.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool QtShell::openDocument(const QString& fileOrUrl)
{
    const QUrl url = fileOrUrl.contains(QStringLiteral("://"))
                         ? QUrl(fileOrUrl)
                         : QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void QtShell::exitProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

QString QtShell::programPath()
{
    return QCoreApplication::applicationFilePath();
}

uint32_t SystemClock::millisecondsSinceMidnight()
{
    return uint32_t(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

}  // namespace acesup
