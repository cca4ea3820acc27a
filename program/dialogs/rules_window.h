// The rules page in a window of the game's own, for a desktop that has
// neither a word processor nor a browser.
#pragma once

class QWidget;

namespace acesup {

// One window, a child of the table made at the first request and shown again
// on each; it lives as long as the table.
void showRulesWindow(QWidget* table);

}  // namespace acesup
