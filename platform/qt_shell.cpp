/*
 * Carries out program starts, document opening, process exit and clock reads by single calls to Qt
 * and the C runtime, keeping no state between them.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "platform/qt_platform.h"

namespace acesup {

bool QtShell::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtShell::openDocument(const QString& fileOrUrl)
{
    // Only text with "://" is a URL; a plain name resolves against the working directory.
    const QUrl url = fileOrUrl.contains(QStringLiteral("://"))
                         ? QUrl(fileOrUrl)
                         : QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void QtShell::exitProcess(int code)
{
    // _Exit runs no destructors or exit handlers, so buffered output is flushed first.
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
