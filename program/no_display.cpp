/*
 * Holds Qt's messages while the object lives and turns a fatal one into a short exit. The
 * constructor installs a handler that queues the other messages; the destructor restores the
 * earlier handler and replays the queue through it in order. The queue and the earlier handler are
 * shared by the whole file, so only one such object may live at a time.
 */
#include "program/no_display.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace acesup {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;

[[noreturn]] void exitForWantOfADisplay()
{
    // DISPLAY wins when both are set: with ":0" and "wayland-0" the line names ":0".
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        std::fprintf(stderr, "acesup: no display to show the game on: DISPLAY is not set\n");
    else
        std::fprintf(stderr, "acesup: cannot open the display \"%s\" to show the game on\n",
                     (display.isEmpty() ? wayland : display).constData());
    std::fflush(nullptr);
    std::_Exit(1);
}

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Ending the process here keeps Qt from its own abort, which follows once a handler returns
    // from a fatal message.
    if (type == QtFatalMsg)
        exitForWantOfADisplay();
    // The category is copied, since the context's strings need not outlive this call.
    heldMessages->push_back({type, QByteArray(context.category ? context.category : "default"), text});
}

}  // namespace

NoDisplayExit::NoDisplayExit()
{
    heldMessages = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrExit);
}

NoDisplayExit::~NoDisplayExit()
{
    // Restored first, or the replayed messages would be queued again instead of shown.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage>* held = heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage& m : *held) {
        const QMessageLogger logger(nullptr, 0, nullptr, m.category.constData());
        if (m.type == QtDebugMsg)
            logger.debug("%s", qUtf8Printable(m.text));
        else if (m.type == QtInfoMsg)
            logger.info("%s", qUtf8Printable(m.text));
        else if (m.type == QtWarningMsg)
            logger.warning("%s", qUtf8Printable(m.text));
        else
            logger.critical("%s", qUtf8Printable(m.text));
    }
    delete held;
}

}  // namespace acesup
