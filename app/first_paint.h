// For the start-up benchmark only: with ACESUP_EXIT_AFTER_FIRST_PAINT set in
// the environment, the process ends as soon as these widgets have all been
// painted once, so that its run time is the time to the first picture.
#pragma once

#include <QWidget>
#include <vector>

namespace acesup {

void exitAfterFirstPaint(const std::vector<QWidget*>& widgets);

}  // namespace acesup
