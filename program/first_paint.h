// The first painted window, the moment start-up is measured to: what the
// window does not need before it is on screen waits until then.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

namespace acesup {

// Runs `then` once, from the event loop, as soon as all these widgets have
// been painted for the first time (or after a few seconds, should the window
// never be painted, as when it starts minimized).
//
// For the start-up benchmark: with ACESUP_EXIT_AFTER_FIRST_PAINT set in the
// environment, the process ends there instead, once the picture has reached
// the X server, so that its peak memory is that of the first painted window.
void afterFirstPaint(const std::vector<QWidget*>& widgets, std::function<void()> then = {});

}  // namespace acesup
