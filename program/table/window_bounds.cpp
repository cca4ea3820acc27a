// The table window's place: taken from a relaunch line or from the bounds
// kept in the store, and kept there when a game ends or the player quits.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstring>

#include "core/cli/window_placement.h"
#include "core/store/settings_store.h"
#include "program/table/table_window.h"

namespace acesup {

namespace {

constexpr const char* WindowBoundsValue = "WindowBounds";

WindowBounds boundsOf(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

}  // namespace

// The store's part: one value, "left top width height" as text.
std::optional<WindowBounds> TableWindow::readKeptWindowBounds(const SettingsKey* key)
{
    char data[64] = {};
    uint32_t size = sizeof data;
    if (!key || !key->queryValue(WindowBoundsValue, reinterpret_cast<uint8_t*>(data), size))
        return std::nullopt;
    return boundsFromText(std::string_view(data, strnlen(data, size)));
}

void TableWindow::keepWindowBounds()
{
    const std::string bounds = boundsText(outerBounds());
    updateSettings([&](SettingsKey& key) { writeString(key, WindowBoundsValue, bounds); });
}

// A relaunch line's bounds, else the kept ones, when they lie at least
// partly on a screen; the size no larger than the screen's available area.
// Otherwise the window keeps its design place and size.
void TableWindow::placeWindow(const std::optional<WindowBounds>& kept)
{
    std::optional<WindowBounds> wanted;
    if (args_.size() >= 5)
        wanted = boundsFromArguments(std::span(args_).subspan(1, 4));
    if (!wanted)
        wanted = kept;
    if (!wanted)
        return;
    std::vector<ScreenArea> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.push_back({boundsOf(screen->geometry()), boundsOf(screen->availableGeometry())});
    const std::optional<WindowBounds> placed = boundsOnScreens(*wanted, screens);
    if (!placed)
        return;
    pendingBounds_ = QRect(placed->left, placed->top, placed->width, placed->height);
    // Until the window manager has framed the window, the frame's size is
    // unknown: the window opens as large as its outer bounds, and
    // fitPendingBounds takes the frame off once it is known.
    move(pendingBounds_.topLeft());
    resize(pendingBounds_.size());
}

// Once the window manager has put its frame around the window, the frame is
// taken off the size so that the outer bounds are exactly the ones asked for.
// Without a frame there is nothing to take off.
void TableWindow::fitPendingBounds()
{
    if (pendingBounds_.isNull() || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner)
        return;
    const QRect wanted = pendingBounds_;
    pendingBounds_ = QRect();
    resize(wanted.size() - (frame.size() - inner.size()));
    move(wanted.topLeft());
}

WindowBounds TableWindow::outerBounds() const
{
    return boundsOf(frameGeometry());
}

void TableWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    fitPendingBounds();
}

void TableWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitPendingBounds();
}

}  // namespace acesup
