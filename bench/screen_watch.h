// The start-up benchmark's view of the X server: which top-level windows
// appear, and when the server first reports drawing into one of them. All
// drawing on the screen is watched through one XDamage object on the root
// window, made before any program starts, so no first paint can slip by
// before the watch is in place; the player's input is sent with XTest.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

using Clock = std::chrono::steady_clock;

struct ScreenWindow {
    Window id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool overrideRedirect = false;  // menus and other pop-ups
    bool mapped = false;
};

struct Painted {
    ScreenWindow window;
    Clock::time_point mapped;
    Clock::time_point painted;  // when the server reported the first drawing
};

class ScreenWatch {
public:
    // Null with a reason on standard error when the display or one of the
    // extensions is missing.
    static std::optional<ScreenWatch> open();
    ScreenWatch(ScreenWatch&& other) noexcept;
    ~ScreenWatch();

    // The first top-level window of the kind asked for that is mapped after
    // `since` and then drawn into; null when none is by the deadline.
    std::optional<Painted> waitForPaint(Clock::time_point since, Clock::time_point deadline, bool popup = false);
    // The next drawing into the window's area after `since`.
    std::optional<Clock::time_point> waitForDrawing(const ScreenWindow& window, Clock::time_point since,
                                                    Clock::time_point deadline);

    // Takes in what the server has sent so far, so that nothing of an
    // earlier run is taken for the next one.
    void drain();

    // The player's input, through XTest.
    void click(int x, int y);
    void pressKey(const char* keysym);

    // The process that owns the window (_NET_WM_PID), or 0.
    long ownerOf(Window window);

private:
    explicit ScreenWatch(Display* display, int damageEvent);
    // Takes the next event off the connection and keeps the window list.
    // False at the deadline.
    bool next(Clock::time_point deadline);

    Display* display_ = nullptr;
    int damageEvent_ = 0;
    std::map<Window, ScreenWindow> windows_;
    // The last event taken: a drawing and where, or a map.
    struct Event {
        enum Kind { Nothing, Drawing, Mapping } kind = Nothing;
        Clock::time_point when;
        Window window = 0;  // for a map
        int x = 0, y = 0, width = 0, height = 0;  // for a drawing, on the root
    } last_;
};
