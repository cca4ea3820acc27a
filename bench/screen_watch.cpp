/*
 * Reduces the X event stream to two facts that can be timed: a top-level window was mapped, or a
 * rectangle of the screen was drawn. The waits pull their events through next(), which takes one
 * event, keeps windows_ up to date and leaves a mapping or drawing in last_, to be read before the
 * next call replaces it. Times are those at which an event is taken off the connection, so one
 * queued earlier passes for new unless drain() took it first.
 */
#include "screen_watch.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Windows come and go under the watch; a request on one that has gone is
// no fault.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool overlaps(const ScreenWindow& w, int x, int y, int width, int height)
{
    // Edges that only touch do not overlap: a window at x 100 and 50 wide misses a drawing that
    // starts at x 150, as 150 < 150 fails.
    return x < w.x + w.width && w.x < x + width && y < w.y + w.height && w.y < y + height;
}

}  // namespace

std::optional<ScreenWatch> ScreenWatch::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return std::nullopt;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "the X server has no DAMAGE or no XTEST extension\n");
        XCloseDisplay(display);
        return std::nullopt;
    }
    return ScreenWatch(display, damageEvent);
}

ScreenWatch::ScreenWatch(Display* display, int damageEvent) : display_(display), damageEvent_(damageEvent)
{
    // Xlib's default handler ends the process on a protocol error. The replacement holds for the
    // whole process, not just this connection.
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    // Raw rectangles are reported as drawing happens, without the damage having to be subtracted
    // in between.
    XDamageCreate(display_, root, XDamageReportRawRectangles);
    XSync(display_, False);
}

ScreenWatch::ScreenWatch(ScreenWatch&& other) noexcept
    : display_(std::exchange(other.display_, nullptr)),
      damageEvent_(other.damageEvent_),
      windows_(std::move(other.windows_)),
      last_(other.last_)
{
}

ScreenWatch::~ScreenWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

bool ScreenWatch::next(Clock::time_point deadline)
{
    last_ = {};
    // An event already queued is returned even past the deadline, which drain() relies on.
    while (!XPending(display_)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Waits at most 100 ms a turn: with 30 s left poll gets 100, not 30000, and the loop looks
        // again.
        poll(&fd, 1, int(std::min<long long>(left.count(), 100)));
    }
    XEvent event;
    XNextEvent(display_, &event);
    const Clock::time_point now = Clock::now();
    const Window root = DefaultRootWindow(display_);
    switch (event.type) {
    case CreateNotify: {
        const XCreateWindowEvent& e = event.xcreatewindow;
        if (e.parent == root)
            windows_[e.window] = {e.window, e.x, e.y, e.width, e.height, e.override_redirect != 0, false};
        break;
    }
    case ConfigureNotify: {
        const XConfigureEvent& e = event.xconfigure;
        if (auto it = windows_.find(e.window); it != windows_.end()) {
            it->second.x = e.x;
            it->second.y = e.y;
            it->second.width = e.width;
            it->second.height = e.height;
        }
        break;
    }
    case MapNotify:
        if (auto it = windows_.find(event.xmap.window); it != windows_.end()) {
            it->second.mapped = true;
            last_ = {Event::Mapping, now, it->first};
        }
        break;
    case UnmapNotify:
        if (auto it = windows_.find(event.xunmap.window); it != windows_.end())
            it->second.mapped = false;
        break;
    case DestroyNotify:
        windows_.erase(event.xdestroywindow.window);
        break;
    default:
        // The server assigns extension event numbers at run time, so this one cannot be a case
        // label.
        if (event.type == damageEvent_ + XDamageNotify) {
            const auto& e = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // The damage is on the root window, so its area is in the same coordinates as the
            // top-level windows' positions.
            last_ = {Event::Drawing, now, 0, e.area.x, e.area.y, e.area.width, e.area.height};
        }
        break;
    }
    return true;
}

std::optional<Painted> ScreenWatch::waitForPaint(Clock::time_point since, Clock::time_point deadline, bool popup)
{
    std::optional<Painted> found;
    while (next(deadline)) {
        // The first matching map is kept and later ones are passed over; drawings before it do not
        // count.
        if (last_.kind == Event::Mapping && !found && last_.when >= since) {
            const ScreenWindow& w = windows_[last_.window];
            if (w.overrideRedirect == popup)
                found = Painted{w, last_.when, {}};
        } else if (last_.kind == Event::Drawing && found) {
            // The window may have been moved or resized since its map. If it is gone, its last
            // known place is used.
            if (const auto it = windows_.find(found->window.id); it != windows_.end())
                found->window = it->second;
            if (overlaps(found->window, last_.x, last_.y, last_.width, last_.height)) {
                found->painted = last_.when;
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<Clock::time_point> ScreenWatch::waitForDrawing(const ScreenWindow& window, Clock::time_point since,
                                                             Clock::time_point deadline)
{
    while (next(deadline)) {
        if (last_.kind == Event::Drawing && last_.when >= since &&
            overlaps(window, last_.x, last_.y, last_.width, last_.height))
            return last_.when;
    }
    return std::nullopt;
}

void ScreenWatch::drain()
{
    // The round trip brings in the events for everything the server handled before it.
    XSync(display_, False);
    while (XPending(display_))
        next(Clock::now());
}

void ScreenWatch::click(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void ScreenWatch::pressKey(const char* keysym)
{
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

long ScreenWatch::ownerOf(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    // Xlib hands back format 32 items as longs, even where a long has 64 bits, hence the cast to
    // unsigned long.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}
